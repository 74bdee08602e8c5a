// A simulated machine set up for the install run: a package folder with every
// payload file, a system folder with original components, and a toolkit that
// records each status the Installing page shows.
#pragma once

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CaughtHandlerErrors.h"
#include "PackageLayout.h"
#include "PackageTable.h"
#include "frmMain.h"
#include "platform/FileSystem.h"
#include "platform/sim/HeadlessControls.h"
#include "platform/sim/SimMachine.h"

namespace installtest {

constexpr const char* kPackage = "C:\\pkg";
constexpr const char* kChosen = "C:\\Program Files";
constexpr const char* kInstallDir = "C:\\Program Files\\Strumbolt 3.6";
constexpr const char* kSystem = platform::sim::SimMachine::kSystemFolder;
// The installation folder with its separator, for joining names to it.
inline const std::string kInstalled = std::string(kInstallDir) + "\\";
inline const std::string kBackup = std::string(kInstallDir) + "\\Backed up System Files";

// One status as the user saw it: the step read back from the fill's width.
struct Status {
    int step;
    std::string text;
    bool repainted = false;  // painted at once
    bool paintedWhenDue = false;

    bool operator==(const Status& other) const { return step == other.step && text == other.text; }
};

struct Recorder {
    std::vector<Status> statuses;
};

// Forwards to a control and reports caption changes and repaints of lblStatus.
class RecordingLabel : public platform::Label {
  public:
    RecordingLabel(platform::Label& inner, platform::Form& form, Recorder& recorder)
        : inner_(inner), form_(form), recorder_(recorder) {}
    int Left() const override { return inner_.Left(); }
    int Top() const override { return inner_.Top(); }
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    void SetTop(int twips) override { inner_.SetTop(twips); }
    void SetWidth(int twips) override { inner_.SetWidth(twips); }
    bool Visible() const override { return inner_.Visible(); }
    void SetVisible(bool visible) override { inner_.SetVisible(visible); }
    bool Enabled() const override { return inner_.Enabled(); }
    void SetEnabled(bool enabled) override { inner_.SetEnabled(enabled); }
    void Refresh() override {
        inner_.Refresh();
        if (!recorder_.statuses.empty()) recorder_.statuses.back().repainted = true;
    }
    std::string Caption() const override { return inner_.Caption(); }
    void SetCaption(const std::string& caption) override {
        inner_.SetCaption(caption);
        const double frame = form_.Find("Shape2").Width();
        const double fill = form_.Find("Shape3").Width();
        recorder_.statuses.push_back({static_cast<int>(std::lround(fill * 85 / frame)), caption});
    }
    bool Bold() const override { return inner_.Bold(); }
    void SetBold(bool bold) override { inner_.SetBold(bold); }

  private:
    platform::Label& inner_;
    platform::Form& form_;
    Recorder& recorder_;
};

class RecordingForm : public platform::Form {
  public:
    RecordingForm(std::unique_ptr<platform::Form> inner, Recorder& recorder)
        : inner_(std::move(inner)),
          recorder_(recorder),
          status_(inner_->Get<platform::Label>("lblStatus"), *inner_, recorder) {}
    void SetEvents(platform::FormEvents events) override { inner_->SetEvents(std::move(events)); }
    platform::WindowHandle Handle() override { return inner_->Handle(); }
    void ShowModal(Form* owner) override { inner_->ShowModal(owner); }
    bool Visible() const override { return inner_->Visible(); }
    void SetVisible(bool visible) override { inner_->SetVisible(visible); }
    void SetBounds(int left, int top, int width, int height) override {
        inner_->SetBounds(left, top, width, height);
    }
    platform::Control* Lookup(const std::string& name, int index = -1) override {
        if (name == "lblStatus") return &status_;
        return inner_->Lookup(name, index);
    }
    int Count(const std::string& name) const override { return inner_->Count(name); }
    void SetAutoRedraw(bool on) override { inner_->SetAutoRedraw(on); }
    platform::DeviceContext Hdc() override { return inner_->Hdc(); }
    void Refresh() override { inner_->Refresh(); }
    void RefreshWhenDue() override {
        inner_->RefreshWhenDue();
        if (!recorder_.statuses.empty()) recorder_.statuses.back().paintedWhenDue = true;
    }
    void SetCurrentPosition(int x, int y) override { inner_->SetCurrentPosition(x, y); }
    void SetFont(const platform::Font& font) override { inner_->SetFont(font); }
    void SetForeColour(platform::Colour colour) override { inner_->SetForeColour(colour); }
    void Print(const std::string& text) override { inner_->Print(text); }

