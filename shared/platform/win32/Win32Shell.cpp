// Shell calls on shell32 and ole32.
#include "Win32Shell.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "DesktopShellExecute.h"

namespace platform::win32 {

namespace {

// Wraps shell32 and ole32 calls, casting the interface's window and item-list handles to Windows
// types and handing the native result codes back as integers. An item list obtained from the
// folder lookup stays with the caller, who turns it into a path and then releases it with
// CoTaskMemFree. No state is kept between calls.
HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}
LPITEMIDLIST ToList(ItemIdList list) {
    return reinterpret_cast<LPITEMIDLIST>(list);
}

// An empty verb, parameter list or folder means "none" to the shell.
const char* OrNull(const std::string& text) {
    // The pointer borrows from the string, so it is good only while the caller's string lives,
    // here until the shell call returns.
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

long Win32Shell::SHGetSpecialFolderLocation(WindowHandle owner, int csidl, ItemIdList& list) {
    LPITEMIDLIST found = nullptr;
    // The leading :: picks the Windows function; without it the name would find this member.
    const HRESULT result = ::SHGetSpecialFolderLocation(ToHwnd(owner), csidl, &found);
    // On failure the caller's list keeps its old value, so only an S_OK result gives a list to
    // free.
    if (result == S_OK) list = reinterpret_cast<ItemIdList>(found);
    return result;
}

int Win32Shell::SHGetPathFromIDListA(ItemIdList list, char* buffer) {
    // The shell gets no buffer size, so the buffer must hold MAX_PATH characters.
    return ::SHGetPathFromIDListA(ToList(list), buffer);
}

void Win32Shell::CoTaskMemFree(ItemIdList list) {
    ::CoTaskMemFree(ToList(list));
}

std::intptr_t Win32Shell::ShellExecuteA(WindowHandle owner, const std::string& verb,
                                        const std::string& file, const std::string& parameters,
                                        const std::string& directory, int showCommand) {
    const HINSTANCE result = ::ShellExecuteA(ToHwnd(owner), OrNull(verb), file.c_str(),
                                             OrNull(parameters), OrNull(directory), showCommand);
    // The HINSTANCE is really a number: above 32 means success, 32 or less is an error code.
    return reinterpret_cast<std::intptr_t>(result);
}

long Win32Shell::ShellExecuteFromDesktop(const std::string& verb, const std::string& file,
                                         const std::string& parameters,
                                         const std::string& directory, int showCommand) {
    return DesktopShellExecute(verb, file, parameters, directory, showCommand);
}

void Win32Shell::NotifyAssociationsChanged() {
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace platform::win32
