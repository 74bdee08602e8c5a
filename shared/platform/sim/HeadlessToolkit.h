// A toolkit without windows: forms and controls kept as state, events raised
// as on Windows, surfaces in SimGdi, and a queue of user actions that stands
// in for the person at the keyboard while a form is shown modally.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Toolkit.h"

namespace platform::sim {

class SimDialogs;
class SimFileSystem;
class SimGdi;
class HeadlessForm;

// A test script that cannot go on: no action left while a form waits for the
// user, or an action on a control the user could not reach. Unlike program
// errors the event dispatch lets it through, so it reaches the test.
struct ScriptError : std::logic_error {
    using std::logic_error::logic_error;
};

class HeadlessToolkit : public Toolkit {
  public:
    using UserAction = std::function<void(HeadlessForm&)>;

    HeadlessToolkit(SimFileSystem& files, SimGdi& gdi, SimDialogs& dialogs);
    ~HeadlessToolkit() override;

    std::unique_ptr<Form> CreateForm(const FormSpec& design) override;
    int ScreenWidthTwips() const override;
    int ScreenHeightTwips() const override;
    double TwipsPerPixelX() const override { return kTwipsPerPixel; }
    double TwipsPerPixelY() const override { return kTwipsPerPixel; }

    // Default 1024 x 768.
    void SetScreenSize(int widthPixels, int heightPixels);
    // A picture that picture boxes and images load by resource name.
    void AddPicture(const std::string& resource, int width, int height,
                    std::vector<std::uint32_t> pixels);

    // Actions run in order, each on the innermost modal form once it has
    // loaded and waits for the user.
    void QueueUserAction(UserAction action);
    bool HasUserAction() const { return !actions_.empty(); }
    UserAction NextUserAction();

    // The innermost form shown modally, or null.
    HeadlessForm* ActiveForm() const;
    // Every form alive, in creation order.
    const std::vector<HeadlessForm*>& Forms() const { return forms_; }
    // What handlers let escape and the dispatch caught, oldest first.
    const std::vector<std::string>& CaughtErrors() const { return caught_; }
    // Hands them over and forgets them, for a test that expected them.
    std::vector<std::string> TakeCaughtErrors() { return std::exchange(caught_, {}); }

    // For the forms and controls.
    static constexpr int kTwipsPerPixel = 15;
    SimFileSystem& Files() { return files_; }
    SimGdi& Gdi() { return gdi_; }
    SimDialogs& Dialogs() { return dialogs_; }
    struct Picture {
        // An icon's see-through pixel; no colour (0x00BBGGRR) sets the top byte.
        static constexpr std::uint32_t kTransparent = 0xFF000000;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;  // rows top to bottom
    };
    const Picture* FindPicture(const std::string& resource) const;
    void Register(HeadlessForm* form);
    void Unregister(HeadlessForm* form);
    void PushModal(HeadlessForm* form);
    void PopModal(HeadlessForm* form);
    void RecordCaught(const std::string& what);

  private:
    SimFileSystem& files_;
    SimGdi& gdi_;
    SimDialogs& dialogs_;
    int screenWidth_ = 1024;
    int screenHeight_ = 768;
    std::vector<std::pair<std::string, Picture>> pictures_;
    std::deque<UserAction> actions_;
    std::vector<HeadlessForm*> forms_;
    std::vector<HeadlessForm*> modal_;
    std::vector<std::string> caught_;
    WindowHandle nextHandle_ = 0x10000;
};

}  // namespace platform::sim
