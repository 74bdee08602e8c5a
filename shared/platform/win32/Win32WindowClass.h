// The toolkit's own window classes: registered once each, all with one window
// procedure that hands a window's messages to the object attached to it and
// keeps every exception out of user32.
#pragma once

#include <windows.h>

namespace platform::win32 {

// What a window of one of these classes passes its messages to.
class MessageTarget {
  public:
    virtual LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

  protected:
    ~MessageTarget() = default;
};

// Registers the class on first use; later calls with the same name do nothing.
// `background` is a system colour index, or -1 for a window that paints all of itself.
void RegisterWindowClass(const char* name, UINT style, int background);

// Until a target is attached, and after it is detached (null) or the window
// is destroyed, the window gets the default handling.
void AttachTarget(HWND window, MessageTarget* target);

}  // namespace platform::win32
