// Wires the win32 services into one platform::Machine.
#include "Win32Machine.h"

namespace platform::win32 {

Win32Machine::Win32Machine()
    : machine_{files_, dialogs_, registry_, shell_, scriptHost_, program_, gdi_, toolkit_} {}

}  // namespace platform::win32
