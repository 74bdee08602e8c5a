// Conversions between the programs' ANSI strings and the UTF-16 that COM and
// dialog templates take; the ANSI code page is the one the registry calls use too.
#pragma once

#include <string>

namespace platform::win32 {

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace platform::win32
