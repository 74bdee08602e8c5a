// Entry point of the toolkit demo: shows the demo form until it is closed.
#include <windows.h>

#include "DemoForm.h"
#include "platform/win32/Win32Toolkit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    platform::win32::Win32Toolkit toolkit;
    auto form = toolkit.CreateForm(demo::DemoFormSpec());
    demo::Wire(*form);
    form->ShowModal(nullptr);
    return 0;
}