  private:
    std::unique_ptr<platform::Form> inner_;
    Recorder& recorder_;
    RecordingLabel status_;
};

class RecordingToolkit : public platform::Toolkit {
  public:
    RecordingToolkit(platform::Toolkit& inner, Recorder& recorder)
        : inner_(inner), recorder_(recorder) {}
    std::unique_ptr<platform::Form> CreateForm(const platform::FormSpec& design) override {
        return std::make_unique<RecordingForm>(inner_.CreateForm(design), recorder_);
    }
    int ScreenWidthTwips() const override { return inner_.ScreenWidthTwips(); }
    int ScreenHeightTwips() const override { return inner_.ScreenHeightTwips(); }
    double TwipsPerPixelX() const override { return inner_.TwipsPerPixelX(); }
    double TwipsPerPixelY() const override { return inner_.TwipsPerPixelY(); }

  private:
    platform::Toolkit& inner_;
    Recorder& recorder_;
};

// What a package file holds: its own name, so every copy can be traced to its source.
inline std::string PackageBytes(const std::string& name) {
    return "package:" + name;
}
inline std::string OriginalBytes(const std::string& name) {
    return "original:" + name;
}

// The failures one a line, for assertion messages.
inline std::string Describe(const InstallFailures& failures) {
    std::string text;
    for (const auto& failure : failures) text += failure.item + ": " + failure.reason + "\n";
    return text;
}

// A package folder with every payload file as the setup program's own
// folder, and the original components in the system folder.
inline void LayOutPackage(platform::sim::SimMachine& sim) {
    auto& files = sim.Files();
    files.MakeFolders(std::string(kPackage) + "\\include");
    files.SetOwnFolder(kPackage);
    for (const auto& component : layout::kComponents) {
        files.WriteFile(std::string(kPackage) + "\\" + component.source,
                        PackageBytes(component.source));
        files.WriteFile(std::string(kSystem) + "\\" + component.source,
                        OriginalBytes(component.source));
    }
    std::vector<std::string> include = {layout::kUninstaller, "sb3.languagedata",
                                        "sb3.websitelinks", layout::kProgram};
    include.insert(include.end(), layout::kLessons.begin(), layout::kLessons.end());
    include.insert(include.end(), layout::kSamples.begin(), layout::kSamples.end());
    for (const auto& beat : layout::kBeats) include.push_back(beat.source);
    for (const auto& name : include)
        files.WriteFile(std::string(kPackage) + "\\include\\" + name, PackageBytes(name));
}

// The digests of every file of the package folder as it is now, as a setup
// program built with that package carries them.
inline void DigestPackage(platform::sim::SimFileSystem& files, PackageTable& table,
                          const std::string& folder = kPackage, const std::string& prefix = "") {
    for (const auto& name : files.ListFolder(folder)) {
        const std::string path = folder + "\\" + name;
        if (files.Inspect(path).isFolder)
            DigestPackage(files, table, path, prefix + name + "\\");
        else
            table.Add(prefix + name, files.ReadFile(path));
    }
}

// Option bits: 1 samples, 2 shortcuts, 4 association, 8 system install.
enum Option { kSamples = 1, kShortcuts = 2, kAssociation = 4, kSystemInstall = 8 };
constexpr int kAllOptions = kSamples | kShortcuts | kAssociation | kSystemInstall;

class InstallBench {
  public:
    InstallBench()
        : toolkit_(sim.Toolkit(), recorder), machine_{sim.Files(), sim.Dialogs(),    sim.Registry(),
                                                      sim.Shell(), sim.ScriptHost(), sim.Program(),
                                                      sim.Gdi(),   toolkit_} {
        LayOutPackage(sim);
        DigestPackage(sim.Files(), package);
        form = std::make_unique<frmMain>(machine_, package.Check());
    }
    ~InstallBench() { EXPECT_TRUE(NoHandlerErrorCaught(sim.Toolkit().CaughtErrors())); }

