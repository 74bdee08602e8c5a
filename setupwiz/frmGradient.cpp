// The backdrop form: its table, and the load handler that stretches the
// gradient strip over the screen, prints the title and shows the wizard.
#include "frmGradient.h"

#include <string>

#include "frmMain.h"

namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr char kTitle[] = "Strumbolt 3.6 Setup";
// Added to the screen's size in twips, which are then passed as pixels.
constexpr int kOvershootTwips = 2000;
constexpr int kWhiteRuleRow = 60;
constexpr int kBlackRuleRow = 61;

platform::FormSpec frmGradientLayout() {
    platform::FormSpec design;
    design.caption = "Form1";
    design.border = platform::BorderStyle::None;
    design.icon = "";
    design.showInTaskbar = false;
    design.start = platform::StartPosition::Default;
    design.clientWidth = 4680;
    design.clientHeight = 3090;
    // Sized to its 1000 x 1 picture plus the sunken border: 1004 x 5 pixels.
    ControlSpec strip = platform::Place(ControlKind::PictureBox, "Picture1", -1, 0, 0, 15060, 75);
    strip.visible = false;
    strip.border = true;
    strip.resource = "Gradient";
    design.controls.push_back(strip);
    return design;
}

platform::Font TitleFont() {
    platform::Font font;
    font.size = 22;
    font.italic = true;
    font.name = "Trebuchet MS";
    return font;
}

}  // namespace

frmGradient::frmGradient(platform::Machine& machine)
    : machine_(machine), form_(machine.toolkit.CreateForm(frmGradientLayout())) {
    // The strip is read through Picture1's device context, which holds the
    // picture only on a persistent surface: a design-time setting of the box.
    form_->Get<platform::PictureBox>("Picture1").SetAutoRedraw(true);
    platform::FormEvents events;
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
    auto& strip = form_->Get<platform::PictureBox>("Picture1");
    gdi.StretchBlt(dc, 0, 0, ruleWidth, screenHeight + kOvershootTwips, strip.Hdc(), 0, 0,
                   strip.Width(), 1, platform::kSrcCopy);

    // The white title over its black shadow, 18 twips to the right and below.
    form_->SetCurrentPosition(140, 140);
    form_->SetFont(TitleFont());
    form_->SetForeColour(platform::kBlack);
    form_->Print(kTitle);
    form_->SetForeColour(platform::kWhite);
    form_->SetCurrentPosition(122, 122);
    form_->Print(kTitle);

    gdi.BitBlt(dc, 0, kBlackRuleRow, ruleWidth, 1, dc, 0, kBlackRuleRow, platform::kSrcInvert);
    gdi.BitBlt(dc, 0, kWhiteRuleRow, ruleWidth, 1, dc, 0, kWhiteRuleRow, platform::kWhiteness);
    form_->Refresh();

    frmMain wizard(machine_);
    wizard.Form().ShowModal(form_.get());
}
