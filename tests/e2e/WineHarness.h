// Runs the Windows builds under wine64 in a fresh, throwaway prefix: a whole
// clean Windows machine per test suite, with its own HOME so that nothing
// lands outside it, and one idle program that keeps the prefix warm. Also the
// host-side helpers the end-to-end tests share.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    // Starts a program and returns at once; Wait() collects it.
    pid_t Start(const std::vector<std::string>& args) const;
    int Wait(pid_t process, int timeoutSeconds = 120) const;

    // The small UI driver (see driver/uidriver.cpp), run in this prefix.
    int Ui(const std::vector<std::string>& args, std::string* output = nullptr) const;
    // `reg query` of a key; the tool's output.
    std::string RegQuery(const std::string& key) const;

  private:
    // C:\users\<the prefix's user>.
    std::string UserFolder() const;
    std::vector<std::string> Environment() const;
    pid_t Spawn(const std::vector<std::string>& args, const std::string& outputFile) const;

    std::string root_;
    std::string prefix_;
    std::string home_;
    pid_t idle_ = -1;
};

// Where the x86_64 Windows build lives (STRUMBOLT_WIN_BUILD overrides).
std::string WindowsBuildDir();
// The package folder the `package` target assembles in that build.
std::string PackageDir();
std::string ReadHostFile(const std::string& path);
// The 32-bit little-endian number at `offset` of a file's bytes.
std::uint32_t LittleEndian32(const std::string& bytes, std::size_t offset);
// Runs a command line in the host's shell; returns its exit status, with its
// standard output in `output`.
int HostCommand(const std::string& command, std::string& output);
// Takes a screenshot of the whole X display into the artefacts folder; returns its path.
std::string Screenshot(const std::string& name);
