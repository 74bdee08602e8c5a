// The form-based GUI toolkit: forms made from a FormSpec, their events and
// controls, drawing text on a form's surface, and the screen's size.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Controls.h"
#include "FormSpec.h"
#include "Handles.h"

namespace platform {

// Handlers a form's code installs. Each receives the control's name and its
// index in its array (-1 when it is no array member). An error a handler lets
// escape ends that handler only: the toolkit shows its text in a message box
// titled `errorTitle` and the form goes on; no exception leaves the dispatch.
struct FormEvents {
    // The program's own title for its error boxes, a constant of the program;
    // the toolkit holds none.
    const char* errorTitle = "";
    std::function<void()> load;
    // Any request to close the window; setting `cancel` keeps it open.
    std::function<void(bool& cancel)> unload;
    std::function<void(const std::string& name, int index)> click;
    std::function<void(const std::string& name, int index)> change;
};

class Form {
  public:
    virtual ~Form() = default;

    virtual void SetEvents(FormEvents events) = 0;
    virtual WindowHandle Handle() = 0;
    // Raises load, then shows the form modally (owner may be null); returns
    // when the form has been closed or hidden. Load runs before the form is
    // visible; hiding the form in load does not stop the show. Throws
    // PlatformError (Invalid) while the form is already shown modally.
    virtual void ShowModal(Form* owner) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;  // twips, outer size

    // A control by name and array index, or null when there is none.
    virtual Control* Lookup(const std::string& name, int index = -1) = 0;
    // The same, throwing PlatformError (NotFound) when there is none.
    Control& Find(const std::string& name, int index = -1);
    // The number of members of a control array.
    virtual int Count(const std::string& name) const = 0;
    template <class T>
    T& Get(const std::string& name, int index = -1) {
        return dynamic_cast<T&>(Find(name, index));
    }

    // The form's own drawing surface: persistent when auto-redraw is on.
    virtual void SetAutoRedraw(bool on) = 0;
    virtual DeviceContext Hdc() = 0;
    virtual void Refresh() = 0;
    // For a run that holds the thread: paints what changed on the thread's
    // windows unless that was done less than a frame (50 ms) ago, so that
    // the display stays about one frame behind without a paint per change.
    virtual void RefreshWhenDue() = 0;
    // Prints text at the current position (twips) with a transparent background.
    virtual void SetCurrentPosition(int x, int y) = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual void SetForeColour(Colour colour) = 0;
    virtual void Print(const std::string& text) = 0;
};

// How messages name a control: name, or name(index) for an array member.
std::string ControlName(const char* name, int index);

class Toolkit {
  public:
    virtual ~Toolkit() = default;
    virtual std::unique_ptr<Form> CreateForm(const FormSpec& design) = 0;
    // The screen's size in pixels converted once, rounded to whole twips.
    virtual int ScreenWidthTwips() const = 0;
    virtual int ScreenHeightTwips() const = 0;
    // 1440 / DPI as it is, not rounded: 15 at 96 DPI, 13.09... at 110 DPI.
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
};

}  // namespace platform
