// The backdrop form: its table, and the load handler that stretches the
// gradient strip over the screen, prints the title and shows the wizard.
#include "frmGradient.h"

#include <utility>

#include "BackdropRules.h"
#include "SetupTitle.h"
#include "frmMain.h"
#include "platform/AttachedControls.h"

namespace {

using enum platform::ControlKind;

// Weight unchanged: not bold.
constexpr platform::Font kTitleFont{.name = "Trebuchet MS", .size = 22, .italic = true};
// Added to the screen's size in twips, which are then passed as pixels.
constexpr int kOvershootTwips = 2000;

// The backdrop as the form designer lists it; the window is resized at load.
// Picture1 sizes itself to its 1000 x 1 strip plus the sunken border.
// clang-format off
platform::FormSpec frmGradientLayout() {
    return {
        .caption = "Form1",
        .border = platform::BorderStyle::None,
        .icon = "",
        .showInTaskbar = false,
        .start = platform::StartPosition::Default,
        .clientWidth = 4680,
        .clientHeight = 3090,
        .controls = {
            {.kind = PictureBox, .name = "Picture1", .left = 0, .top = 0, .width = 15060, .height = 75, .visible = false, .border = true, .resource = "Gradient"},
        },
    };
}
// clang-format on

}  // namespace

frmGradient::frmGradient(platform::Machine& machine, PackageCheck package)
    : machine_(machine),
      package_(std::move(package)),
      form_(machine.toolkit.CreateForm(frmGradientLayout())),
      Picture1_(platform::Attach<platform::PictureBox>(*form_, "Picture1")) {
    // The strip is read through Picture1's device context, which holds the
    // picture only on a persistent surface: a design-time setting of the box.
    Picture1_.SetAutoRedraw(true);
    platform::FormEvents events;
    events.errorTitle = kSetupTitle;
    events.load = [this] { Form_Load(); };
    form_->SetEvents(std::move(events));
}

void frmGradient::Form_Load() {
    platform::Gdi& gdi = machine_.gdi;
    const int screenWidth = machine_.toolkit.ScreenWidthTwips();
    const int screenHeight = machine_.toolkit.ScreenHeightTwips();

    form_->SetVisible(true);
    form_->SetBounds(0, 0, screenWidth, screenHeight);
    form_->SetAutoRedraw(true);

    // Twip counts used as pixel counts: the destination overshoots the screen,
    // which shows about the left nine tenths of the strip, its one row stretched
    // over the whole height.
    const platform::DeviceContext dc = form_->Hdc();
    const int ruleWidth = screenWidth + kOvershootTwips;
    gdi.StretchBlt(dc, 0, 0, ruleWidth, screenHeight + kOvershootTwips, Picture1_.Hdc(), 0, 0,
                   Picture1_.Width(), 1, platform::kSrcCopy);

    // The white title over its black shadow, 18 twips to the right and below.
    form_->SetCurrentPosition(140, 140);
    form_->SetFont(kTitleFont);
    form_->SetForeColour(platform::kBlack);
    form_->Print(kSetupTitle);
    form_->SetForeColour(platform::kWhite);
    form_->SetCurrentPosition(122, 122);
    form_->Print(kSetupTitle);

    const BackdropRules rules = BackdropRulesAt(machine_.toolkit.TwipsPerPixelY());
    gdi.BitBlt(dc, 0, rules.blackRow, ruleWidth, rules.thickness, dc, 0, rules.blackRow,
               platform::kSrcInvert);
    gdi.BitBlt(dc, 0, rules.whiteRow, ruleWidth, rules.thickness, dc, 0, rules.whiteRow,
               platform::kWhiteness);
    form_->Refresh();

    frmMain wizard(machine_, package_);
    wizard.Form().ShowModal(form_.get());
}
