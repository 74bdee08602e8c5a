// ANSI <-> UTF-16 conversions in the ANSI code page.
#include "Win32Text.h"

#include <windows.h>

namespace platform::win32 {

// Converts in two passes: a call without a buffer measures the result, and a second one fills a
// string of that size. The explicit source length keeps embedded nulls and leaves the terminator
// out of the count.
std::wstring Widen(const std::string& text) {
    // Windows treats a source length of zero as an error.
    if (text.empty()) return {};
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(length, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          length);
    return result;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string result(length, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          length, nullptr, nullptr);
    return result;
}

}  // namespace platform::win32
