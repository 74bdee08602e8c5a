// The shell of the simulated machine: special folders that can be made to
// fail, item-ID lists tracked so leaks show, and a record of what was opened.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Faults.h"
#include "SimFileSystem.h"
#include "platform/Shell.h"

namespace platform::sim {

struct ShellExecuteCall {
    WindowHandle owner = 0;
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand = 0;
    bool fromDesktop = false;  // carried out by the desktop's shell
};

class SimShell : public Shell {
  public:
    static constexpr const char* kDesktop = "C:\\Users\\user\\Desktop";
    static constexpr const char* kStartMenu = "C:\\Users\\user\\Start Menu";

    // Creates the desktop and Start-menu folders in `files`.
    SimShell(SimFileSystem& files, Faults& faults);

    long SHGetSpecialFolderLocation(WindowHandle owner, int csidl, ItemIdList& list) override;
    int SHGetPathFromIDListA(ItemIdList list, char* buffer) override;
    void CoTaskMemFree(ItemIdList list) override;
    // Succeeds (42) when the file exists and fails with 2 (file not found) when not.
    std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb,
                                const std::string& file, const std::string& parameters,
                                const std::string& directory, int showCommand) override;
    // As ShellExecuteA, by the desktop's shell: E_FAIL without one, and
    // nothing started.
    long ShellExecuteFromDesktop(const std::string& verb, const std::string& file,
                                 const std::string& parameters, const std::string& directory,
                                 int showCommand) override;
    void NotifyAssociationsChanged() override;
    // Whether a desktop shell runs (as it does on a machine with a user logged on).
    void SetDesktopShell(bool running) { desktopShell_ = running; }

    // Moves a special folder (and creates it), e.g. to a path longer than kMaxPath.
    void SetSpecialFolder(int csidl, const std::string& path);
    std::string SpecialFolder(int csidl) const;
    // The location call for this folder fails with E_FAIL.
    void SetLocationFails(int csidl, bool fails);
    // The location call succeeds but the path call for its list returns 0.
    void SetPathFails(int csidl, bool fails);

    // Item-ID lists handed out and not freed yet.
    int OutstandingItemIdLists() const { return static_cast<int>(lists_.size()); }
    // Lists used or freed after they were freed, or never handed out.
    int MisusedItemIdLists() const { return misused_; }
    const std::vector<ShellExecuteCall>& Executed() const { return executed_; }
    int AssociationNotices() const { return associationNotices_; }

  private:
    SimFileSystem& files_;
    Faults& faults_;
    std::map<int, std::string> folders_;
    std::set<int> locationFails_;
    std::set<int> pathFails_;
    std::map<ItemIdList, int> lists_;  // list -> csidl
    ItemIdList nextList_ = 0x5000;
    int misused_ = 0;
    std::vector<ShellExecuteCall> executed_;
    int associationNotices_ = 0;
    bool desktopShell_ = true;
};

}  // namespace platform::sim
