// A headless form: the window's state, its controls made from the form design's
// table, a surface in SimGdi for its client area, a record of printed text,
// and the modal loop that plays the toolkit's queued user actions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessControls.h"
#include "platform/Toolkit.h"

namespace platform::sim {

class HeadlessToolkit;

// One Print call as it reached the surface.
struct PrintedText {
    int x = 0, y = 0;  // twips
    std::string text;
    Font font;
    Colour colour = kBlack;
};

class HeadlessForm : public Form {
  public:
    HeadlessForm(HeadlessToolkit& toolkit, const FormSpec& design, WindowHandle handle);
    ~HeadlessForm() override;

    void SetEvents(FormEvents events) override { events_ = std::move(events); }
    WindowHandle Handle() override { return handle_; }
    // Raises load, shows the form, then runs the queued user actions until the
    // form is closed or hidden. Throws ScriptError when it would wait with no
    // action left.
    void ShowModal(Form* owner) override;
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int width, int height) override;
    Control* Lookup(const std::string& name, int index = -1) override;
    int Count(const std::string& name) const override;
    void SetAutoRedraw(bool on) override { autoRedraw_ = on; }
    DeviceContext Hdc() override { return surface_; }
    void Refresh() override { ++refreshes_; }
    // Nothing is drawn here, so nothing is ever due.
    void RefreshWhenDue() override {}
    void SetCurrentPosition(int x, int y) override;
    void SetFont(const Font& font) override { font_ = font; }
    void SetForeColour(Colour colour) override { foreColour_ = colour; }
    void Print(const std::string& text) override;

    // Acting as the user; each throws ScriptError when the user could not do
    // it (no such control, or hidden or disabled).
    void UserClick(const std::string& name, int index = -1);
    void UserOpenFolder(const std::string& dirList, int index, const std::string& folderPath);
    void UserSelectDrive(const std::string& driveList, int index, const std::string& drive);
    void UserType(const std::string& textBox, int index, const std::string& text);
    // The close box: raises unload and closes unless the handler cancels.
    void UserClose();

    // The screen as the user sees it.
    const FormSpec& Design() const { return design_; }
    std::string Caption() const { return design_.caption; }
    bool Modal() const { return modal_; }
    Form* Owner() const { return owner_; }
    bool AutoRedraw() const { return autoRedraw_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int ClientWidth() const;   // twips
    int ClientHeight() const;  // twips
    int Refreshes() const { return refreshes_; }
    const std::vector<PrintedText>& Printed() const { return printed_; }
    std::vector<ControlView> Screen() const;
    ControlView View(const std::string& name, int index = -1) const;
    // Whether a control and every container holding it are visible, on a visible form.
    bool Shown(const ControlSpec& design) const;

    // For the controls.
    HeadlessToolkit& Toolkit() { return toolkit_; }
    void RaiseClick(const std::string& name, int index);
    void RaiseChange(const std::string& name, int index);

  private:
    struct Entry {
        std::unique_ptr<Control> control;
        HeadlessItem* item;
    };
    const Entry* EntryOf(const std::string& name, int index) const;
    // Lookup for the program's own calls: a missing control throws (NotFound).
    const Entry& Require(const std::string& name, int index) const;
    Control& Reachable(const std::string& name, int index);
    // Runs a handler, keeping what escapes it inside, as a window procedure must.
    void Dispatch(const std::function<void()>& handler);
    // Tells the user what a handler let escape, titled as the program asked.
    void ShowError(const std::string& text);
    int FrameWidth() const;
    int FrameHeight() const;

    HeadlessToolkit& toolkit_;
    FormSpec design_;
    WindowHandle handle_;
    FormEvents events_;
    std::vector<Entry> controls_;
    bool visible_ = false;
    bool modal_ = false;
    bool loading_ = false;
    bool closed_ = false;
    Form* owner_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool autoRedraw_ = false;
    DeviceContext surface_ = 0;
    int refreshes_ = 0;
    int currentX_ = 0, currentY_ = 0;
    Font font_;
    Colour foreColour_ = kBlack;
    std::vector<PrintedText> printed_;
};

}  // namespace platform::sim
