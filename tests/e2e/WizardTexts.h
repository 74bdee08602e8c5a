// The setup program's window titles and the texts that tell its pages apart,
// as the end-to-end tests and the benchmark's driver look for them.
#pragma once

inline constexpr const char* kWizard = "Strumbolt 3.6 Installation";
inline constexpr const char* kSetupTitle = "Strumbolt 3.6 Setup";
inline constexpr const char* kConfirmation = "Confirmation Required";
inline constexpr const char* kCancelQuestion = "Are you sure you want to cancel setup?";
// A text that only page 0 to 4 shows.
inline constexpr const char* kPageMarks[] = {
    "Thank you for downloading Strumbolt 3.6.",
    "By installing this program, you agree to the terms and conditions below.",
    "Double click a folder to install the program into.",
    "Strumbolt is now being installed. Please wait.",
    "Would you like to launch it now?",
};
// The completion page after an install with nothing failed.
inline constexpr const char* kSuccess =
    "Strumbolt has been successfully installed. Would you like to launch it now?";
// The options page's check boxes, in their order on the page.
inline constexpr const char* kOptions[] = {
    "Install Sample Tablature / Drum Beats / MIDI Files",
    "Install Shortcuts (Desktop and Start Menu)",
    "Create Association (for double-click opening of files)",
    "Register Dependencies",
};
