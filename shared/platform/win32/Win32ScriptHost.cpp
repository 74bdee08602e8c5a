// Late-bound calls on the script host's shell and shortcut objects; every
// failing HRESULT becomes a PlatformError naming the member that failed.
#include "Win32ScriptHost.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ComPtr.h"
#include "ComValues.h"
#include "PlatformError.h"
#include "Win32Text.h"

namespace platform::win32 {

namespace {

// As 0x8007000E; written by hand, as a format call would link the C
// library's whole number formatting for this one line.
std::string HexCode(HRESULT result) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Unsigned, so that the right shifts below bring in zeros even though a failing HRESULT is
    // negative.
    const auto bits = static_cast<std::uint32_t>(result);
    std::string text = "0x";
    // Takes four bits at a time from the top, which always gives eight digits: for 0x80070005
    // shift 28 yields 8, and shift 0 yields the final 5.
    for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(bits >> shift) & 0xF];
    return text;
}

// Never returns. When error is given, its three strings belong to this side of the call, so they
// are freed here, after the description has been copied into the message and before the throw.
[[noreturn]] void ThrowCall(const std::string& member, HRESULT result, EXCEPINFO* error) {
    std::string message = "WScript.Shell " + member + " failed (" + HexCode(result) + ")";
    if (error != nullptr) {
        if (error->bstrDescription != nullptr) message += ": " + Narrow(error->bstrDescription);
        ::SysFreeString(error->bstrSource);
        ::SysFreeString(error->bstrDescription);
        ::SysFreeString(error->bstrHelpFile);
    }
    throw PlatformError(ErrorKind::Other, message);
}

// Resolves `member` by name and invokes it with `arguments` (in call order).
void Invoke(IDispatch* object, const std::string& member, WORD flags,
            std::vector<VARIANT> arguments, VARIANT* result) {
    // Kept as a local string because GetIDsOfNames takes a pointer to writable characters.
    std::wstring name = Widen(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) ThrowCall(member, hr, nullptr);

    // IDispatch takes its arguments last first.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{};
    parameters.rgvarg = reversed.data();
    parameters.cArgs = static_cast<UINT>(reversed.size());
    // Automation requires the new value of a property put to be passed as a named argument with
    // this id; method calls go without named arguments.
    DISPID namedPut = DISPID_PROPERTYPUT;
    if (flags == DISPATCH_PROPERTYPUT) {
        parameters.rgdispidNamedArgs = &namedPut;
        parameters.cNamedArgs = 1;
    }
    EXCEPINFO error{};
    UINT badArgument = 0;
    hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, &error,
                        &badArgument);
    // The EXCEPINFO is filled in only for DISP_E_EXCEPTION; for other failures the message carries
    // just the code.
    if (FAILED(hr)) ThrowCall(member, hr, hr == DISP_E_EXCEPTION ? &error : nullptr);
}

// A bare path means its first icon; some script hosts accept only "path,index",
// so the index is always spelled out.
std::string WithIconIndex(const std::string& location) {
    // Only a number after the last comma counts as an index. "app.exe,2" has its comma at 7 and
    // only digits from 8 on, so it is returned unchanged, as is "app.exe,-5", whose minus is
    // skipped. In "a,b.exe" the part after the comma is no number, so the result is "a,b.exe,0".
    const auto comma = location.find_last_of(',');
    if (comma != std::string::npos) {
        std::size_t digits = comma + 1;
        if (digits < location.size() && location[digits] == '-') ++digits;
        if (digits < location.size() &&
            location.find_first_not_of("0123456789", digits) == std::string::npos) {
            return location;
        }
    }
    return location + ",0";
}

// A shortcut driven by member name. Each setter calls the script object at once and throws
// PlatformError if that fails, but the shortcut file is written only by Save, so set the
// properties first.
class ScriptShortcut : public WshShortcut {
  public:
    explicit ScriptShortcut(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    void SetDescription(const std::string& value) override { PutString("Description", value); }
    void SetIconLocation(const std::string& value) override {
        PutString("IconLocation", WithIconIndex(value));
    }
    void SetTargetPath(const std::string& value) override { PutString("TargetPath", value); }
    void SetWindowStyle(std::int16_t value) override {
        VARIANT argument;
        ::VariantInit(&argument);
        // VT_I2 marks a 16-bit signed integer and must match the member filled in, iVal.
        argument.vt = VT_I2;
        argument.iVal = value;
        Invoke(object_.Get(), "WindowStyle", DISPATCH_PROPERTYPUT, {argument}, nullptr);
    }
    void SetWorkingDirectory(const std::string& value) override {
        PutString("WorkingDirectory", value);
    }
    void Save() override { Invoke(object_.Get(), "Save", DISPATCH_METHOD, {}, nullptr); }

  private:
    void PutString(const std::string& property, const std::string& value) {
        Bstr text(value);
        Invoke(object_.Get(), property, DISPATCH_PROPERTYPUT, {StringArgument(text)}, nullptr);
    }

    ComPtr<IDispatch> object_;
};

class ScriptShell : public WshShell {
  public:
    explicit ScriptShell(ComPtr<IDispatch> object) : object_(std::move(object)) {}

    std::unique_ptr<WshShortcut> CreateShortcut(const std::string& path) override {
        Bstr text(path);
        ScopedVariant result;
        Invoke(object_.Get(), "CreateShortcut", DISPATCH_METHOD, {StringArgument(text)},
               result.Get());
        // A call can succeed and still hand back something other than an object, so the type and
        // the pointer are checked before use.
        if (result.Get()->vt != VT_DISPATCH || result.Get()->pdispVal == nullptr) {
            throw PlatformError(ErrorKind::Other,
                                "WScript.Shell CreateShortcut returned no object for " + path);
        }
        ComPtr<IDispatch> shortcut;
        *shortcut.Put() = result.Get()->pdispVal;
        // Storing the raw pointer through Put adds no reference. This one belongs to shortcut,
        // separate from the reference held by result, so the object outlives the variant.
        shortcut->AddRef();
        return std::make_unique<ScriptShortcut>(std::move(shortcut));
    }

  private:
    ComPtr<IDispatch> object_;
};

}  // namespace

// Works in two steps, from the program id to its class id and then to an instance. A failure in
// either is reported as Unavailable, while later failing calls on the object are reported as
// Other. COM must already be initialized on the calling thread.
std::unique_ptr<WshShell> Win32ScriptHost::CreateObject(const std::string& progId) {
    const std::wstring name = Widen(progId);
    CLSID classId;
    HRESULT hr = ::CLSIDFromProgID(name.c_str(), &classId);
    if (FAILED(hr)) {
        throw PlatformError(ErrorKind::Unavailable,
                            "No object is registered as " + progId + " (" + HexCode(hr) + ")");
    }
    ComPtr<IDispatch> object;
    // Accepts a server in a DLL or in its own process, and asks for IDispatch directly since
    // members are called by name.
    hr = ::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                            IID_IDispatch, object.PutVoid());
    if (FAILED(hr)) {
        throw PlatformError(ErrorKind::Unavailable,
                            "Cannot create " + progId + " (" + HexCode(hr) + ")");
    }
    return std::make_unique<ScriptShell>(std::move(object));
}

}  // namespace platform::win32
