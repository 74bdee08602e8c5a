// Times one copy of a file: the setup program's own (the file-system layer's
// Copy, with the package check's digest as the install run takes it, or
// without it), CopyFile's, and, apart from any copy, the digest of the same
// bytes in memory, so that a large copy's cost can be read apart from the
// digest's.
//   copyprobe ours|ours-undigested|copyfile <source> <target>
//   copyprobe digest <source>
// Prints "<way>: <s> s, <MB/s> MB/s". Exit codes: 0 done, 2 the copy or read
// failed, 1 bad usage.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Clock.h"
#include "FileDigest.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32FileSystem.h"

namespace {

// The package check's work on every byte, accepting whatever it digests.
class DigestOnly : public platform::CopyCheck {
  public:
    void Add(const char* data, std::size_t size) override { digester_.Add(data, size); }
    bool Accepts() override {
        digester_.Finish();
        return true;
    }

  private:
    platform::FileDigester digester_;
};

bool ReadWhole(const std::string& path, std::vector<char>& bytes) {
    platform::win32::ScopedFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                   nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size;
    if (!file || !::GetFileSizeEx(file.Get(), &size)) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    return ::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
           read == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string way = argc >= 3 ? argv[1] : "";
    const bool copies = way == "ours" || way == "ours-undigested" || way == "copyfile";
    if (!(copies && argc == 4) && !(way == "digest" && argc == 3)) return 1;
    const std::string source = argv[2];
    std::vector<char> bytes;
    double seconds = 0;
    bool done = true;
    if (way == "digest") {
        if (!ReadWhole(source, bytes)) return 2;
        const double start = Now();
        platform::FileDigester digester;
        digester.Add(bytes.data(), bytes.size());
        digester.Finish();
        seconds = Now() - start;
    } else {
        const std::string target = argv[3];
        const double start = Now();
        if (way == "copyfile") {
            done = ::CopyFileA(source.c_str(), target.c_str(), FALSE);
        } else {
            DigestOnly digest;
            try {
                platform::win32::Win32FileSystem().Copy(source, target,
                                                        way == "ours" ? &digest : nullptr);
            } catch (const std::exception&) {
                done = false;
            }
        }
        seconds = Now() - start;
    }
    WIN32_FILE_ATTRIBUTE_DATA about;
    if (!done || !::GetFileAttributesExA(source.c_str(), GetFileExInfoStandard, &about)) return 2;
    const double megabytes =
        (static_cast<double>(about.nFileSizeHigh) * 4294967296.0 + about.nFileSizeLow) / 1e6;
    std::printf("%s: %.6f s, %.0f MB/s\n", way.c_str(), seconds, megabytes / seconds);
    return 0;
}
