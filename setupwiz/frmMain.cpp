// The wizard window: creation with its handlers bound, the progress display
// and the uninstaller's folder.
#include "frmMain.h"

#include <cmath>
#include <limits>
#include <utility>

#include "SetupTitle.h"
#include "frmMainLayout.h"
#include "platform/EventBinding.h"
#include "platform/PlatformError.h"

namespace {

// The step at which the progress bar is full.
constexpr float kProgressScale = 85;

}  // namespace

frmMain::frmMain(platform::Machine& machine, PackageCheck package)
    : machine_(machine),
      package_(std::move(package)),
      form_(machine.toolkit.CreateForm(frmMainLayout())),
      controls_(*form_) {
    platform::FormEvents events;
    events.errorTitle = kSetupTitle;
    events.load = [this] { Form_Load(); };
    events.unload = [this](bool& cancel) { Form_Unload(cancel); };
    events.click = platform::ByName({
        {"cmdNext", [this](int index) { cmdNext_Click(index); }},
        {"cmdPrev", [this](int index) { cmdPrev_Click(index); }},
        {"cmdQuit", [this](int index) { cmdQuit_Click(index); }},
        {"chkOption", [this](int index) { chkOption_Click(index); }},
    });
    events.change = platform::ByName({
        {"Drive2", [this](int) { Drive2_Change(); }},
    });
    form_->SetEvents(std::move(events));
}

void frmMain::SetProgress(std::int16_t step, const std::string& text) {
    auto& frame = controls_.Shape2;
    auto& fill = controls_.Shape3;
    auto& status = controls_.lblStatus;

    // Single-precision operands, the quotient at full precision, the product
    // rounded to single precision.
    const float frameWidth = static_cast<float>(frame.Width());
    const long double quotient = static_cast<long double>(frameWidth) / kProgressScale;
    const float width = static_cast<float>(quotient * step);
    fill.SetWidth(static_cast<int>(std::lround(width)));
    status.SetCaption(text + "...");

    // The run holds the GUI thread. A new step is painted at once, so that
    // none goes by unseen; the bar's moves within a step are painted when a
    // frame is due: a paint for each file cost about as much as its copy.
    if (text == statusText_) {
        form_->RefreshWhenDue();
        return;
    }
    statusText_ = text;
    status.Refresh();
    frame.Refresh();
    fill.Refresh();
}

std::string frmMain::HackdestinationDirectory() {
    auto& box = controls_.Text2;
    box.SetText(InstallDir);
    if (InstallDir.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw platform::PlatformError(platform::ErrorKind::Invalid, "path too long");

    // Walks back from the end one character at a time; with no backslash the
    // start goes negative and the box rejects it.
    auto counter = static_cast<std::int16_t>(InstallDir.size());
    while (box.SelText() != "\\") {
        box.SetSelStart(counter);
        box.SetSelLength(1);
        --counter;
    }
    box.SetSelStart(0);
    box.SetSelLength(counter + 1);
    return box.SelText();
}
