// The GUI toolkit on real windows: forms and controls created from a FormSpec,
// sized from the display's real DPI.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Win32BareToolkit.h"
#include "Win32Fonts.h"

namespace platform::win32 {

// The bare toolkit's screen, with full forms: controls, drawing, modal shows.
class Win32Toolkit : public Win32BareToolkit {
  public:
    // At the display's DPI, or at a given one as on a display that has it.
    explicit Win32Toolkit(Dpi dpi = ScreenDpi());
    std::unique_ptr<Form> CreateForm(const FormSpec& design) override;

#ifdef STRUMBOLT_TEST_HOOKS
    // For automation standing in for the user: called whenever a modal form
    // has loaded and waits with no message pending. The hook must act on the
    // form (or close it), or the wait would never end.
    void SetIdleHook(std::function<void(Form&)> hook) {
        idleHook_ = std::move(hook);
    }
#endif
    // True when a test's hook ran; never in a shipped program.
    bool RunIdleHook(Form& form);

#ifdef STRUMBOLT_TEST_HOOKS
    // What handlers let escape and the dispatch caught, oldest first, so a
    // test can fail on an error the user was shown.
    const std::vector<std::string>& CaughtErrors() const {
        return caught_;
    }
    // Hands them over and forgets them, for a test that expected them.
    std::vector<std::string> TakeCaughtErrors() {
        return std::exchange(caught_, {});
    }
#endif
    // Kept only where tests are built.
    void RecordCaught(const std::string& what);

    FontCache& Fonts() {
        return fonts_;
    }

  private:
    FontCache fonts_;
#ifdef STRUMBOLT_TEST_HOOKS
    std::function<void(Form&)> idleHook_;
    std::vector<std::string> caught_;
#endif
};

}  // namespace platform::win32
