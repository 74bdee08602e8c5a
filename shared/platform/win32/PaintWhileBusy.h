// Lets the thread's windows repaint while it is busy with one long call, so
// that a long copy leaves no frozen window that Windows calls "Not Responding".
#pragma once

namespace platform::win32 {

// Dispatches the paint messages waiting for the thread's windows, at most
// every 50 ms. Input stays queued: the caller accepts none while
// it works.
void PaintWhileBusy();

}  // namespace platform::win32
