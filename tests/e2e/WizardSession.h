// The setup wizard started from the assembled package in a Wine prefix and
// driven as a user would: its windows' texts, buttons, check boxes and lists
// through the UI driver.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "WineHarness.h"
#include "WizardTexts.h"

// The runtime components a system install puts into the system folder.
inline constexpr const char* kComponents[] = {"midifl32.ocx", "msvbvm60.dll", "Tabctl32.ocx",
                                              "comdlg32.ocx", "Mscomctl.ocx", "richtx32.ocx"};
// Where a user keeps what they downloaded.
inline constexpr const char* kDownloadedPackage = "C:\\Downloads\\Strumbolt 3.6";

// The Program Files folder a program of the build under test reads from the
// registry: 32-bit programs see the folder for 32-bit programs.
std::string ProgramFilesFolder();
bool Contains(const std::string& text, const std::string& part);
// The file of a host folder that Windows would find by that name, in any
// case; folder/name when there is none.
std::string FileInAnyCase(const std::string& folder, const std::string& name);
// Whether `holds` becomes true within 20 seconds: the program acts on what
// the driver posted in its own time.
bool Eventually(const std::function<bool()>& holds);

class WizardSession {
  public:
    // Copies the package into the prefix, unless already there, and starts
    // the wizard in the package folder, as opening it from there does.
    explicit WizardSession(WinePrefix& wine);

    // Texts of the visible labels of a window (the wizard by default).
    std::string Text(const std::string& title = kWizard) const;
    // Waits until the wizard shows page 0 to 4, by a text only that page has.
    bool ShowsPage(int page) const;
    // A UI driver command on the wizard, such as {"click", "Next >"}; its
    // exit code, and its output in `output` when given.
    int Do(const std::string& command, const std::string& argument = "",
           std::string* output = nullptr) const;
    // Whether the command's output becomes `expected`.
    bool Shows(const std::string& command, const std::string& argument,
               const std::string& expected) const;
    // The same on another window, such as a message box.
    int DoOn(const std::string& title, const std::string& command, const std::string& argument = "",
             std::string* output = nullptr) const;
    // Saves a screenshot named "wizard-<name>".
    void Capture(const std::string& name) const;
    // Waits for the wizard's process to end; its exit code, -1 if it did not.
    int Ended(int timeoutSeconds = 30);
    // Holds the wizard's process still where it is, so that the state it has
    // reached can be checked before Kill() ends it.
    void Stop() const;
    // Ends the wizard's process at once, as a crash or a power cut would: no
    // code of the program or of Wine runs after it.
    void Kill();

  private:
    WinePrefix& wine_;
    pid_t process_ = -1;
};
