// The process token's elevation; the end through ExitProcess, so no close or
// unload handler runs.
#include "Win32Program.h"

#include <windows.h>

#include <memory>

#include "ScopedHandle.h"

namespace platform::win32 {

namespace {

// The user a process's token names, in a buffer of its own; null when the
// token cannot be read.
std::unique_ptr<BYTE[]> TokenUserOf(HANDLE process) {
    ScopedKernelHandle token;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token.Put())) return nullptr;
    DWORD size = 0;
    ::GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return nullptr;
    auto user = std::make_unique<BYTE[]>(size);
    if (!::GetTokenInformation(token.Get(), TokenUser, user.get(), size, &size)) return nullptr;
    return user;
}

}  // namespace

// Systems before the elevation prompt know no TokenElevation: the query fails
// there, and the answer is no.
bool Win32Program::RunsElevated() {
    ScopedKernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token.Put())) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return ::GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof elevation,
                                 &size) &&
           elevation.TokenIsElevated != 0;
}

// The desktop's user is the one its shell runs as. Without a shell window, or
// where another user's shell cannot be looked into, the answer is no.
bool Win32Program::RunsAsDesktopUser() {
    DWORD shellId = 0;
    const HWND shell = ::GetShellWindow();
    if (!shell || !::GetWindowThreadProcessId(shell, &shellId)) return false;
    ScopedKernelHandle shellProcess(
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellId));
    if (!shellProcess) return false;
    const auto shellUser = TokenUserOf(shellProcess.Get());
    const auto ownUser = TokenUserOf(::GetCurrentProcess());
    return shellUser && ownUser &&
           ::EqualSid(reinterpret_cast<TOKEN_USER*>(shellUser.get())->User.Sid,
                      reinterpret_cast<TOKEN_USER*>(ownUser.get())->User.Sid);
}

void Win32Program::EndProgram() {
    ::ExitProcess(0);
}

}  // namespace platform::win32
