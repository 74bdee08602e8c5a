// The contract suite's environment on real Windows: the win32 machine, and
// scratch folders under C:\contract set up with plain Windows calls.
#include <windows.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "contract/ContractEnv.h"
#include "contract/win32/Win32PixelSurfaces.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/Win32Toolkit.h"

namespace {

using platform::win32::ScopedFile;

// Gives contract tests real files, folders and attributes to work on, with Check turning a failed
// Windows call into an exception. A test takes a fresh folder from Scratch and builds inside it
// with the other methods. The machine is shared by every environment in the process, while the
// processes that hold files in use belong to one environment and are ended with it. Scratch
// folders are not deleted here, so later runs number past them.
constexpr const char* kRoot = "C:\\contract";

// The message joins the step, the path and the Windows error code: a failed "Making folder" on
// C:\contract\7 with error 5 reads "Making folder C:\contract\7 failed: 5".
void Check(bool ok, const std::string& what, const std::string& path) {
    if (!ok) {
        throw std::runtime_error(what + " " + path +
                                 " failed: " + std::to_string(::GetLastError()));
    }
}

// Opens a file as the ANSI call would, or, for a path too long for it, through
// the wide call with the prefix that lifts the limit (the tests' paths are ASCII).
ScopedFile Open(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    // MAX_PATH is 260 and counts the terminating null, so a path of 259 characters still takes the
    // ANSI call and one of 260 goes wide.
    if (path.size() < MAX_PATH) {
        return ScopedFile(::CreateFileA(path.c_str(), access, share, nullptr, disposition,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    std::wstring wide(L"\\\\?\\");
    // The cast keeps a byte above 0x7F from being sign-extended where char is signed. The prefix
    // also turns off path normalisation, so the path must be absolute and use backslashes.
    for (char c : path) wide += static_cast<unsigned char>(c);
    return ScopedFile(::CreateFileW(wide.c_str(), access, share, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
}

// One machine for the whole run: COM and the services live as long as the process.
platform::win32::Win32Machine& SharedMachine() {
    static platform::win32::Win32Machine machine;
    return machine;
}

platform::win32::Win32Toolkit& SharedToolkit() {
    return dynamic_cast<platform::win32::Win32Toolkit&>(SharedMachine().Machine().toolkit);
}

class Win32ContractEnv : public ContractEnv {
  public:
    // The machine outlives each test; what earlier tests left is theirs.
    Win32ContractEnv() { SharedToolkit().TakeCaughtErrors(); }
    ~Win32ContractEnv() override {
        // A test may end with files still in use. The holders are suspended and would never exit
        // by themselves, and closing a process handle does not end its process.
        for (const auto& [path, holder] : inUse_) ::TerminateProcess(holder.Get(), 0);
    }

    platform::Machine& Machine() override { return SharedMachine().Machine(); }
    PixelSurfaces& Surfaces() override {
        static Win32PixelSurfaces surfaces;
        return surfaces;
    }

    bool RefusesLongAnsiPaths() override {
        // Wine's ntdll exports this function and the one in Windows does not, so a missing export
        // means real Windows.
        return ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr;
    }

    std::vector<std::string> TakeCaughtHandlerErrors() override {
        return SharedToolkit().TakeCaughtErrors();
    }

    std::string Scratch() override {
        ::CreateDirectoryA(kRoot, nullptr);
        for (;;) {
            // The counter is shared by all environments but starts at 1 in each process. If
            // folders 1 and 2 remain from an earlier run, the loop passes them and returns
            // C:\contract\3.
            const std::string path = std::string(kRoot) + "\\" + std::to_string(next_++);
            if (::CreateDirectoryA(path.c_str(), nullptr)) return path;
            // Only a name already taken leads to another try; any other error throws, which keeps
            // the loop from running forever.
            Check(::GetLastError() == ERROR_ALREADY_EXISTS, "Making scratch folder", path);
        }
    }

    void WriteFile(const std::string& path, const std::string& bytes) override {
        // CREATE_ALWAYS empties an existing file first, and share mode 0 keeps others from opening
        // it until the handle closes on return.
        ScopedFile file = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
        Check(static_cast<bool>(file), "Creating", path);
        DWORD written = 0;
        Check(::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                          nullptr) &&
                  written == bytes.size(),
              "Writing", path);
    }

    std::string ReadFile(const std::string& path) override {
        ScopedFile file = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        Check(static_cast<bool>(file), "Opening", path);
        std::string bytes;
        char chunk[4096];
        DWORD read = 0;
        // A successful read of zero bytes marks the end of the file, so an empty file gives an
        // empty string.
        while (::ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
            bytes.append(chunk, read);
        }
        return bytes;
    }

    void MakeFolder(const std::string& path) override {
        Check(::CreateDirectoryA(path.c_str(), nullptr), "Making folder", path);
    }

    void SetReadOnly(const std::string& path, bool readOnly) override {
        SetAttribute(path, FILE_ATTRIBUTE_READONLY, readOnly);
    }

    void SetHidden(const std::string& path, bool hidden) override {
        SetAttribute(path, FILE_ATTRIBUTE_HIDDEN, hidden);
    }

    void SetSystem(const std::string& path, bool system) override {
        SetAttribute(path, FILE_ATTRIBUTE_SYSTEM, system);
    }

    // The handle is handed to a process of its own, started suspended, so
    // that another process holds the file; ending that process lets it go.
    void SetInUse(const std::string& path, bool inUse) override {
        if (!inUse) {
            // Holders are keyed by the exact path string, so a release must spell the path as the
            // hold did. Releasing a path that is not held does nothing.
            const auto holder = inUse_.find(path);
            if (holder == inUse_.end()) return;
            Check(::TerminateProcess(holder->second.Get(), 0), "Ending the holder of", path);
            // TerminateProcess only starts the ending; without this wait the file could still be
            // held when the test goes on.
            Check(::WaitForSingleObject(holder->second.Get(), INFINITE) == WAIT_OBJECT_0,
                  "Waiting for the holder of", path);
            inUse_.erase(holder);
            return;
        }
        // Opened as a program using the file opens it: sharing reading only.
        ScopedFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        Check(static_cast<bool>(file), "Opening", path);
        char self[MAX_PATH];
        Check(::GetModuleFileNameA(nullptr, self, MAX_PATH) != 0, "Finding", "this program");
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // The holder is this same program, but its main thread is never resumed, so it runs no
        // tests of its own. Handle inheritance is off; the file handle is passed explicitly below.
        Check(::CreateProcessA(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &started),
              "Starting a holder for", path);
        platform::win32::ScopedKernelHandle process(started.hProcess);
        ::CloseHandle(started.hThread);
        HANDLE held = nullptr;
        // The value put in held means something only inside the holder, so it must not be closed
        // here. Once the local file closes on return, the holder's duplicate keeps the file open.
        if (!::DuplicateHandle(::GetCurrentProcess(), file.Get(), process.Get(), &held, 0, FALSE,
                               DUPLICATE_SAME_ACCESS)) {
            ::TerminateProcess(process.Get(), 0);
            Check(false, "Handing over", path);
        }
        inUse_[path] = std::move(process);
    }

    platform::FileVersion WriteVersionedFile(const std::string& path) override {
        // This test program carries a version record of 3.6.0.1.
        char self[MAX_PATH];
        Check(::GetModuleFileNameA(nullptr, self, MAX_PATH) != 0, "Finding", "this program");
        Check(::CopyFileA(self, path.c_str(), FALSE), "Copying this program to", path);
        // Four 16-bit fields, highest first: 0003, 0006, 0000 and 0001 stand for 3.6.0.1.
        return 0x0003000600000001;
    }

    std::string ShortForm(const std::string& path) override {
        std::string shortPath(MAX_PATH, '\0');
        const DWORD length = ::GetShortPathNameA(path.c_str(), shortPath.data(), MAX_PATH);
        // On success the length leaves out the null; when the buffer is too small it is the size
        // needed, so a value of MAX_PATH or more is also a failure.
        Check(length > 0 && length < MAX_PATH, "Reading the short form of", path);
        shortPath.resize(length);
        const auto slash = path.find_last_of('\\');
        const std::string name = shortPath.substr(shortPath.find_last_of('\\') + 1);
        if (name == path.substr(slash + 1))
            throw std::runtime_error("No short name differs from " + path);
        // Only the last component is shortened and the folders keep their long names:
        // C:\contract\1\Long Folder might become C:\contract\1\LONGFO~1.
        return path.substr(0, slash + 1) + name;
    }

  private:
    void SetAttribute(const std::string& path, DWORD attribute, bool on) {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        Check(attributes != INVALID_FILE_ATTRIBUTES, "Reading attributes of", path);
        const DWORD wanted = on ? (attributes | attribute) : (attributes & ~attribute);
        Check(::SetFileAttributesA(path.c_str(), wanted), "Setting attributes of", path);
        // Read back because a file system may accept the call without keeping the attribute.
        Check(::GetFileAttributesA(path.c_str()) == wanted, "Keeping attributes of", path);
    }

    std::map<std::string, platform::win32::ScopedKernelHandle> inUse_;  // the holders
    static inline int next_ = 1;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() {
    return std::make_unique<Win32ContractEnv>();
}
