// The headless controls: each keeps its state as the interface describes and
// raises its events through the form, which also answers for what the user
// can reach.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/FormSpec.h"

namespace platform::sim {

class HeadlessForm;

// An RGB value for a colour that may be a system colour index; kNoColour gives the fallback.
std::uint32_t ResolveColour(Colour colour, Colour fallback);
// Text measured without glyphs: an average character width and a line height
// from the font's size, rounded to whole pixels.
int TextWidthTwips(const std::string& text, const Font& font);
int TextHeightTwips(const Font& font);

// What a control shows, for tests that check the screen.
struct ControlView {
    ControlKind kind = ControlKind::Label;
    std::string name;
    int index = -1;
    std::string caption;  // labels, buttons, check boxes
    std::string text;     // text boxes; the drive of a drive list; the path of a directory list
    bool visible = true;  // its own flag
    bool shown = true;    // its flag, its containers' and the form's together
    bool enabled = true;
    bool bold = false;
    int left = 0, top = 0, width = 0, height = 0;
    int value = 0;  // check boxes
};

// The part of every headless control that the form works with.
class HeadlessItem {
  public:
    virtual ~HeadlessItem() = default;
    virtual const ControlSpec& Design() const = 0;
    virtual ControlView View() const = 0;
    virtual int Refreshes() const = 0;

    // While set, reading what the control holds (a list's path, a box's
    // value or text) throws PlatformError, as a read that fails on Windows.
    void SetUnreadable(bool unreadable) { unreadable_ = unreadable; }

  protected:
    void CheckReadable() const;

  private:
    bool unreadable_ = false;
};

template <class Interface>
class HeadlessControl : public Interface, public HeadlessItem {
  public:
    HeadlessControl(HeadlessForm& form, const ControlSpec& design)
        : form_(form), design_(design), caption_(design.caption) {}

    int Left() const override { return design_.left; }
    int Top() const override { return design_.top; }
    int Width() const override { return design_.width; }
    int Height() const override { return design_.height; }
    void SetTop(int twips) override { design_.top = twips; }
    void SetWidth(int twips) override { design_.width = twips; }
    bool Visible() const override { return design_.visible; }
    void SetVisible(bool visible) override { design_.visible = visible; }
    bool Enabled() const override { return design_.enabled; }
    void SetEnabled(bool enabled) override { design_.enabled = enabled; }
    void Refresh() override { ++refreshes_; }

    const ControlSpec& Design() const override { return design_; }
    int Refreshes() const override { return refreshes_; }
    ControlView View() const override;

  protected:
    HeadlessForm& form_;
    ControlSpec design_;
    std::string caption_;  // the caption or text as it is now; the table's is the first
    int refreshes_ = 0;
};

class HeadlessLabel : public HeadlessControl<Label> {
  public:
    HeadlessLabel(HeadlessForm& form, const ControlSpec& design);
    int Width() const override;
    int Height() const override;
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    bool Bold() const override { return design_.font.bold; }
    void SetBold(bool bold) override { design_.font.bold = bold; }
    ControlView View() const override;

  private:
    bool autoSize_;
};

class HeadlessButton : public HeadlessControl<CommandButton> {
  public:
    using HeadlessControl::HeadlessControl;
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
};

class HeadlessCheckBox : public HeadlessControl<CheckBox> {
  public:
    using HeadlessControl::HeadlessControl;
    int Value() const override {
        CheckReadable();
        return design_.value;
    }
    // 0 clear, 1 checked, 2 greyed; anything else is rejected (Invalid).
    void SetValue(int value) override;
    // A click by the user: checked becomes clear, anything else checked.
    void Toggle();
    ControlView View() const override;
};

class HeadlessPictureBox : public HeadlessControl<PictureBox> {
  public:
    HeadlessPictureBox(HeadlessForm& form, const ControlSpec& design);
    ~HeadlessPictureBox() override;
    void SetAutoRedraw(bool on) override { autoRedraw_ = on; }
    bool AutoRedraw() const { return autoRedraw_; }
    // The client area (inside the border) in pixels; holds the picture at 0,0.
    DeviceContext Hdc() override { return surface_; }

  private:
    DeviceContext surface_ = 0;
    bool autoRedraw_ = false;
};

class HeadlessDriveList : public HeadlessControl<DriveList> {
  public:
    HeadlessDriveList(HeadlessForm& form, const ControlSpec& design);
    std::string Drive() const override { return drive_; }
    // Any drive of the machine, ready or not; an unknown one is rejected (Unavailable).
    void SetDrive(const std::string& drive) override;
    // The drives offered, "c:" style.
    std::vector<std::string> Entries() const;
    ControlView View() const override;

  private:
    std::string drive_;
};

class HeadlessDirList : public HeadlessControl<DirList> {
  public:
    HeadlessDirList(HeadlessForm& form, const ControlSpec& design);
    std::string Path() const override {
        CheckReadable();
        return path_;
    }
    void SetPath(const std::string& path) override;
    // The folders shown: the path's ancestors from the root, the path itself,
    // then its sub-folders in name order.
    std::vector<std::string> Entries() const;
    ControlView View() const override;

  private:
    std::string path_;
};

class HeadlessTextBox : public HeadlessControl<TextBox> {
  public:
    using HeadlessControl::HeadlessControl;
    std::string Text() const override {
        CheckReadable();
        return caption_;
    }
    void SetText(const std::string& text) override;
    int SelStart() const override { return selStart_; }
    void SetSelStart(int start) override;
    int SelLength() const override { return selLength_; }
    void SetSelLength(int length) override;
    std::string SelText() const override;
    // Typing: replaces the text and leaves the caret at its end.
    void Type(const std::string& text);
    ControlView View() const override;

  private:
    int selStart_ = 0;
    int selLength_ = 0;
};

class HeadlessShape : public HeadlessControl<Shape> {
  public:
    using HeadlessControl::HeadlessControl;
};

class HeadlessImage : public HeadlessControl<Image> {
  public:
    using HeadlessControl::HeadlessControl;
};

std::unique_ptr<Control> MakeHeadlessControl(HeadlessForm& form, const ControlSpec& design);

}  // namespace platform::sim
