// Fresh Wine prefixes for the end-to-end tests.
#include "WineHarness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWineLoader = "/usr/lib/wine/wine64";
constexpr const char* kWineServer = "/usr/lib/wine/wineserver";
// Where Debian's fonts-wine installs Wine's own fonts.
constexpr const char* kWineFonts = "/usr/share/wine/fonts";
// wine32's own loader: a 32-bit Linux program.
constexpr const char* kWine32Loader = "/usr/lib/wine/wine";

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string MakeTempRoot() {
    std::string pattern = (fs::temp_directory_path() / "strumbolt-wine-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

std::string WindowsBuildDir() {
    return EnvOr("STRUMBOLT_WIN_BUILD", STRUMBOLT_DEFAULT_WIN_BUILD);
}

std::string BuildArchitecture() {
    return fs::path(WindowsBuildDir()).filename() == "mingw-x86_64" ? "x86_64" : "i686";
}

bool HostRunsBuild(std::string& why) {
    if (BuildArchitecture() != "i686" || !fs::exists(kWine32Loader)) return true;
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(kWine32Loader, kWine32Loader, "--version", static_cast<char*>(nullptr));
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

std::string PackageDir() {
    return WindowsBuildDir() + "/package";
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
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

int HostCommand(const std::string& command, std::string& output) {
    std::string file = (fs::temp_directory_path() / "strumbolt-host-XXXXXX").string();
    const int descriptor = mkstemp(file.data());
    if (descriptor < 0) throw std::runtime_error("cannot make a temporary file");
    close(descriptor);
    const int status = std::system((command + " > '" + file + "'").c_str());
    output = ReadHostFile(file);
    fs::remove(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Screenshot(const std::string& name) {
    const fs::path folder = EnvOr("STRUMBOLT_ARTIFACTS", STRUMBOLT_DEFAULT_ARTIFACTS);
    fs::create_directories(folder);
    const std::string file = (folder / (BuildArchitecture() + "-" + name + ".png")).string();
    const std::string command = "import -window root '" + file + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return "";
    return file;
}

WinePrefix::WinePrefix()
    : root_(MakeTempRoot()), prefix_(root_ + "/prefix"), home_(root_ + "/home") {
    if (std::string why; !HostRunsBuild(why)) throw std::runtime_error(why);
    fs::create_directories(home_);
    if (Run({"wineboot", "-i"}, nullptr, 300) != 0) throw std::runtime_error("wineboot failed");
    // A new prefix links the user's shell folders to $HOME; real folders keep
    // every shortcut inside the prefix.
    for (const auto& entry : fs::directory_iterator(prefix_ + "/drive_c/users")) {
        for (const char* name :
             {"Desktop", "Documents", "Downloads", "Music", "Pictures", "Videos"}) {
            const fs::path link = entry.path() / name;
            if (fs::is_symlink(link)) {
                fs::remove(link);
                fs::create_directory(link);
            }
        }
    }
    // Debian puts Wine's own fonts where this Wine does not look, and without
    // Tahoma the wizard's texts come out in a wider face and are clipped.
    for (const char* font : {"tahoma.ttf", "tahomabd.ttf", "marlett.ttf"}) {
        const fs::path file = fs::path(kWineFonts) / font;
        if (fs::exists(file))
            fs::copy_file(file, DriveC() + "/windows/Fonts/" + font,
                          fs::copy_options::overwrite_existing);
    }
    // Without a window manager, unmanaged windows hide and show without the
    // seconds-long waits for one, and Wine draws their captions itself.
    for (const char* value : {"Managed", "Decorated"})
        Run({"reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", value, "/d", "N", "/f"});
    StartIdle();
}

void WinePrefix::StartIdle() {
    idle_ = Start({WindowsBuildDir() + "/tests/e2e/uidriver.exe", "idle"});
    RequireSignOfLife();
}

void WinePrefix::AddDrive(const std::string& letter, const std::string& hostFolder,
                          const std::string& type) {
    fs::create_symlink(hostFolder, prefix_ + "/dosdevices/" + letter);
    Run({"reg", "add", "HKLM\\Software\\Wine\\Drives", "/v", letter, "/d", type, "/f"});
    kill(idle_, SIGKILL);
    Wait(Spawn({kWineServer, "-k"}, "/dev/null"), 30);
    waitpid(idle_, nullptr, 0);
    StartIdle();
}

// Without 32-bit Wine a 32-bit program can end at once with exit code 0, so
// only a side effect proves that programs of the build under test run here.
void WinePrefix::RequireSignOfLife() const {
    const std::string marker = "C:\\alive.txt";
    Run({WindowsBuildDir() + "/tests/e2e/uidriver.exe", "alive", marker});
    if (!fs::exists(HostPath(marker)))
        throw std::runtime_error("a " + BuildArchitecture() +
                                 " program shows no sign of life under Wine: is wine32:i386 "
                                 "installed, and was the prefix made after it?");
}

WinePrefix::~WinePrefix() {
    if (idle_ > 0) kill(idle_, SIGKILL);
    const pid_t killer = Spawn({kWineServer, "-k"}, "/dev/null");
    Wait(killer, 30);
    if (idle_ > 0) waitpid(idle_, nullptr, 0);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string WinePrefix::HostPath(const std::string& windowsPath) const {
    std::string rest =
        windowsPath.size() >= 2 && windowsPath[1] == ':' ? windowsPath.substr(2) : windowsPath;
    for (char& c : rest)
        if (c == '\\') c = '/';
    return DriveC() + rest;
}

std::string WinePrefix::UserFolder() const {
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
        if (item.rfind("WINEPREFIX=", 0) == 0 || item.rfind("HOME=", 0) == 0 ||
            item.rfind("WINEDLLOVERRIDES=", 0) == 0 || item.rfind("WINEDEBUG=", 0) == 0)
            continue;
        env.push_back(item);
    }
    env.push_back("WINEPREFIX=" + prefix_);
    env.push_back("HOME=" + home_);
    env.push_back("WINEDLLOVERRIDES=" + dllOverrides_);
    env.push_back("WINEDEBUG=" + wineDebug_);
    return env;
}

pid_t WinePrefix::Spawn(const std::vector<std::string>& args, const std::string& outputFile,
                        const std::string& workingFolder) const {
    std::vector<std::string> command = args;
    if (command.front() != kWineServer) command.insert(command.begin(), kWineLoader);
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
        setpgid(0, 0);
        // Wine gives the program the Windows folder of the host's current one.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> argv, envp;
        for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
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
    dllOverrides_ += ";" + list + "=n,b";
    wineDebug_ = "+loaddll";
}

int WinePrefix::Wait(pid_t process, int timeoutSeconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(process, &status, WNOHANG);
        if (done == process) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-process, SIGKILL);
            waitpid(process, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int WinePrefix::Run(const std::vector<std::string>& args, std::string* output,
                    int timeoutSeconds) const {
    const std::string outputFile = root_ + "/output.txt";
    const int code = Wait(Spawn(args, outputFile), timeoutSeconds);
    if (output) *output = ReadHostFile(outputFile);
    return code;
}

int WinePrefix::Ui(const std::vector<std::string>& args, std::string* output) const {
    std::vector<std::string> command{WindowsBuildDir() + "/tests/e2e/uidriver.exe"};
    command.insert(command.end(), args.begin(), args.end());
    return Run(command, output, 60);
}

std::string WinePrefix::RegQuery(const std::string& key) const {
    std::string output;
    Run({"reg", "query", key}, &output, 60);
    return output;
}
