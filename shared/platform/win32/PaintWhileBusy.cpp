// Paint messages only: a busy window must look alive without taking clicks or
// keys it would act on in the middle of its work.
#include "PaintWhileBusy.h"

#include <windows.h>

namespace platform::win32 {

void PaintWhileBusy() {
    constexpr ULONGLONG kInterval = 50;  // ms: a frame; Windows greys a window out after 5 s
    static ULONGLONG last = 0;
    const ULONGLONG now = ::GetTickCount64();
    if (now - last < kInterval) return;
    last = now;
    // A window whose painting leaves its update region invalid gets WM_PAINT
    // for ever; the bound keeps one call short.
    MSG message;
    for (int i = 0; i < 64 && ::PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
         ++i) {
        ::DispatchMessageA(&message);
    }
}

}  // namespace platform::win32
