// The headless form: control table, surface, printed text and the modal loop.
#include "HeadlessForm.h"

#include <algorithm>

#include "CaseInsensitive.h"
#include "HeadlessToolkit.h"
#include "SimDialogs.h"
#include "SimGdi.h"
#include "platform/PlatformError.h"
#include "platform/Program.h"

namespace platform::sim {

namespace {

constexpr int kTwips = HeadlessToolkit::kTwipsPerPixel;
// A fixed single border: the frame on each side and the title bar, in pixels.
constexpr int kFramePixels = 3;
// Used for the height only: a bordered form is (2 * 3 + 20) * 15 = 390 twips taller than its
// client area, but just 2 * 3 * 15 = 90 twips wider.
constexpr int kTitlePixels = 20;

// The headless form keeps no window per container, but a table the win32
// toolkit would reject must fail here too.
void RequireContainersFirst(const std::vector<ControlSpec>& controls) {
    for (std::size_t at = 0; at < controls.size(); ++at) {
        // The container found is dropped; the call is made for its check of the table alone.
        if (*controls[at].container != '\0') ContainerOf(controls, at);
    }
}

}  // namespace

HeadlessForm::HeadlessForm(HeadlessToolkit& toolkit, const FormSpec& design, WindowHandle handle)
    : toolkit_(toolkit), design_(design), handle_(handle) {
    // Checked before anything is acquired: the destructor does not run when a constructor throws,
    // so a bad table must fail while there is no surface to release and no registration to undo.
    RequireContainersFirst(design_.controls);
    width_ = design_.clientWidth + FrameWidth();
    height_ = design_.clientHeight + FrameHeight();
    if (design_.start == StartPosition::CenterScreen) {
        // A form 6000 twips wide on a 1024-pixel screen (15360 twips) gets left_ = 4680. With
        // another start position both coordinates stay 0 until SetBounds.
        left_ = (toolkit_.ScreenWidthTwips() - width_) / 2;
        top_ = (toolkit_.ScreenHeightTwips() - height_) / 2;
    }
    surface_ =
        toolkit_.Gdi().CreateSurface(design_.clientWidth / kTwips, design_.clientHeight / kTwips,
                                     ResolveColour(kSysButtonFace, kSysButtonFace));
    for (const ControlSpec& control : design_.controls) {
        std::unique_ptr<Control> made = MakeHeadlessControl(*this, control);
        // One object seen through two interfaces: control owns it, item merely points at it.
        // Moving the unique_ptr afterwards leaves the object where it is, so item stays valid.
        HeadlessItem* item = dynamic_cast<HeadlessItem*>(made.get());
        controls_.push_back(Entry{std::move(made), item});
    }
    // Last, so that the toolkit never holds a pointer to a form whose construction failed.
    toolkit_.Register(this);
}

// The toolkit is reached by reference here, so it must outlive its forms.
HeadlessForm::~HeadlessForm() {
    toolkit_.Unregister(this);
    toolkit_.Gdi().ReleaseSurface(surface_);
}

int HeadlessForm::FrameWidth() const {
    return design_.border == BorderStyle::None ? 0 : 2 * kFramePixels * kTwips;
}

int HeadlessForm::FrameHeight() const {
    return design_.border == BorderStyle::None ? 0 : (2 * kFramePixels + kTitlePixels) * kTwips;
}

int HeadlessForm::ClientWidth() const {
    // SetBounds may ask for less than the frame takes: a width of 60 with a 90-twip frame would
    // give -30, which is held at 0 before it sizes the surface.
    return std::max(0, width_ - FrameWidth());
}

int HeadlessForm::ClientHeight() const {
    return std::max(0, height_ - FrameHeight());
}

void HeadlessForm::ShowModal(Form* owner) {
    // A form already in its modal loop cannot enter it a second time. Once that loop has ended it
    // can be shown again, which raises load again.
    if (modal_)
        throw PlatformError(ErrorKind::Invalid, "Form already displayed; can't show modally");
    owner_ = owner;
    modal_ = true;
    closed_ = false;
    toolkit_.PushModal(this);
    // Runs however the function is left, including by a ScriptError or ProgramEnded, so the form
    // never stays on the toolkit's modal stack after its loop is gone.
    struct ModalEnd {
        HeadlessForm& form;
        ~ModalEnd() {
            form.modal_ = false;
            form.loading_ = false;
            form.toolkit_.PopModal(&form);
        }
    } end{*this};
    // Windows shows the window only once load has run, whatever load did to it.
    loading_ = true;
    // An ordinary error in load is reported by Dispatch and the form is shown all the same.
    Dispatch([this] {
        if (events_.load) events_.load();
    });
    loading_ = false;
    visible_ = true;
    while (!closed_) {
        // Has to come before NextUserAction, which takes the front of the queue without testing
        // for an empty one.
        if (!toolkit_.HasUserAction()) {
            throw ScriptError("\"" + std::string(design_.caption) +
                              "\" waits for the user, but no action is left");
        }
        // The action has left the queue before it runs. If it shows another form, that form's own
        // loop takes the following actions until it closes, then this loop goes on with the rest.
        toolkit_.NextUserAction()(*this);
    }
}

// The loop looks at closed_ only when the current action returns, so a handler that hides its form
// still runs to its end. Showing the form again in that handler does not clear closed_, and the
// modal show ends anyway.
void HeadlessForm::SetVisible(bool visible) {
    visible_ = visible;
    // Hiding a modal form ends its modal show, as on Windows, once it is shown.
    if (!visible && modal_ && !loading_) closed_ = true;
}

void HeadlessForm::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // The bounds are outer ones, the surface covers the client area: a bordered width of 6090
    // twips leaves 6000, or 400 pixels.
    toolkit_.Gdi().ResizeSurface(surface_, ClientWidth() / kTwips, ClientHeight() / kTwips,
                                 ResolveColour(kSysButtonFace, kSysButtonFace));
}

