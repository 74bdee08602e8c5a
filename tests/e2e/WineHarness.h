// Runs the Windows builds under wine64 in a fresh, throwaway prefix: a whole
// clean Windows machine per test suite, copied from a template booted once,
// with its own HOME so that nothing lands outside it, and one idle program
// that keeps the prefix warm. Also the host-side helpers the end-to-end tests
// share.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ScopedHandle.h"

// Debian's Wine as scripts/wine-prefix.sh names it, which the build reads:
// wine64 starts both builds; wine32 is the 32-bit loader alone.
namespace wine {
inline constexpr const char* kLoader = STRUMBOLT_WINE64;
inline constexpr const char* kServer = STRUMBOLT_WINESERVER;
inline constexpr const char* kLoader32 = STRUMBOLT_WINE32;
// No Mono or Gecko prompt, no menu entries on the host.
inline constexpr const char* kDllOverrides = STRUMBOLT_WINE_DLL_OVERRIDES;
}  // namespace wine

class WinePrefix {
  public:
    WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;
    ~WinePrefix();

    // The host folder of a Windows path in this prefix ("C:\x" -> .../drive_c/x).
    std::string HostPath(const std::string& windowsPath) const;
    std::string DriveC() const { return prefix_ + "/drive_c"; }
    // The Windows folders the shell gives for the desktop and the Start menu.
    std::string DesktopFolder() const;
    std::string StartMenuFolder() const;

    // Runs a program to its end; stdout and stderr go to `output` when given.
    // Returns the exit code, or -1 when it did not end within the timeout.
    int Run(const std::vector<std::string>& args, std::string* output = nullptr,
            int timeoutSeconds = 120) const;
    // Runs a step that readies the prefix for a test, such as `reg add`: a
    // failure is retried once, printing why, and a second one throws.
    void RunSetUpStep(const std::vector<std::string>& args) const;
    // Starts a program and returns at once; Wait() collects it. A working
    // folder, when given, is a Windows path in this prefix. StartIn sends its
    // output, and Wine's trace, to `outputFile`.
    pid_t Start(const std::vector<std::string>& args, const std::string& workingFolder = "") const;
    pid_t StartIn(const std::string& workingFolder, const std::vector<std::string>& args,
                  const std::string& outputFile) const;

    // For planting tests: Wine prefers DLLs of these names found beside a
    // program, as Windows does for DLLs that are not KnownDLLs, and traces
    // every DLL it loads.
    void PreferNativeDlls(const std::vector<std::string>& names);
    int Wait(pid_t process, int timeoutSeconds = 120) const;

    // A command of the small UI driver (see driver/uidriver.cpp), answered by
    // the one driver process kept running in this prefix.
    int Ui(const std::vector<std::string>& args, std::string* output = nullptr) const;
    // `reg query` of a key; the tool's output.
    std::string RegQuery(const std::string& key) const;
    // Adds a drive ("e:") of a type such as "cdrom" on a host folder, which
    // need not exist: then the drive has no medium. Restarts the prefix's
    // server, as Wine reads its drives only when it starts.
    void AddDrive(const std::string& letter, const std::string& hostFolder,
                  const std::string& type);

  private:
    struct FdTraits {
        static int Empty() { return -1; }
        static void Free(int fd);
    };
    using ScopedFd = platform::ScopedHandle<int, FdTraits>;

    // C:\users\<the prefix's user>.
    std::string UserFolder() const;
    std::vector<std::string> Environment() const;
    void RequireSignOfLife() const;
    void StartIdle();
    // Ends every Wine process of the prefix, the idle one and the driver included.
    void StopServer();
    // Sends one command to the driver, started first when it is not running
    // or was started with another environment; its exit code, or -1 when it
    // did not answer within `timeoutSeconds` or ended, with what it said.
    int AskDriver(const std::vector<std::string>& args, std::string& said,
                  int timeoutSeconds) const;
    void StartDriver() const;
    void StopDriver() const;
    // `workingFolder` is a Windows path in this prefix, or "".
    pid_t Spawn(const std::vector<std::string>& args, const std::string& outputFile,
                const std::string& workingFolder = "") const;

    std::string root_;
    std::string prefix_;
    std::string home_;
    pid_t idle_ = -1;
    // The driver answers for the prefix as a whole; asking it changes nothing in
    // the prefix, so the const queries may start it.
    mutable pid_t driver_ = -1;
    mutable ScopedFd toDriver_, fromDriver_;
    mutable std::vector<std::string> driverEnvironment_;
    std::string dllOverrides_ = wine::kDllOverrides;
    std::string wineDebug_ = "-all";
};

// The Windows test build of the architecture under test, which holds the test
// binaries and helpers: STRUMBOLT_WIN_BUILD, else the i686 one.
std::string WindowsBuildDir();
// The build whose programs and package the tests run, as they ship:
// STRUMBOLT_SHIPPED_BUILD, else the Windows build under test itself.
std::string ShippedBuildDir();
// Its architecture, "i686" or "x86_64", from the build folder's name.
std::string BuildArchitecture();
// Skips the test when this machine cannot run the build under test at all.
#define SKIP_UNLESS_BUILD_RUNS()                            \
    do {                                                    \
        std::string whyNot;                                 \
        if (!HostRunsBuild(whyNot)) GTEST_SKIP() << whyNot; \
    } while (false)

// False, with the reason, when this machine's kernel cannot run code of that
// architecture at all (some hypervisors offer no 32-bit mode), so no Windows
// program of it can start under any Wine. A missing 32-bit Wine is no such
// reason: the tests then fail.
bool HostRunsBuild(std::string& why);
// The mingw tool of that architecture, such as "objdump".
std::string MingwTool(const std::string& tool);
// The package folder the `package` target assembles in the shipped build.
std::string PackageDir();
std::string ReadHostFile(const std::string& path);
// The 32-bit little-endian number at `offset` of a file's bytes.
std::uint32_t LittleEndian32(const std::string& bytes, std::size_t offset);
// Runs a command line in the host's shell; returns its exit status, with its
// standard output in `output`.
int HostCommand(const std::string& command, std::string& output);
// The standard output of a host command that is expected to succeed (a test
// failure otherwise); its error output is dropped.
std::string HostOutput(const std::string& command);
// Takes a screenshot of the whole X display into the artefacts folder, named
// after the architecture under test; returns its path.
std::string Screenshot(const std::string& name);
