// The controls a form holds. Places are twips relative to the container.
// Setters that the control rejects throw PlatformError.
#pragma once

#include <string>

#include "Handles.h"

namespace platform {

class Control {
  public:
    virtual ~Control() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetTop(int twips) = 0;
    virtual void SetWidth(int twips) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Paints pending changes now, so a long run on the GUI thread shows progress.
    virtual void Refresh() = 0;
};

class Label : public Control {
  public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool Bold() const = 0;
    virtual void SetBold(bool bold) = 0;
};

class CommandButton : public Control {
  public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

// Value 0 is clear, 1 checked, 2 grayed. Setting a different value raises the
// form's click event for this box, as a click by the user does; setting the
// same value raises nothing. A click by the user clears a checked box and
// checks a clear or grayed one.
class CheckBox : public Control {
  public:
    virtual int Value() const = 0;
    // Throws (Invalid) on a value other than 0, 1 or 2.
    virtual void SetValue(int value) = 0;
};

// A page container; with a persistent surface it also has a device context.
class PictureBox : public Control {
  public:
    virtual void SetAutoRedraw(bool on) = 0;
    virtual DeviceContext Hdc() = 0;
};

class DriveList : public Control {
  public:
    // The selected drive, "c:" style. Selecting one raises the form's change event.
    virtual std::string Drive() const = 0;
    virtual void SetDrive(const std::string& drive) = 0;
};

// Path is the folder last opened (by double click or by the program); merely
// highlighting an entry does not change it.
class DirList : public Control {
  public:
    virtual std::string Path() const = 0;
    // Throws when the folder does not exist or its drive is not ready.
    virtual void SetPath(const std::string& path) = 0;
};

class TextBox : public Control {
  public:
    virtual std::string Text() const = 0;
    // Setting the text leaves an empty selection at its start.
    virtual void SetText(const std::string& text) = 0;
    virtual int SelStart() const = 0;
    // Throws (Invalid) on a negative start; a start past the end moves to the end.
    // Leaves an empty selection there, as a click at that place would.
    virtual void SetSelStart(int start) = 0;
    virtual int SelLength() const = 0;
    // Throws (Invalid) on a negative length; clipped to the text's end.
    virtual void SetSelLength(int length) = 0;
    virtual std::string SelText() const = 0;
};

class Shape : public Control {};

class Image : public Control {};

}  // namespace platform
