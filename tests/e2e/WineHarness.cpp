// Fresh Wine prefixes for the end-to-end tests.
#include "WineHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "HarnessChildren.h"

namespace fs = std::filesystem;

namespace {

// Gives each WinePrefix object its own copy of a booted Wine prefix and runs programs in it as
// forked children. Construction copies the template, starts an idle program and asks the driver
// for proof that programs run. After that, Spawn and Wait handle one-off programs through an
// output file, while AskDriver talks over two pipes to a driver process that stays up between
// commands. Both paths take their variables from Environment(), so a changed setting reaches the
// next program started. StopServer must come before the prefix folder is removed or its drives are
// reread. The free functions answer host-side questions about the build under test.
constexpr const char* kWineLoader = wine::kLoader;
constexpr const char* kWineServer = wine::kServer;
// wine32's own loader: a 32-bit Linux program.
constexpr const char* kWine32Loader = wine::kLoader32;

// In a forked child: becomes the command with exactly this environment, or
// ends with 127 as a shell does for a program it cannot start.
[[noreturn]] void ExecOrExit(const std::vector<std::string>& command,
                             const std::vector<std::string>& environment) {
    // The pointer arrays borrow the strings' own storage, so both vectors must stay alive until
    // the exec. execve searches no PATH, so command[0] has to be a path.
    std::vector<char*> argv, envp;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    // _exit skips the exit handlers and stdio buffers copied from the test process; a plain exit
    // would run and flush them a second time.
    _exit(127);
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

std::string MakeTempRoot() {
    std::string pattern = (fs::temp_directory_path() / "strumbolt-wine-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the string that was passed in is
    // the folder's path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// A prefix booted for this process alone, when no template was made for the run.
class OwnTemplate {
  public:
    OwnTemplate() : root_(MakeTempRoot()) {
        // The script's output is sent to stderr, which keeps it out of the test program's stdout.
        const std::string command =
            std::string("bash '") + STRUMBOLT_TEMPLATE_SCRIPT + "' '" + Folder() + "' >&2";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("the template prefix could not be made: " + command);
    }
    OwnTemplate(const OwnTemplate&) = delete;
    OwnTemplate& operator=(const OwnTemplate&) = delete;
    ~OwnTemplate() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string Folder() const { return root_ + "/template"; }

  private:
    std::string root_;
};

// Wine's own libraries take most of a prefix's gigabyte and are only ever read
// (a program replaces a system file by renaming a new one over it), so they
// are hard links to the template's; everything else is copied. Links stay
// links: the prefix's drives are links, one of them to "/".
void CopyPrefix(const fs::path& from, const fs::path& to) {
    // Works on paths below `from` alone: from/drive_c/windows/system32/a.dll becomes a hard link
    // at to/drive_c/windows/system32/a.dll, while from/drive_c/users/x/b.txt is copied. Hard links
    // need both trees on one file system. Removing the template later does not harm the copies, as
    // a linked file lives until its last name is gone.
    const fs::path windows = from / "drive_c" / "windows";
    const fs::path libraries[] = {windows / "system32", windows / "syswow64", windows / "winsxs"};
    fs::create_directories(to);
    for (auto entry = fs::recursive_directory_iterator(from);
         entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path target = to / entry->path().lexically_relative(from);
        // Links are tested first because is_directory() follows them: a drive link to "/" would
        // otherwise be made as a plain folder. The iterator does not descend into linked folders
        // by default, so the host's files stay out of the copy.
        if (entry->is_symlink()) {
            fs::copy_symlink(entry->path(), target);
        } else if (entry->is_directory()) {
            fs::create_directory(target);
        } else if (std::any_of(std::begin(libraries), std::end(libraries), [&](const fs::path& in) {
                       // The added slash keeps a sibling such as "system32x" from matching
                       // "system32".
                       return entry->path().string().rfind(in.string() + "/", 0) == 0;
                   })) {
            fs::create_hard_link(entry->path(), target);
        } else {
            fs::copy_file(entry->path(), target);
        }
    }
}

// The booted prefix each WinePrefix starts as a copy of: the run's
// (STRUMBOLT_WINE_TEMPLATE, made by wine-template.sh), else one of our own.
std::string TemplatePrefix() {
    if (const char* made = std::getenv("STRUMBOLT_WINE_TEMPLATE"); made && *made) {
        if (!fs::is_directory(std::string(made) + "/drive_c"))
            throw std::runtime_error(std::string("no template prefix in ") + made +
                                     ": make it with scripts/wine-template.sh");
        return made;
    }
    // Made on the first call that gets here, then shared by every later prefix of this process and
    // removed at exit. If making it throws, the next call tries again.
    static const OwnTemplate own;
    return own.Folder();
}

}  // namespace

std::string WindowsBuildDir() {
    return EnvOr("STRUMBOLT_WIN_BUILD", STRUMBOLT_DEFAULT_WIN_BUILD);
}

std::string BuildArchitecture() {
    // Only the exact folder name "mingw-x86_64" means 64-bit; any other name counts as i686. A
    // path ending in a slash has an empty file name, so it counts as i686 too.
    return fs::path(WindowsBuildDir()).filename() == "mingw-x86_64" ? "x86_64" : "i686";
}

bool HostRunsBuild(std::string& why) {
    // There is nothing to probe for a 64-bit build, or when the 32-bit loader is absent.
    if (BuildArchitecture() != "i686" || !fs::exists(kWine32Loader)) return true;
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(kWine32Loader, kWine32Loader, "--version", static_cast<char*>(nullptr));
        // exec returns only on failure. 126 is kept for ENOEXEC, the kernel's refusal of the file
        // format; any other failure ends with 127, which the parent does not take as a reason to
        // skip.
        _exit(errno == ENOEXEC ? 126 : 127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 126) {
        why = "the kernel refuses 32-bit programs (exec of " + std::string(kWine32Loader) +
              ": Exec format error)";
        return false;
    }
    return true;
}

std::string MingwTool(const std::string& tool) {
    return BuildArchitecture() + "-w64-mingw32-" + tool;
}

std::string ShippedBuildDir() {
    return EnvOr("STRUMBOLT_SHIPPED_BUILD", WindowsBuildDir());
}

std::string PackageDir() {
    return ShippedBuildDir() + "/package";
}

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::uint32_t LittleEndian32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, shifting the earlier ones up: bytes 78 56 34 12 give
    // 0x12345678. The cast to unsigned char stops bytes from 0x80 up from being sign-extended over
    // the rest. at() throws when fewer than four bytes are left at the offset.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

int HostCommand(const std::string& command, std::string& output) {
    std::string file = (fs::temp_directory_path() / "strumbolt-host-XXXXXX").string();
    // mkstemp creates the file and so reserves its name; the descriptor is not needed, since the
    // shell opens the file again by name.
    const int descriptor = mkstemp(file.data());
    if (descriptor < 0) throw std::runtime_error("cannot make a temporary file");
    close(descriptor);
    // The redirection is appended to the text, so in a line of several commands it covers only the
    // last one.
    const int status = std::system((command + " > '" + file + "'").c_str());
    output = ReadHostFile(file);
    fs::remove(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HostOutput(const std::string& command) {
    std::string output;
    // EXPECT_EQ records the failure without ending the test, so the caller still gets whatever was
    // printed.
    EXPECT_EQ(HostCommand(command + " 2>/dev/null", output), 0) << command;
    return output;
}

std::string Screenshot(const std::string& name) {
    const fs::path folder = EnvOr("STRUMBOLT_ARTIFACTS", STRUMBOLT_DEFAULT_ARTIFACTS);
    fs::create_directories(folder);
    const std::string file = (folder / (BuildArchitecture() + "-" + name + ".png")).string();
    const std::string command = "import -window root '" + file + "' >/dev/null 2>&1";
    // A failed capture gives an empty path and does not fail the test by itself.
    if (std::system(command.c_str()) != 0) return "";
    return file;
}

WinePrefix::WinePrefix()
    : root_(MakeTempRoot()), prefix_(root_ + "/prefix"), home_(root_ + "/home") {
    // Asked before anything is copied, so a machine that cannot run the build gets the real reason
    // instead of a failed start-up.
    if (std::string why; !HostRunsBuild(why)) throw std::runtime_error(why);
    AdoptOrphans();
    fs::create_directories(home_);
    CopyPrefix(TemplatePrefix(), prefix_);
    try {
        StartIdle();
    } catch (const std::exception& first) {
        std::fprintf(stderr, "Wine start-up failed (%s); retrying once\n", first.what());
        // The first try may have left a server, an idle program or a driver behind; they are
        // cleared so that the second starts from nothing.
        StopServer();
        StartIdle();
    }
}

void WinePrefix::RunSetUpStep(const std::vector<std::string>& args) const {
    std::string output;
    // Two attempts at most: the first failure is printed and the loop goes round, the second
    // throws the same kind of message with the step's output.
    for (int attempt = 1;; ++attempt) {
        const int code = Run(args, &output);
        if (code == 0) return;
        std::string step;
        for (const auto& arg : args) step += " " + arg;
        const std::string why =
            "set-up step" + step + " ended with " + std::to_string(code) + ":\n" + output;
        if (attempt == 2) throw std::runtime_error(why);
        std::fprintf(stderr, "%s\nretrying once\n", why.c_str());
    }
}

void WinePrefix::StartIdle() {
    // The process id is stored before the check that may throw, so StopServer can still end this
    // program.
    idle_ = Start({WindowsBuildDir() + "/tests/e2e/uidriver.exe", "idle"});
    RequireSignOfLife();
}

void WinePrefix::AddDrive(const std::string& letter, const std::string& hostFolder,
                          const std::string& type) {
    // The link may point to a folder that does not exist. Link and registry type must both be in
    // place before the restart below, which is when Wine reads them.
    fs::create_symlink(hostFolder, prefix_ + "/dosdevices/" + letter);
    RunSetUpStep({"reg", "add", "HKLM\\Software\\Wine\\Drives", "/v", letter, "/d", type, "/f"});
    StopServer();
    StartIdle();
}

// Without 32-bit Wine a 32-bit program can end at once with exit code 0, so
// only a side effect proves that programs of the build under test run here.
void WinePrefix::RequireSignOfLife() const {
    // Asked of the driver, which the tests then use: one program started, not two.
    const std::string marker = "C:\\alive.txt";
    std::string said;
    // The answer's exit code is ignored on purpose: the file looked for next is what decides.
    AskDriver({"alive", marker}, said, 120);
    if (!fs::exists(HostPath(marker)))
        throw std::runtime_error("a " + BuildArchitecture() +
                                 " program shows no sign of life under Wine: is wine32:i386 "
                                 "installed, and was the prefix made after it?");
}

void WinePrefix::StopServer() {
    // The driver and the idle program go first, as both are direct children that have to be reaped
    // here; then whatever else belongs to the prefix, and last the server is told to quit, with 30
    // seconds to do so.
    StopDriver();
    if (idle_ > 0) {
        kill(idle_, SIGKILL);
        Reap(idle_);
    }
    idle_ = -1;
    EndPrefixProcesses(prefix_);
    Wait(Spawn({kWineServer, "-k"}, "/dev/null"), 30);
}

void WinePrefix::FdTraits::Free(int fd) {
    close(fd);
}

void WinePrefix::StartDriver() const {
    int in[2], out[2];
    // Close-on-exec keeps these pipe ends out of every other program the harness starts. A stray
    // copy of a write end would hide the end of the stream from its reader. dup2 in the child
    // clears the flag on the copies the driver needs.
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    ScopedFd childIn(in[0]), parentOut(in[1]);
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    ScopedFd parentIn(out[0]), childOut(out[1]);
    // A driver that ended leaves its pipe broken; that shows as its end, not as a signal.
    signal(SIGPIPE, SIG_IGN);
    // Remembered so that AskDriver can tell when the settings have changed since this driver was
    // started.
    driverEnvironment_ = Environment();
    std::vector<std::string> command{kWineLoader, WindowsBuildDir() + "/tests/e2e/uidriver.exe",
                                     "serve"};
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(childIn.Get(), 0);
        dup2(childOut.Get(), 1);
        dup2(childOut.Get(), 2);
        // The driver leads a process group of its own, so StopDriver can kill it together with
        // what it started in that group.
        setpgid(0, 0);
        ExecOrExit(command, driverEnvironment_);
    }
    Started(child);
    driver_ = child;
    // Only the parent's ends are kept. The child's ends close when this function returns, which
    // lets a read see end of file once no process holds the driver's output.
    toDriver_ = std::move(parentOut);
    fromDriver_ = std::move(parentIn);
}

void WinePrefix::StopDriver() const {
    toDriver_.Reset();
    fromDriver_.Reset();
    if (driver_ > 0) {
        // The negative id addresses the whole process group, not just the driver.
        kill(-driver_, SIGKILL);
        Reap(driver_);
    }
    driver_ = -1;
}

int WinePrefix::AskDriver(const std::vector<std::string>& args, std::string& said,
                          int timeoutSeconds) const {
    // A driver that ended with the prefix's server, or whose environment is
    // out of date, makes way for a new one.
    if (driver_ > 0 &&
        (waitpid(driver_, nullptr, WNOHANG) != 0 || driverEnvironment_ != Environment()))
        StopDriver();
    if (driver_ < 0) StartDriver();
    std::string line;
    // One command is one line with its arguments parted by tabs: {"alive", "C:\alive.txt"} is sent
    // as alive, a tab, C:\alive.txt and a newline. An argument must therefore hold neither a tab
    // nor a newline.
    for (const auto& arg : args) line += (line.empty() ? "" : "\t") + arg;
    line += "\n";
    for (std::size_t sent = 0; sent < line.size();) {
        // A pipe may take only part of the line, so the rest is sent in further rounds. A broken
        // pipe shows here as an error because SIGPIPE is ignored.
        const ssize_t n = write(toDriver_.Get(), line.data() + sent, line.size() - sent);
        if (n <= 0) {
            StopDriver();
            return -1;
        }
        sent += static_cast<std::size_t>(n);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    said.clear();
    for (;;) {
        // The answer ends with a line of the mark and the exit code.
        if (const auto mark = said.find('\x1e'); mark != std::string::npos) {
            // The mark may arrive before the rest of its line, so the code is read only once the
            // newline is there too. An answer of "ok", newline, mark, "0", newline returns 0 and
            // leaves "ok" with its newline in `said`.
            if (const auto end = said.find('\n', mark); end != std::string::npos) {
                const int code = std::atoi(said.c_str() + mark + 1);
                said.erase(mark);
                return code;
            }
        }
        pollfd ready{fromDriver_.Get(), POLLIN, 0};
        // Waits in slices of 100 ms, so that a driver that has ended and a passed deadline are
        // both noticed while no output comes.
        const int polled = poll(&ready, 1, 100);
        if (polled > 0) {
            char chunk[4096];
            const ssize_t n = read(fromDriver_.Get(), chunk, sizeof chunk);
            if (n > 0) {
                said.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
        }
        // Its end of the pipe closed, or it ended and something it started keeps the pipe.
        const bool ended = polled > 0 || waitpid(driver_, nullptr, WNOHANG) != 0;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            // A driver that missed its deadline is not kept: its late answer would be read as the
            // reply to the next command. What it said so far stays in `said`.
            StopDriver();
            return -1;
        }
    }
}

WinePrefix::~WinePrefix() {
    // The processes must be gone before the folder is removed, or they could still write into it.
    // Errors in the removal are dropped, as a destructor must not throw.
    StopServer();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string WinePrefix::HostPath(const std::string& windowsPath) const {
    // Drops a drive prefix whatever its letter, so the result is always below drive_c:
    // "C:\a\b.txt" becomes "\a\b.txt", then DriveC() + "/a/b.txt". Use it for paths on C: only.
    std::string rest =
        windowsPath.size() >= 2 && windowsPath[1] == ':' ? windowsPath.substr(2) : windowsPath;
    for (char& c : rest)
        if (c == '\\') c = '/';
    return DriveC() + rest;
}

std::string WinePrefix::UserFolder() const {
    // Takes the first folder that is not "Public". The order of a directory listing is
    // unspecified, so this relies on the prefix having one user. Without any, the result is empty.
    for (const auto& entry : fs::directory_iterator(DriveC() + "/users"))
        if (entry.path().filename() != "Public")
            return "C:\\users\\" + entry.path().filename().string();
    return "";
}

std::string WinePrefix::DesktopFolder() const {
    return UserFolder() + "\\Desktop";
}

std::string WinePrefix::StartMenuFolder() const {
    return UserFolder() + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";
}

std::vector<std::string> WinePrefix::Environment() const {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string item = *entry;
        // GoogleTest's settings are this run's own: the Windows test binary,
        // started in a shard, would otherwise run its own share of its tests.
        if (item.rfind("WINEPREFIX=", 0) == 0 || item.rfind("HOME=", 0) == 0 ||
            item.rfind("WINEDLLOVERRIDES=", 0) == 0 || item.rfind("WINEDEBUG=", 0) == 0 ||
            item.rfind("GTEST_", 0) == 0)
            continue;
        env.push_back(item);
    }
    // The inherited values of these four were left out above, so each name appears once and the
    // prefix's own value is the one that counts.
    env.push_back("WINEPREFIX=" + prefix_);
    env.push_back("HOME=" + home_);
    env.push_back("WINEDLLOVERRIDES=" + dllOverrides_);
    env.push_back("WINEDEBUG=" + wineDebug_);
    return env;
}

pid_t WinePrefix::Spawn(const std::vector<std::string>& args, const std::string& outputFile,
                        const std::string& workingFolder) const {
    std::vector<std::string> command = args;
    // The server is a host program and runs directly; everything else is handed to the loader as
    // its first argument. `args` must not be empty.
    if (command.front() != kWineServer) command.insert(command.begin(), kWineLoader);
    // Environment and folder are worked out before the fork, which leaves the child little more
    // than system calls to do before it execs.
    const std::vector<std::string> env = Environment();
    const std::string folder = workingFolder.empty() ? "" : HostPath(workingFolder);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Output goes to a file: services Wine starts inherit the handles and
        // would keep a pipe open long after the program ended.
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (in >= 0) dup2(in, 0);
        // A group of its own lets Wait end the program together with its children on a timeout.
        setpgid(0, 0);
        // Wine gives the program the Windows folder of the host's current one.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        ExecOrExit(command, env);
    }
    Started(child);
    return child;
}

pid_t WinePrefix::Start(const std::vector<std::string>& args,
                        const std::string& workingFolder) const {
    return Spawn(args, "/dev/null", workingFolder);
}

pid_t WinePrefix::StartIn(const std::string& workingFolder, const std::vector<std::string>& args,
                          const std::string& outputFile) const {
    return Spawn(args, outputFile, workingFolder);
}

void WinePrefix::PreferNativeDlls(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ",") + name;
    // For {"a", "b"} this adds ";a,b=n,b": native first, then Wine's builtin. Programs already
    // running keep their old settings, so call it before starting the one to be traced; the driver
    // is replaced at its next command.
    dllOverrides_ += ";" + list + "=n,b";
    wineDebug_ = "+loaddll";
}

int WinePrefix::Wait(pid_t process, int timeoutSeconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        int status = 0;
        // Asked before the deadline is checked, so a program that ended just in time still gives
        // its code. A host exit status keeps only the low 8 bits: 259 comes back as 3. A program
        // ended by a signal gives -1, the same as a timeout.
        const pid_t done = waitpid(process, &status, WNOHANG);
        if (done == process) {
            Reaped(process);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-process, SIGKILL);
            Reap(process);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int WinePrefix::Run(const std::vector<std::string>& args, std::string* output,
                    int timeoutSeconds) const {
    // Each run in this prefix overwrites the same file, so two must not overlap; use StartIn with
    // a file of its own for a program that runs alongside. After a timeout the file still holds
    // what was printed until then.
    const std::string outputFile = root_ + "/output.txt";
    const int code = Wait(Spawn(args, outputFile), timeoutSeconds);
    if (output) *output = ReadHostFile(outputFile);
    return code;
}

int WinePrefix::Ui(const std::vector<std::string>& args, std::string* output) const {
    std::string said;
    const int code = AskDriver(args, said, 60);
    // 2 is the driver's "not there yet", which callers poll through; any
    // other failure is Wine's or the driver's own, and only its output tells.
    if (code != 0 && code != 2)
        std::fprintf(stderr, "uidriver %s ended with %d: %s\n", args.front().c_str(), code,
                     said.c_str());
    if (output) *output = said;
    return code;
}

std::string WinePrefix::RegQuery(const std::string& key) const {
    std::string output;
    // The exit code is dropped, so for a missing key the caller gets the tool's message as text
    // and must look for the value it expects.
    Run({"reg", "query", key}, &output, 60);
    return output;
}
