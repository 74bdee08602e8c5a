// Typed references to a form's controls, taken once when the form is made: a
// name missing from the form's table, or of another kind there, fails at that
// moment with its name rather than later inside a handler.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "Toolkit.h"

namespace platform {

// What a kind of control is called in the message that says it is missing.
template <class T>
constexpr const char* kKindName = "control";
template <>
constexpr const char* kKindName<Label> = "label";
template <>
constexpr const char* kKindName<CommandButton> = "command button";
template <>
constexpr const char* kKindName<CheckBox> = "check box";
template <>
constexpr const char* kKindName<PictureBox> = "picture box";
template <>
constexpr const char* kKindName<DriveList> = "drive list";
template <>
constexpr const char* kKindName<DirList> = "directory list";
template <>
constexpr const char* kKindName<TextBox> = "text box";
template <>
constexpr const char* kKindName<Shape> = "shape";
template <>
constexpr const char* kKindName<Image> = "image";

// The control name(index), or null when the form has none; out of line, so
// that no attachment builds its own string for the lookup.
Control* LookupAttachable(Form& form, const char* name, int index);
// Throws PlatformError (NotFound): the form has no `kind` name(index).
[[noreturn]] void ThrowNotAttachable(const char* kind, const char* name, int index);

// The control name(index) as a T; throws PlatformError (NotFound) naming it and
// the kind wanted when the form has no such control, or one of another kind.
template <class T>
T& Attach(Form& form, const char* name, int index = -1) {
    T* control = dynamic_cast<T*>(LookupAttachable(form, name, index));
    if (control == nullptr) ThrowNotAttachable(kKindName<T>, name, index);
    return *control;
}

// Members of a control array, indexed as the form's code indexes them. Only
// the members attached may be indexed.
template <class T, std::size_t N>
class ControlArray {
  public:
    // Attaches members 0 to N - 1.
    ControlArray(Form& form, const char* name) {
        for (std::size_t index = 0; index < N; ++index)
            members_[index] = &Attach<T>(form, name, static_cast<int>(index));
    }
    // Attaches the members listed, each below N.
    ControlArray(Form& form, const char* name, std::initializer_list<int> indexes) {
        for (const int index : indexes) members_[index] = &Attach<T>(form, name, index);
    }

    T& operator[](int index) const { return *members_[index]; }
    static constexpr int Size() { return static_cast<int>(N); }

  private:
    std::array<T*, N> members_{};
};

}  // namespace platform
