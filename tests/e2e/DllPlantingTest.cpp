// DLLs planted beside the programs and in their working folder are never
// loaded: canary DLLs named like DLLs that Windows loads on demand, and like
// the package's own components, tell on themselves if they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WineHarness.h"

namespace {

namespace fs = std::filesystem;

// Not planted: version.dll and imm32.dll. Wine's own user32 imports or loads
// them while the process starts, before the program's first instruction, from
// wherever a native DLL is preferred; Windows' user32 does neither, and imm32
// is a KnownDLL there. msimg32 is what Wine's common controls delay-load.
const std::vector<std::string> kPlanted = {"uxtheme",  "dwmapi",   "cryptbase", "propsys",
                                           "comctl32", "msvbvm60", "msimg32"};
constexpr const char* kWorkingFolder = "C:\\work";

// Puts a canary under every planted name into a folder of the prefix.
void Plant(const WinePrefix& wine, const std::string& folder) {
    fs::create_directories(wine.HostPath(folder));
    for (const auto& name : kPlanted) {
        fs::copy_file(WindowsBuildDir() + "/tests/e2e/canary.dll",
                      wine.HostPath(folder + "\\" + name + ".dll"),
                      fs::copy_options::overwrite_existing);
    }
}

// The planted DLLs that were loaded: their markers, and Wine's own trace.
std::vector<std::string> Loaded(const WinePrefix& wine, const std::vector<std::string>& folders,
                                const std::string& trace) {
    std::vector<std::string> loaded;
    for (const auto& folder : folders) {
        for (const auto& name : kPlanted) {
            const std::string dll = folder + "\\" + name + ".dll";
            if (fs::exists(wine.HostPath(dll + ".loaded"))) loaded.push_back(dll);
            if (trace.find(dll) != std::string::npos) loaded.push_back(dll + " (trace)");
        }
    }
    return loaded;
}

class DllPlanting : public testing::Test {
  protected:
    void SetUp() override {
        SKIP_UNLESS_BUILD_RUNS();
        wine_ = std::make_unique<WinePrefix>();
        wine_->PreferNativeDlls(kPlanted);
        Plant(*wine_, kWorkingFolder);
    }

    // Runs the setup program from a downloaded package full of canaries, as
    // far as its wizard, and quits. Returns the planted DLLs it loaded.
    std::vector<std::string> RunSetupProgram(const std::string& built) {
        const std::string package = "C:\\Downloads\\pkg";
        fs::create_directories(wine_->HostPath(package));
        fs::copy(PackageDir(), wine_->HostPath(package), fs::copy_options::recursive);
        fs::copy_file(built, wine_->HostPath(package + "\\setupwiz.exe"),
                      fs::copy_options::overwrite_existing);
        Plant(*wine_, package);
        const std::string trace = wine_->HostPath("C:\\trace.txt");
        const pid_t run = wine_->StartIn(kWorkingFolder, {package + "\\setupwiz.exe"}, trace);
        EXPECT_EQ(wine_->Ui({"wait", "Strumbolt 3.6 Installation"}), 0);
        wine_->Ui({"click", "Strumbolt 3.6 Installation", "Quit"});
        wine_->Ui({"click", "Confirmation Required", "Yes"});
        wine_->Wait(run);
        return Loaded(*wine_, {package, kWorkingFolder}, ReadHostFile(trace));
    }

    // Runs the uninstaller from a folder full of canaries: confirms, then
    // closes its final message. Returns the planted DLLs it loaded.
    std::vector<std::string> RunUninstaller(const std::string& built) {
        const std::string folder = "C:\\Apps";
        Plant(*wine_, folder);
        const std::string exe = folder + "\\Uninstall Strumbolt 3.6.exe";
        fs::copy_file(built, wine_->HostPath(exe));
        const std::string trace = wine_->HostPath("C:\\trace.txt");
        const pid_t run = wine_->StartIn(kWorkingFolder, {exe}, trace);
        wine_->Ui({"click", "Confirmation Required", "Yes"});
        wine_->Ui({"click", "Done", "OK"});
        wine_->Wait(run);
        return Loaded(*wine_, {folder, kWorkingFolder}, ReadHostFile(trace));
    }

    // Made once the build is known to run here.
    std::unique_ptr<WinePrefix> wine_;
};

// Each build of both programs, and whether it may load a planted DLL.
struct Build {
    const char* name;
    const char* suffix;  // of the test build's files; "" is the package as it ships
    bool loadsOne;
};
const Build kBuilds[] = {
    {"AsShipped", "", false},
    // The same programs without the restriction: the row above can fail.
    {"Unrestricted", "_unrestricted", true},
    // As on Windows 7 without SetDefaultDllDirectories, where the program's own
    // folder stays first in the search: what would be loaded by name from there
    // is loaded from the system folder first.
    {"WithoutSetDefaultDllDirectories", "_without_default_dirs", false},
    // Its control: the same builds without those early loads.
    {"WithoutSetDefaultDllDirectoriesOrTheEarlyLoads", "_without_default_dirs_or_preload", true},
};

class DllPlantingBuild : public DllPlanting, public testing::WithParamInterface<Build> {
  protected:
    std::string TestBuild(const std::string& program) const {
        return WindowsBuildDir() + "/tests/e2e/" + program + GetParam().suffix + ".exe";
    }
    bool AsShipped() const { return *GetParam().suffix == '\0'; }
};

TEST_P(DllPlantingBuild, SetupProgram) {
    const auto loaded =
        RunSetupProgram(AsShipped() ? PackageDir() + "/setupwiz.exe" : TestBuild("setupwiz"));
    EXPECT_EQ(!loaded.empty(), GetParam().loadsOne) << testing::PrintToString(loaded);
}

TEST_P(DllPlantingBuild, Uninstaller) {
    const auto loaded =
        RunUninstaller(AsShipped() ? PackageDir() + "/include/Uninstall Strumbolt 3.6.exe"
                                   : TestBuild("uninstall"));
    EXPECT_EQ(!loaded.empty(), GetParam().loadsOne) << testing::PrintToString(loaded);
}

INSTANTIATE_TEST_SUITE_P(Builds, DllPlantingBuild, testing::ValuesIn(kBuilds),
                         [](const testing::TestParamInfo<Build>& info) { return info.param.name; });

}  // namespace