const HeadlessForm::Entry* HeadlessForm::EntryOf(const std::string& name, int index) const {
    for (const Entry& entry : controls_) {
        const ControlSpec& design = entry.item->Design();
        // Name and index must both match; -1 is the default index, so asking for an element of a
        // control array needs its number.
        if (design.index == index && SameName(design.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

// A missing control is treated in three ways: Lookup returns null, this throws a PlatformError,
// and Reachable throws a ScriptError, which Dispatch does not hold back.
const HeadlessForm::Entry& HeadlessForm::Require(const std::string& name, int index) const {
    const Entry* entry = EntryOf(name, index);
    if (entry == nullptr) {
        throw PlatformError(ErrorKind::NotFound,
                            "Control not found: " + ControlName(name.c_str(), index));
    }
    return *entry;
}

// The form keeps ownership. The table is filled once, in the constructor, so the pointer holds as
// long as the form does.
Control* HeadlessForm::Lookup(const std::string& name, int index) {
    const Entry* entry = EntryOf(name, index);
    return entry == nullptr ? nullptr : entry->control.get();
}

// Counts every index under the name, so a control array gives its number of elements and an
// unknown name gives 0.
int HeadlessForm::Count(const std::string& name) const {
    int count = 0;
    for (const Entry& entry : controls_) {
        if (SameName(entry.item->Design().name, name)) ++count;
    }
    return count;
}

void HeadlessForm::SetCurrentPosition(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

void HeadlessForm::Print(const std::string& text) {
    // Font and colour are copied into the record, so later SetFont or SetForeColour calls leave
    // earlier text as it was printed.
    printed_.push_back(PrintedText{currentX_, currentY_, text, font_, foreColour_});
    // Print ends its line: the next one starts at the left edge below.
    currentX_ = 0;
    currentY_ += TextHeightTwips(font_);
}

// Climbs from container to container until one has no container of its own. A single hidden one on
// the way hides the control although its own flag stays set, and a container that cannot be found
// counts as hidden.
bool HeadlessForm::Shown(const ControlSpec& design) const {
    if (!visible_ || !design.visible) return false;
    if (*design.container == '\0') return true;
    const Entry* container = EntryOf(design.container, design.containerIndex);
    return container != nullptr && Shown(container->item->Design());
}

Control& HeadlessForm::Reachable(const std::string& name, int index) {
    const Entry* entry = EntryOf(name, index);
    if (entry == nullptr) throw ScriptError("no control " + ControlName(name.c_str(), index));
    // This is the control's current state, not the form's table: SetVisible writes to the same
    // copy, so a control hidden by a handler is out of reach from then on.
    const ControlSpec& design = entry->item->Design();
    if (!Shown(design) || !entry->control->Enabled()) {
        throw ScriptError(ControlName(name.c_str(), index) + " is hidden or disabled");
    }
    return *entry->control;
}

void HeadlessForm::UserClick(const std::string& name, int index) {
    Control& control = Reachable(name, index);
    if (auto* box = dynamic_cast<HeadlessCheckBox*>(&control)) {
        // A check box has a state to change, so the click goes through Toggle; a button has none
        // and only raises its event.
        box->Toggle();
    } else if (dynamic_cast<HeadlessButton*>(&control) != nullptr) {
        RaiseClick(name, index);
    } else {
        throw ScriptError(ControlName(name.c_str(), index) + " is no button or check box");
    }
}

void HeadlessForm::UserOpenFolder(const std::string& dirList, int index,
                                  const std::string& folderPath) {
    auto* list = dynamic_cast<HeadlessDirList*>(&Reachable(dirList, index));
    if (list == nullptr)
        throw ScriptError(ControlName(dirList.c_str(), index) + " is no directory list");
    // The user can open only what the list shows. Entries returns its own vector, so SetPath may
    // change the list during the loop, and the path is set in the list's spelling, not the
    // script's.
    for (const std::string& entry : list->Entries()) {
        if (SameName(entry, folderPath)) {
            list->SetPath(entry);
            return;
        }
    }
    throw ScriptError(folderPath + " is not shown in " + ControlName(dirList.c_str(), index));
}

void HeadlessForm::UserSelectDrive(const std::string& driveList, int index,
                                   const std::string& drive) {
    auto* list = dynamic_cast<HeadlessDriveList*>(&Reachable(driveList, index));
    if (list == nullptr)
        throw ScriptError(ControlName(driveList.c_str(), index) + " is no drive list");
    // No comparison with the offered drives here: SetDrive itself rejects an unknown one.
    list->SetDrive(drive);
}

void HeadlessForm::UserType(const std::string& textBox, int index, const std::string& text) {
    auto* box = dynamic_cast<HeadlessTextBox*>(&Reachable(textBox, index));
    if (box == nullptr) throw ScriptError(ControlName(textBox.c_str(), index) + " is no text box");
    // Reachable tests only for hidden and disabled controls, so a read-only box has to be refused
    // here.
    if (box->Design().readOnly)
        throw ScriptError(ControlName(textBox.c_str(), index) + " is read-only");
    box->Type(text);
}

void HeadlessForm::UserClose() {
    bool cancel = false;
    // cancel starts as false and is filled by reference: without an unload handler, or when the
    // handler fails before setting it, the form closes.
    Dispatch([this, &cancel] {
        if (events_.unload) events_.unload(cancel);
    });
    if (cancel) return;
    visible_ = false;
    closed_ = true;
}

std::vector<ControlView> HeadlessForm::Screen() const {
    std::vector<ControlView> views;
    for (const Entry& entry : controls_) views.push_back(entry.item->View());
    return views;
}

ControlView HeadlessForm::View(const std::string& name, int index) const {
    return Require(name, index).item->View();
}

void HeadlessForm::RaiseClick(const std::string& name, int index) {
    // Capturing the name by reference is fine because Dispatch runs the handler before it returns.
    Dispatch([this, &name, index] {
        if (events_.click) events_.click(name, index);
    });
}

void HeadlessForm::RaiseChange(const std::string& name, int index) {
    Dispatch([this, &name, index] {
        if (events_.change) events_.change(name, index);
    });
}

void HeadlessForm::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramEnded&) {
        // These two clauses must stand before the std::exception one, which would otherwise catch
        // a ScriptError, a std::logic_error, and turn it into a message box.
        throw;
    } catch (const ScriptError&) {
        throw;
    } catch (const std::exception& error) {
        ShowError(error.what());
    } catch (...) {
        ShowError("unknown error escaped an event handler");
    }
}

void HeadlessForm::ShowError(const std::string& text) {
    // Recorded first, so the error is in CaughtErrors even when the box fails. Only a
    // PlatformError from the box is swallowed; anything else travels on to the caller.
    toolkit_.RecordCaught(text);
    // A box that cannot be shown leaves nothing more to tell, as on Windows.
    try {
        toolkit_.Dialogs().MsgBox(text, kMbOk + kMbCritical, events_.errorTitle);
    } catch (const PlatformError&) {
    }
}

}  // namespace platform::sim
