// The traits of every kind of Windows handle the layer owns.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include "platform/ScopedHandle.h"

namespace platform::win32 {

struct RegKeyTraits {
    static HKEY Empty() { return nullptr; }
    static void Free(HKEY key) { ::RegCloseKey(key); }
};

// Kernel objects whose failure value is null (processes, threads, events).
struct KernelHandleTraits {
    static HANDLE Empty() { return nullptr; }
    static void Free(HANDLE handle) { ::CloseHandle(handle); }
};

// CreateFile reports failure as INVALID_HANDLE_VALUE, not null.
struct FileHandleTraits {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static void Free(HANDLE handle) { ::CloseHandle(handle); }
};

struct FindHandleTraits {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static void Free(HANDLE handle) { ::FindClose(handle); }
};

struct ItemIdListTraits {
    static LPITEMIDLIST Empty() { return nullptr; }
    static void Free(LPITEMIDLIST list) { ::CoTaskMemFree(list); }
};

template <class T>
struct GdiObjectTraits {
    static T Empty() { return nullptr; }
    static void Free(T object) { ::DeleteObject(object); }
};

// A memory or compatible device context that this code created.
struct CreatedDcTraits {
    static HDC Empty() { return nullptr; }
    static void Free(HDC dc) { ::DeleteDC(dc); }
};

struct WindowTraits {
    static HWND Empty() { return nullptr; }
    static void Free(HWND window) { ::DestroyWindow(window); }
};

// A module this code loaded itself, as a library or as data.
struct ModuleTraits {
    static HMODULE Empty() { return nullptr; }
    static void Free(HMODULE module) { ::FreeLibrary(module); }
};

using ScopedKey = ScopedHandle<HKEY, RegKeyTraits>;
using ScopedKernelHandle = ScopedHandle<HANDLE, KernelHandleTraits>;
using ScopedFile = ScopedHandle<HANDLE, FileHandleTraits>;
// The share mode of an open that stands in no other open's way: reading,
// writing, deleting and renaming the file go on while it is held.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
using ScopedFind = ScopedHandle<HANDLE, FindHandleTraits>;
using ScopedItemIdList = ScopedHandle<LPITEMIDLIST, ItemIdListTraits>;
using ScopedBitmap = ScopedHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using ScopedFont = ScopedHandle<HFONT, GdiObjectTraits<HFONT>>;
using ScopedBrush = ScopedHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
using ScopedPen = ScopedHandle<HPEN, GdiObjectTraits<HPEN>>;
using ScopedCreatedDc = ScopedHandle<HDC, CreatedDcTraits>;
using ScopedWindow = ScopedHandle<HWND, WindowTraits>;
using ScopedModule = ScopedHandle<HMODULE, ModuleTraits>;

// A window's (or, for null, the screen's) device context, released with the
// window it came from.
class ScopedWindowDc {
  public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
    ~ScopedWindowDc() {
        if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
    }
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a device context and puts the previous one back.
class ScopedSelect {
  public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace platform::win32
