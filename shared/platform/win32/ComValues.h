// Owners for the values COM calls take: a BSTR made from an ANSI string, and a
// VARIANT cleared on every path, whatever it came to hold.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

#include "PlatformError.h"
#include "Win32Text.h"

namespace platform::win32 {

class ScopedVariant {
  public:
    ScopedVariant() { ::VariantInit(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    ~ScopedVariant() { ::VariantClear(&value_); }
    VARIANT* Get() { return &value_; }

  private:
    VARIANT value_;
};

class Bstr {
  public:
    // Throws PlatformError when there is no memory for it.
    explicit Bstr(const std::string& text) {
        const std::wstring wide = Widen(text);
        value_ = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        if (value_ == nullptr) throw PlatformError(ErrorKind::Other, "Out of memory");
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { ::SysFreeString(value_); }
    BSTR Get() const { return value_; }

  private:
    BSTR value_;
};

// A by-value argument that borrows the string: the Bstr keeps owning it.
inline VARIANT StringArgument(const Bstr& text) {
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text.Get();
    return value;
}

}  // namespace platform::win32
