// State and events of the headless controls.
#include "HeadlessControls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "CaseInsensitive.h"
#include "HeadlessForm.h"
#include "HeadlessToolkit.h"
#include "SimFileSystem.h"
#include "SimGdi.h"
#include "platform/PlatformError.h"
#include "platform/Shell.h"

namespace platform::sim {

// Keeps the state of a form's controls without a real window and raises the events a user or
// program would cause. Setters check their input, store the new state and then raise click or
// change on the form, so a handler already sees the new value. Pictures, surfaces, drives and
// folders come from the form's toolkit. View gathers a control's state for inspection, and
// MakeHeadlessControl builds the right class for each ControlSpec.
void HeadlessItem::CheckReadable() const {
    if (unreadable_)
        throw PlatformError(ErrorKind::Other, "cannot read " + std::string(Design().name));
}

namespace {

constexpr int kTwips = HeadlessToolkit::kTwipsPerPixel;
constexpr int kBorderPixels = 2;  // the sunken single border on each side

int ToPixels(int twips) {
    return twips / kTwips;
}

// A drive list's entry for a drive letter: "c:".
std::string DriveEntry(char letter) {
    return Lower(std::string(1, letter)) + ":";
}

// "c:\a\\b\" becomes "c:\a\b"; a drive alone ("c:" or "c:\") becomes its root.
std::string NormalisePath(const std::string& path) {
    std::string out;
    for (char c : path) {
        const char separator = c == '/' ? '\\' : c;
        // Runs after slashes are turned round, so a mixed run such as "/\" shrinks to one
        // backslash as well.
        if (separator == '\\' && !out.empty() && out.back() == '\\') continue;
        out += separator;
    }
    if (out.size() == 2 && out[1] == ':') out += '\\';
    // The length test spares a root such as "c:\", which needs its backslash.
    if (out.size() > 3 && out.back() == '\\') out.pop_back();
    return out;
}

bool HasDriveLetter(const std::string& path) {
    // The cast matters because isalpha is undefined for negative char values.
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

// System colours map to fixed values, so results don't depend on the machine's theme. Other
// colours lose their top byte: 0x12345678 gives 0x345678.
std::uint32_t ResolveColour(Colour colour, Colour fallback) {
    const Colour chosen = ColourOr(colour, fallback);
    switch (chosen) {
        case kSysActiveTitle:
            return 0xD1B499;
        case kSysWindow:
            return 0xFFFFFF;
        case kSysButtonFace:
            return 0xF0F0F0;
        case kSysButtonShadow:
            return 0xA0A0A0;
        case kSysButtonText:
            return 0x000000;
        case kSys3dDarkShadow:
            return 0x696969;
        default:
            return chosen & 0xFFFFFF;
    }
}

// Ten characters at 8 points measure 10 * 160 * 0.5 = 800 twips, or 880 in bold, before rounding
// to whole pixels.
int TextWidthTwips(const std::string& text, const Font& font) {
    // About half an em per character; bold glyphs run a tenth wider.
    const double em = font.size * 20.0;
    const double width = double(text.size()) * em * (font.bold ? 0.55 : 0.5);
    return int(std::lround(width / kTwips)) * kTwips;
}

// A line is 1.2 em high: 8 points give 192 twips before rounding to whole pixels.
int TextHeightTwips(const Font& font) {
    return int(std::lround(font.size * 20.0 * 1.2 / kTwips)) * kTwips;
}

template <class Interface>
ControlView HeadlessControl<Interface>::View() const {
    ControlView view;
    view.kind = design_.kind;
    view.name = design_.name;
    view.index = design_.index;
    view.visible = this->Visible();
    // Visible is the control's own setting; whether it is shown is for the form to answer.
    view.shown = form_.Shown(design_);
    view.enabled = this->Enabled();
    view.bold = design_.font.bold;
    view.left = this->Left();
    view.top = this->Top();
    view.width = this->Width();
    view.height = this->Height();
    return view;
}

// A design width of 0 marks a label that sizes itself to its caption.
HeadlessLabel::HeadlessLabel(HeadlessForm& form, const ControlSpec& design)
    : HeadlessControl(form, design), autoSize_(design.width == 0) {}

// Measured at each call, so the width follows the caption without a stored size to keep in step.
int HeadlessLabel::Width() const {
    return autoSize_ ? TextWidthTwips(caption_, design_.font) : design_.width;
}

int HeadlessLabel::Height() const {
    return autoSize_ ? TextHeightTwips(design_.font) : design_.height;
}

ControlView HeadlessLabel::View() const {
    ControlView view = HeadlessControl::View();
    view.caption = caption_;
    return view;
}

void HeadlessCheckBox::SetValue(int value) {
    if (value < 0 || value > 2) throw PlatformError(ErrorKind::Invalid, "Invalid property value");
    // Setting the value already held raises no click. This also stops a handler that sets the same
    // value again from recursing.
    if (value == design_.value) return;
    design_.value = value;
    form_.RaiseClick(design_.name, design_.index);
}

void HeadlessCheckBox::Toggle() {
    // From 2 the box goes to 1, just as it does from 0.
    SetValue(design_.value == 1 ? 0 : 1);
}

ControlView HeadlessCheckBox::View() const {
    ControlView view = HeadlessControl::View();
    view.caption = caption_;
    view.value = design_.value;
    return view;
}

HeadlessPictureBox::HeadlessPictureBox(HeadlessForm& form, const ControlSpec& design)
    : HeadlessControl(form, design) {
    const int border = design_.border ? 2 * kBorderPixels : 0;
    // An empty resource name means no picture, and the lookup is skipped.
    const HeadlessToolkit::Picture* picture =
        *design_.resource == '\0' ? nullptr : form.Toolkit().FindPicture(design_.resource);
    if (picture != nullptr) {
        // Sizes itself to the picture, border included.
        design_.width = (picture->width + border) * kTwips;
        design_.height = (picture->height + border) * kTwips;
    }
    // Takes off the border added above, so a 100-pixel picture in a bordered box of 104 gets a
    // surface of exactly 100. The floor of 0 covers boxes smaller than their border.
    const int width = std::max(0, ToPixels(design_.width) - border);
    const int height = std::max(0, ToPixels(design_.height) - border);
    SimGdi& gdi = form.Toolkit().Gdi();
    surface_ = gdi.CreateSurface(width, height, ResolveColour(design_.fill, kSysButtonFace));
    if (picture != nullptr) {
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                // Pixels are stored row by row; the index is widened before multiplying so that it
                // can't overflow an int.
                gdi.SetPixel(surface_, x, y, picture->pixels[std::size_t(y) * picture->width + x]);
            }
        }
    }
}

// Goes through the form's toolkit, so form and toolkit must outlive the control.
HeadlessPictureBox::~HeadlessPictureBox() {
    form_.Toolkit().Gdi().ReleaseSurface(surface_);
}

HeadlessDriveList::HeadlessDriveList(HeadlessForm& form, const ControlSpec& design)
    : HeadlessControl(form, design) {
    drive_ = DriveEntry(form.Toolkit().Files().CurrentDrive());
}

void HeadlessDriveList::SetDrive(const std::string& drive) {
    SimFileSystem& files = form_.Toolkit().Files();
    // The empty test must come first, as drive[0] is read next. Only that first character counts:
    // "D:\x" selects "d:".
    if (drive.empty() || !files.HasDrive(drive[0])) {
        throw PlatformError(ErrorKind::Unavailable, "Device unavailable: " + drive);
    }
    const std::string selected = DriveEntry(drive[0]);
    if (selected == drive_) return;
    drive_ = selected;
    form_.RaiseChange(design_.name, design_.index);
}

std::vector<std::string> HeadlessDriveList::Entries() const {
    std::vector<std::string> entries;
    for (char letter : form_.Toolkit().Files().Drives()) {
        entries.push_back(DriveEntry(letter));
    }
    return entries;
}

ControlView HeadlessDriveList::View() const {
    ControlView view = HeadlessControl::View();
    view.text = drive_;
    return view;
}

HeadlessDirList::HeadlessDirList(HeadlessForm& form, const ControlSpec& design)
    : HeadlessControl(form, design), path_(NormalisePath(form.Toolkit().Files().OwnFolder())) {}

// Every check comes before path_ is assigned, so a refused path leaves the list where it was and
// raises no change. The longest path accepted is 259 characters, one below kMaxPath.
void HeadlessDirList::SetPath(const std::string& path) {
    SimFileSystem& files = form_.Toolkit().Files();
    // Fault rules see the path as the caller gave it, before it is normalised.
    files.GetFaults().ThrowIfFailing("SetPath", path);
    if (path.empty()) throw PlatformError(ErrorKind::Invalid, "Path not found: empty path");
    std::string full = NormalisePath(path);
    // Only the drive of path_ is used: with the list at "c:\a", both "b" and "\b" become "c:\b".
    if (!HasDriveLetter(full)) {
        // Relative to the list's own drive, as the current folder would be.
        full = NormalisePath(path_.substr(0, 2) + (full.rfind('\\', 0) == 0 ? "" : "\\") + full);
    }
    // The list resolves its folder into a buffer of MAX_PATH characters.
    if (full.size() >= static_cast<std::size_t>(kMaxPath))
        throw PlatformError(ErrorKind::Invalid, "Path too long: " + path);
    const char letter = full[0];
    // A drive that doesn't exist is NotFound, while one that exists but isn't ready is
    // Unavailable, so callers can tell them apart.
    if (!files.HasDrive(letter))
        throw PlatformError(ErrorKind::NotFound, "Path not found: " + path);
    if (!files.DriveReady(letter)) {
        throw PlatformError(ErrorKind::Unavailable, "Device unavailable: " + path);
    }
    std::error_code error;
    // The error_code form turns a host failure into false, and so into the PlatformError below
    // instead of a filesystem exception.
    if (!std::filesystem::is_directory(files.HostPath(full), error)) {
        throw PlatformError(ErrorKind::NotFound, "Path not found: " + path);
    }
    // Compared before the assignment, which would make the two equal.
    const bool changed = !SameName(full, path_);
    path_ = full;
    if (changed) form_.RaiseChange(design_.name, design_.index);
}

// Lists the root, each folder down to the current one, then its subfolders, all as full paths. At
// "c:\a\b" that is "c:\", "c:\a", "c:\a\b" and then entries such as "c:\a\b\x".
std::vector<std::string> HeadlessDirList::Entries() const {
    std::vector<std::string> entries;
    entries.push_back(path_.substr(0, 3));
    for (std::size_t at = 3; at < path_.size(); ++at) {
        if (path_[at] == '\\') entries.push_back(path_.substr(0, at));
    }
    // At a root the first entry is already the current folder, so it isn't added twice.
    if (path_.size() > 3) entries.push_back(path_);
    SimFileSystem& files = form_.Toolkit().Files();
    std::vector<std::string> children;
    std::error_code error;
    // A folder that can't be opened gives no children rather than an exception.
    for (const auto& child : std::filesystem::directory_iterator(files.HostPath(path_), error)) {
        if (child.is_directory(error)) children.push_back(child.path().filename().string());
    }
    // Directory iteration has no set order; sorting makes the list repeatable.
    std::sort(children.begin(), children.end(), LessNoCase());
    const std::string prefix = path_.back() == '\\' ? path_ : path_ + "\\";
    for (const std::string& child : children) entries.push_back(prefix + child);
    return entries;
}

ControlView HeadlessDirList::View() const {
    ControlView view = HeadlessControl::View();
    view.text = path_;
    return view;
}

void HeadlessTextBox::SetText(const std::string& text) {
    caption_ = text;
    // New text drops the old selection, whose offsets may lie beyond its end.
    selStart_ = 0;
    selLength_ = 0;
    // An edit control reports every set, even of the text it already holds.
    form_.RaiseChange(design_.name, design_.index);
}

// A start past the end is moved to the end. Any selection is dropped, so callers set the start
// before the length.
void HeadlessTextBox::SetSelStart(int start) {
    if (start < 0) throw PlatformError(ErrorKind::Invalid, "Invalid property value");
    selStart_ = std::min(start, int(caption_.size()));
    selLength_ = 0;
}

void HeadlessTextBox::SetSelLength(int length) {
    if (length < 0) throw PlatformError(ErrorKind::Invalid, "Invalid property value");
    // Keeps the selection inside the text: with 5 characters and a start of 3, a length of 10
    // becomes 2.
    selLength_ = std::min(length, int(caption_.size()) - selStart_);
}

std::string HeadlessTextBox::SelText() const {
    CheckReadable();
    return caption_.substr(selStart_, selLength_);
}

void HeadlessTextBox::Type(const std::string& text) {
    SetText(text);
    // Set after SetText, which puts the caret at 0 and runs the change handler before the caret
    // moves to the end.
    selStart_ = int(text.size());
}

ControlView HeadlessTextBox::View() const {
    ControlView view = HeadlessControl::View();
    view.text = caption_;
    return view;
}

// View's template body is in this file alone, so each interface used elsewhere must be
// instantiated here.
template class HeadlessControl<Label>;
template class HeadlessControl<CommandButton>;
template class HeadlessControl<CheckBox>;
template class HeadlessControl<PictureBox>;
template class HeadlessControl<DriveList>;
template class HeadlessControl<DirList>;
template class HeadlessControl<TextBox>;
template class HeadlessControl<Shape>;
template class HeadlessControl<Image>;

// A new control kind needs a case here and, if it has its own interface, an instantiation above.
std::unique_ptr<Control> MakeHeadlessControl(HeadlessForm& form, const ControlSpec& design) {
    switch (design.kind) {
        case ControlKind::Label:
            return std::make_unique<HeadlessLabel>(form, design);
        case ControlKind::CommandButton:
            return std::make_unique<HeadlessButton>(form, design);
        case ControlKind::CheckBox:
            return std::make_unique<HeadlessCheckBox>(form, design);
        case ControlKind::PictureBox:
            return std::make_unique<HeadlessPictureBox>(form, design);
        case ControlKind::DriveList:
            return std::make_unique<HeadlessDriveList>(form, design);
        case ControlKind::DirList:
            return std::make_unique<HeadlessDirList>(form, design);
        case ControlKind::TextBox:
            return std::make_unique<HeadlessTextBox>(form, design);
        case ControlKind::Shape:
            return std::make_unique<HeadlessShape>(form, design);
        case ControlKind::Image:
            return std::make_unique<HeadlessImage>(form, design);
    }
    // Reached by a kind without a case. With no default label, compilers can warn about an
    // enumerator left out of the switch.
    throw PlatformError(ErrorKind::Invalid, "unknown control kind");
}

}  // namespace platform::sim
