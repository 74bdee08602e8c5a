// Windows Resource Protection asked through sfc.dll, loaded by its full path
// from the system folder as every DLL loaded on demand.
#include <windows.h>

#include <string>

#include "ScopedHandle.h"
#include "SystemDll.h"
#include "Win32FileSystem.h"

namespace platform::win32 {

bool Win32FileSystem::IsProtected(const std::string& path) {
    ScopedModule sfc(LoadSystemDll("sfc.dll"));
    if (!sfc) return false;
    using IsFileProtected = BOOL(WINAPI*)(HANDLE, LPCWSTR);
    const auto isFileProtected = reinterpret_cast<IsFileProtected>(
        reinterpret_cast<void (*)()>(::GetProcAddress(sfc.Get(), "SfcIsFileProtected")));
    if (!isFileProtected) return false;
    const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (wideLength <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    if (!::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), wideLength)) return false;
    return isFileProtected(nullptr, wide.c_str()) != FALSE;
}

}  // namespace platform::win32
