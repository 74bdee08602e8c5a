// The way from the shell windows to the desktop's Shell.Application object:
// the desktop window, its top-level browser, its view's background object and
// that object's application.
#include "DesktopShellExecute.h"

#include <windows.h>

#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlobj.h>

#include "ComPtr.h"
#include "ComValues.h"

namespace platform::win32 {

namespace {

// {4C96BE40-915C-11CF-99D3-00AA004AE837}, kept here: not every import library
// of the toolchains carries it.
constexpr GUID kTopLevelBrowser = {
    0x4c96be40, 0x915c, 0x11cf, {0x99, 0xd3, 0x00, 0xaa, 0x00, 0x4a, 0xe8, 0x37}};

// Follows a chain of COM objects, each asked for the next, and returns the first failure code. The
// caller's pointer is filled only by the last step, and the ComPtr locals release the objects in
// between on every return. COM must already be initialised on this thread, or the first call
// fails.
HRESULT DesktopApplication(ComPtr<IShellDispatch2>& application) {
    ComPtr<IShellWindows> windows;
    HRESULT hr = ::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                    windows.PutVoid());
    if (FAILED(hr)) return hr;
    // These plain VARIANTs hold an integer or nothing, so they own no memory and need no
    // VariantClear.
    VARIANT desktopFolder;
    ::VariantInit(&desktopFolder);
    desktopFolder.vt = VT_I4;
    desktopFolder.lVal = CSIDL_DESKTOP;
    VARIANT none;
    ::VariantInit(&none);
    long window = 0;
    ComPtr<IDispatch> desktop;
    hr = windows->FindWindowSW(&desktopFolder, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                               desktop.Put());
    // S_FALSE: no desktop window, and no object.
    if (hr != S_OK || !desktop) return FAILED(hr) ? hr : E_FAIL;

    ComPtr<IServiceProvider> services;
    if (FAILED(hr = desktop->QueryInterface(IID_IServiceProvider, services.PutVoid()))) return hr;
    ComPtr<IShellBrowser> browser;
    hr = services->QueryService(kTopLevelBrowser, IID_IShellBrowser, browser.PutVoid());
    if (FAILED(hr)) return hr;
    ComPtr<IShellView> view;
    if (FAILED(hr = browser->QueryActiveShellView(view.Put()))) return hr;
    ComPtr<IDispatch> background;
    // The background stands for the view itself rather than an item in it, so no icon has to be
    // selected.
    hr = view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.PutVoid());
    if (FAILED(hr)) return hr;
    ComPtr<IShellFolderViewDual> folderView;
    hr = background->QueryInterface(IID_IShellFolderViewDual, folderView.PutVoid());
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> dispatch;
    if (FAILED(hr = folderView->get_Application(dispatch.Put()))) return hr;
    // Guards the call below against a success code that came with a null pointer.
    if (!dispatch) return E_FAIL;
    return dispatch->QueryInterface(IID_IShellDispatch2, application.PutVoid());
}

}  // namespace

long DesktopShellExecute(const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& directory,
                         int showCommand) {
    try {
        ComPtr<IShellDispatch2> application;
        const HRESULT hr = DesktopApplication(application);
        if (FAILED(hr)) return hr;
        // The arguments made by StringArgument only borrow these strings, so they are named locals
        // that live until ShellExecute has returned.
        const Bstr fileText(file), parametersText(parameters), directoryText(directory),
            verbText(verb);
        VARIANT show;
        ::VariantInit(&show);
        show.vt = VT_I4;
        show.lVal = showCommand;
        // The order differs from this function's own: the file comes first and the verb after the
        // directory. Only the file is a plain BSTR; the others travel as VARIANTs.
        return application->ShellExecute(fileText.Get(), StringArgument(parametersText),
                                         StringArgument(directoryText), StringArgument(verbText),
                                         show);
    } catch (const PlatformError&) {
        // A string that cannot be converted is reported as a result code, like the COM failures
        // above, so callers have one kind of error to handle.
        return E_OUTOFMEMORY;
    }
}

}  // namespace platform::win32
