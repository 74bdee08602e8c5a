// The simulated "WScript.Shell" and its shortcut objects. A saved shortcut is
// a small text file holding its properties, one "name=value" line each.
#include "SimScriptHost.h"

#include <sstream>
#include <utility>

#include "CaseInsensitive.h"

namespace platform::sim {
namespace {

// Makes shell and shortcut objects that act on the host's simulated file system, and reads saved
// shortcuts back. CreateObject gives a shell, whose CreateShortcut gives a shortcut that gathers
// its properties in memory; no file is written until Save. ShortcutAt parses the same text, so the
// header and the property names must stay equal in both places. Both object classes hold a
// reference to the host and change its live count when built and destroyed, so the host must
// outlive them.
constexpr const char* kHeader = "[SimShortcut]";

class SimWshShortcut : public WshShortcut {
  public:
    SimWshShortcut(SimScriptHost& host, std::string path) : host_(host), path_(std::move(path)) {
        host_.ObjectCreated();
    }
    ~SimWshShortcut() override { host_.ObjectReleased(); }

    void SetDescription(const std::string& value) override {
        // As in the other setters, the fault check comes before the assignment, so a call that
        // throws leaves the property as it was.
        Set("SetDescription", value);
        saved_.description = value;
    }
    void SetIconLocation(const std::string& value) override {
        Set("SetIconLocation", value);
        saved_.iconLocation = value;
    }
    void SetTargetPath(const std::string& value) override {
        Set("SetTargetPath", value);
        saved_.targetPath = value;
    }
    void SetWindowStyle(std::int16_t value) override {
        // The fault check takes text, so a style of 7 is passed to it as "7".
        Set("SetWindowStyle", std::to_string(value));
        saved_.windowStyle = value;
    }
    void SetWorkingDirectory(const std::string& value) override {
        Set("SetWorkingDirectory", value);
        saved_.workingDirectory = value;
    }

    void Save() override {
        // Checked before the write, so a fault here leaves the file as it was.
        host_.GetFaults().ThrowIfFailing("Save", path_);
        std::ostringstream text;
        text << kHeader << "\nDescription=" << saved_.description
             << "\nIconLocation=" << saved_.iconLocation << "\nTargetPath=" << saved_.targetPath
             << "\nWindowStyle=" << saved_.windowStyle
             << "\nWorkingDirectory=" << saved_.workingDirectory << "\n";
        try {
            host_.Files().WriteFile(path_, text.str());
        } catch (const PlatformError& error) {
            // On Windows the object reports a failed call, whatever its cause.
            throw PlatformError(ErrorKind::Other, std::string("Save failed: ") + error.what());
        }
    }

  private:
    void Set(const std::string& kind, const std::string& value) {
        host_.GetFaults().ThrowIfFailing(kind, path_, value);
    }

    SimScriptHost& host_;
    std::string path_;
    SavedShortcut saved_;
};

class SimWshShell : public WshShell {
  public:
    explicit SimWshShell(SimScriptHost& host) : host_(host) { host_.ObjectCreated(); }
    ~SimWshShell() override { host_.ObjectReleased(); }

    std::unique_ptr<WshShortcut> CreateShortcut(const std::string& path) override {
        host_.GetFaults().ThrowIfFailing("CreateShortcut", path);
        const std::string lower = Lower(path);
        // Only the test uses the lower-case copy: "C:\A.LNK" is accepted, and the shortcut keeps
        // the path as it was given.
        if (!lower.ends_with(".lnk") && !lower.ends_with(".url")) {
            throw PlatformError(ErrorKind::Other,
                                "The shortcut pathname must end with .lnk or .url: " + path);
        }
        // Nothing is read or written yet. Even when the path already names a saved shortcut, the
        // new object starts from the defaults, so a Save without any setter writes WindowStyle=1
        // and empty texts.
        return std::make_unique<SimWshShortcut>(host_, path);
    }

  private:
    SimScriptHost& host_;
};

}  // namespace

std::unique_ptr<WshShell> SimScriptHost::CreateObject(const std::string& progId) {
    faults_.ThrowIfFailing("CreateObject", progId);
    if (!available_ || !SameName(progId, "WScript.Shell")) {
        throw PlatformError(ErrorKind::Unavailable, "cannot create object " + progId);
    }
    return std::make_unique<SimWshShell>(*this);
}

std::optional<SavedShortcut> SimScriptHost::ShortcutAt(const std::string& path) const {
    std::string bytes;
    try {
        bytes = files_.ReadFile(path);
    } catch (const PlatformError&) {
        // A file that cannot be read counts as no shortcut, whatever the reason.
        return std::nullopt;
    }
    std::istringstream text(bytes);
    std::string line;
    // An empty file fails the getline, and any other file must have the header as its whole first
    // line.
    if (!std::getline(text, line) || line != kHeader) return std::nullopt;
    // A property with no line in the file keeps the default it has here.
    SavedShortcut shortcut;
    while (std::getline(text, line)) {
        // Only the first "=" divides the line, so "Description=a=b" gives the value "a=b".
        const size_t equals = line.find('=');
        // One line without "=", even a blank one, rejects the whole file, while a line with an
        // unknown name is passed over.
        if (equals == std::string::npos) return std::nullopt;
        const std::string name = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        if (name == "Description") {
            shortcut.description = std::move(value);
        } else if (name == "IconLocation") {
            shortcut.iconLocation = std::move(value);
        } else if (name == "TargetPath") {
            shortcut.targetPath = std::move(value);
        } else if (name == "WindowStyle") {
            shortcut.windowStyle = static_cast<std::int16_t>(std::stoi(value));
        } else if (name == "WorkingDirectory") {
            shortcut.workingDirectory = std::move(value);
        }
    }
    return shortcut;
}

}  // namespace platform::sim
