// The shell calls of shell32 and ole32, passed through with their result codes.
#pragma once

#include "Shell.h"

namespace platform::win32 {

// Implements the shell interface directly on Windows and holds no data members. An item list
// filled in by the folder lookup belongs to the caller, who passes it on for its path and then to
// CoTaskMemFree.
class Win32Shell : public Shell {
  public:
    // Sets the list only when the result is S_OK.
    long SHGetSpecialFolderLocation(WindowHandle owner, int csidl, ItemIdList& list) override;
    int SHGetPathFromIDListA(ItemIdList list, char* buffer) override;
    void CoTaskMemFree(ItemIdList list) override;
    std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb,
                                const std::string& file, const std::string& parameters,
                                const std::string& directory, int showCommand) override;
    long ShellExecuteFromDesktop(const std::string& verb, const std::string& file,
                                 const std::string& parameters, const std::string& directory,
                                 int showCommand) override;
    void NotifyAssociationsChanged() override;
};

}  // namespace platform::win32