    // Sets the chosen folder and the options as the options page would, then runs.
    // The system install is ticked as a user does, answering the prompt with
    // the real system folder; `systemFolder` then stands for what the run
    // finds, which may no longer be that folder. The boxes the run shows are
    // answered OK, the failure report's too when there is one.
    void Run(int options, const std::string& chosen = kChosen,
             const std::string& systemFolder = kSystem) {
        auto& f = form->Form();
        f.Get<platform::DirList>("Dir2").SetPath(chosen);
        for (int i = 0; i < 3; ++i)
            f.Get<platform::CheckBox>("chkOption", i).SetValue((options >> i) & 1);
        auto& system = f.Get<platform::CheckBox>("chkOption", 3);
        if (options & kSystemInstall) {
            sim.Dialogs().AnswerInputBox(kSystem);
            system.SetValue(1);
            form->SystemFolder = systemFolder;
            sim.Dialogs().AnswerMsgBox(platform::kIdOk);
        } else {
            system.SetValue(0);
        }
        sim.Dialogs().AnswerMsgBox(platform::kIdOk);
        recorder.statuses.clear();
        sim.GetFaults().ClearLog();
        form->RunInstall();
        sim.Dialogs().ForgetAnswers();
    }

    // The message boxes shown with a title.
    std::vector<platform::sim::ShownBox> Boxes(const std::string& title) {
        std::vector<platform::sim::ShownBox> found;
        for (const auto& box : sim.Dialogs().MessageBoxes())
            if (box.title == title) found.push_back(box);
        return found;
    }

    // Makes reading what the control holds fail from now on.
    void MakeUnreadable(const std::string& name, int index = -1) {
        dynamic_cast<platform::sim::HeadlessItem&>(form->Form().Find(name, index))
            .SetUnreadable(true);
    }

    bool ReachedCompletionPage() {
        auto& f = form->Form();
        return f.Get<platform::PictureBox>("picInstall", 4).Visible() &&
               !f.Get<platform::PictureBox>("picInstall", 3).Visible() &&
               f.Get<platform::CommandButton>("cmdNext", 3).Enabled();
    }

    // A new setup program on the same machine, as a user starts it again after
    // the last one was killed.
    void Restart() {
        sim.Dialogs().ForgetAnswers();
        form = std::make_unique<frmMain>(machine_, package.Check());
    }

    // A setup program built with the package as it is now, started anew.
    void RebuildWithPackage() {
        package.Clear();
        DigestPackage(sim.Files(), package);
        Restart();
    }

    std::string Read(const std::string& path) { return sim.Files().ReadFile(path); }
    bool Exists(const std::string& path) { return sim.Files().Inspect(path).exists; }

    // Every file below a folder, as paths relative to it, with the case on disk.
    std::set<std::string> FilesBelow(const std::string& folder) {
        std::set<std::string> found;
        const auto root = sim.Files().HostPath(folder);
        if (!std::filesystem::exists(root)) return found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::string relative = std::filesystem::relative(entry.path(), root).string();
            for (char& c : relative)
                if (c == '/') c = '\\';
            found.insert(relative);
        }
        return found;
    }

    // Every file below a folder with the bytes it holds.
    std::map<std::string, std::string> LayoutBelow(const std::string& folder) {
        std::map<std::string, std::string> layout;
        for (const auto& file : FilesBelow(folder)) layout[file] = Read(folder + "\\" + file);
        return layout;
    }

    // Files anywhere on drive C: named as a copy's temporary is named, with
    // their paths below it.
    std::set<std::string> Temporaries() {
        std::set<std::string> found;
        for (const auto& file : FilesBelow("C:\\")) {
            const std::string name = file.substr(file.find_last_of('\\') + 1);
            const std::string target = name.size() > 5 ? name.substr(1, name.size() - 5) : "";
            if (!target.empty() && platform::CopyTemporaryFor(target) == name) found.insert(file);
        }
        return found;
    }

    platform::sim::SimMachine sim;
    Recorder recorder;
    // What the setup program under test was built with: the package as laid out.
    PackageTable package;

  private:
    RecordingToolkit toolkit_;
    platform::Machine machine_;

  public:
    std::unique_ptr<frmMain> form;
};

}  // namespace installtest
