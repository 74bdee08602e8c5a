// The shell calls the programs make: special folders, the "open" verb (in this
// process or through the desktop's shell) and the association-changed notice.
// Results are codes; nothing here throws.
#pragma once

#include <cstdint>
#include <string>

#include "Handles.h"

namespace platform {

constexpr int kCsidlDesktop = 0;
constexpr int kCsidlStartMenu = 11;
constexpr int kMaxPath = 260;
constexpr int kSwHide = 0;
constexpr int kSwShowNormal = 1;

class Shell {
  public:
    virtual ~Shell() = default;

    // 0 on success; `list` is left untouched on failure.
    virtual long SHGetSpecialFolderLocation(WindowHandle owner, int csidl, ItemIdList& list) = 0;
    // `buffer` holds at least kMaxPath bytes. Non-zero on success.
    virtual int SHGetPathFromIDListA(ItemIdList list, char* buffer) = 0;
    // Freeing 0 has no effect.
    virtual void CoTaskMemFree(ItemIdList list) = 0;
    // Returns a value greater than 32 on success.
    virtual std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb,
                                        const std::string& file, const std::string& parameters,
                                        const std::string& directory, int showCommand) = 0;
    // The same request carried out by the desktop's own shell (its dispatch
    // object's ShellExecute), so that what it starts runs at the level of the
    // user who owns the desktop, not at this process's. A negative code (a
    // failing HRESULT) when there is no desktop shell or it refuses the call.
    virtual long ShellExecuteFromDesktop(const std::string& verb, const std::string& file,
                                         const std::string& parameters,
                                         const std::string& directory, int showCommand) = 0;
    // Tells Explorer that file associations changed.
    virtual void NotifyAssociationsChanged() = 0;
};

}  // namespace platform
