// The headless toolkit: screen, pictures, the user-action queue and the forms alive.
#include "HeadlessToolkit.h"

#include <algorithm>

#include "HeadlessForm.h"
#include "SimGdi.h"

namespace platform::sim {

// Only references are kept, so the three objects must outlive the toolkit.
HeadlessToolkit::HeadlessToolkit(SimFileSystem& files, SimGdi& gdi, SimDialogs& dialogs)
    : files_(files), gdi_(gdi), dialogs_(dialogs) {}

HeadlessToolkit::~HeadlessToolkit() = default;

std::unique_ptr<Form> HeadlessToolkit::CreateForm(const FormSpec& design) {
    // The caller owns the form; the toolkit knows it by the pointer its constructor registers.
    // Handles count up from 0x10000 and are not reused.
    return std::make_unique<HeadlessForm>(*this, design, nextHandle_++);
}

int HeadlessToolkit::ScreenWidthTwips() const {
    return screenWidth_ * kTwipsPerPixel;
}

int HeadlessToolkit::ScreenHeightTwips() const {
    return screenHeight_ * kTwipsPerPixel;
}

// Affects forms created afterwards: centring is worked out once, in the form's constructor.
void HeadlessToolkit::SetScreenSize(int widthPixels, int heightPixels) {
    screenWidth_ = widthPixels;
    screenHeight_ = heightPixels;
}

void HeadlessToolkit::AddPicture(const std::string& resource, int width, int height,
                                 std::vector<std::uint32_t> pixels) {
    pictures_.emplace_back(resource, Picture{width, height, std::move(pixels)});
}

const HeadlessToolkit::Picture* HeadlessToolkit::FindPicture(const std::string& resource) const {
    // Searched from the newest back, so a picture added again under the same name replaces the
    // earlier one in effect. The pointer may dangle after the next AddPicture, which can move the
    // vector's contents.
    for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it) {
        if (it->first == resource) return &it->second;
    }
    return nullptr;
}

void HeadlessToolkit::QueueUserAction(UserAction action) {
    actions_.push_back(std::move(action));
}

HeadlessToolkit::UserAction HeadlessToolkit::NextUserAction() {
    // The queue must not be empty; callers ask HasUserAction first.
    UserAction action = std::move(actions_.front());
    actions_.pop_front();
    return action;
}

HeadlessForm* HeadlessToolkit::ActiveForm() const {
    return modal_.empty() ? nullptr : modal_.back();
}

void HeadlessToolkit::Register(HeadlessForm* form) {
    forms_.push_back(form);
}

// Clears the form from both lists, so neither Forms nor ActiveForm can return a destroyed form.
void HeadlessToolkit::Unregister(HeadlessForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    modal_.erase(std::remove(modal_.begin(), modal_.end(), form), modal_.end());
}

void HeadlessToolkit::PushModal(HeadlessForm* form) {
    modal_.push_back(form);
}

void HeadlessToolkit::PopModal(HeadlessForm* form) {
    // Removes this very form wherever it stands, and does nothing if it is already gone.
    modal_.erase(std::remove(modal_.begin(), modal_.end(), form), modal_.end());
}

void HeadlessToolkit::RecordCaught(const std::string& what) {
    caught_.push_back(what);
}

}  // namespace platform::sim
