// Times, call by call, one copy of a file made as the setup program makes it
// (shared/platform/win32/Win32FileSystem.cpp: a temporary beside the target,
// 1 MB chunks digested as they are written, the source's time and attributes,
// flushed when asked, renamed over the target with MOVEFILE_WRITE_THROUGH),
// or made by CopyFile, to find where a large copy slows down.
//   copyprobe ours|ours-64k|ours-undigested|ours-aligned [flush] <source> <target>
//   copyprobe copyfile <source> <target>
// ours-64k copies in CopyFile's 64 KB chunks, ours-undigested leaves the
// digest out, ours-aligned takes its chunk from whole pages (VirtualAlloc)
// instead of the heap: each takes one difference from CopyFile away.
// Prints "<call>: <count> calls, total <s> s, longest <s> s" a line, then the
// rate of each 32 MB of the chunk loop. Exit codes: 0 done, 2 a call failed,
// 1 bad usage.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Clock.h"
#include "FileDigest.h"
#include "FileSystem.h"
#include "platform/win32/ScopedHandle.h"

namespace {

struct CallTimes {
    int count = 0;
    double total = 0;
    double longest = 0;
};

std::map<std::string, CallTimes> calls;

// Runs the call, adds its time under `name`, and gives back its result.
template <class Call>
auto Timed(const char* name, Call call) {
    const double start = Now();
    auto result = call();
    const double seconds = Now() - start;
    CallTimes& times = calls[name];
    ++times.count;
    times.total += seconds;
    times.longest = std::max(times.longest, seconds);
    return result;
}

using platform::win32::ScopedFile;

constexpr DWORD kSliceBytes = 32 << 20;

struct Way {
    DWORD chunkBytes = 1 << 20;
    bool digested = true;
    bool flushed = false;
    bool pageAligned = false;
};

// Frees a chunk the way it was allocated.
struct FreeChunk {
    bool pages = false;
    void operator()(char* chunk) const {
        if (pages)
            ::VirtualFree(chunk, 0, MEM_RELEASE);
        else
            delete[] chunk;
    }
};
using Chunk = std::unique_ptr<char[], FreeChunk>;

// From the heap, as the setup program's copy takes it, or from whole pages.
Chunk MakeChunk(const Way& way) {
    if (!way.pageAligned) return Chunk(new char[way.chunkBytes], FreeChunk{false});
    return Chunk(static_cast<char*>(::VirtualAlloc(nullptr, way.chunkBytes,
                                                   MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)),
                 FreeChunk{true});
}

bool CopyAsOurs(const std::string& source, const std::string& target, const Way& way) {
    ScopedFile held(Timed("CreateFile source", [&] {
        return ::CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }));
    if (!held) return false;
    const std::string temporary = platform::CopyTemporaryFor(target);
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!Timed("GetFileInformationByHandleEx", [&] {
            return ::GetFileInformationByHandleEx(held.Get(), FileBasicInfo, &basic,
                                                  sizeof basic) &&
                   ::GetFileInformationByHandleEx(held.Get(), FileStandardInfo, &standard,
                                                  sizeof standard);
        }))
        return false;
    ScopedFile written(Timed("CreateFile temporary", [&] {
        return ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }));
    if (!written) return false;
    const Chunk chunk = MakeChunk(way);
    if (!chunk) return false;
    platform::FileDigester digester;
    double sliceStart = Now();
    unsigned long long copied = 0;
    for (;;) {
        DWORD read = 0, done = 0;
        if (!Timed("ReadFile", [&] {
                return ::ReadFile(held.Get(), chunk.get(), way.chunkBytes, &read, nullptr);
            }))
            return false;
        if (read == 0) break;
        if (!Timed("WriteFile",
                   [&] { return ::WriteFile(written.Get(), chunk.get(), read, &done, nullptr); }))
            return false;
        if (way.digested)
            Timed("digest", [&] {
                digester.Add(chunk.get(), read);
                return true;
            });
        copied += read;
        if (copied % kSliceBytes == 0) {
            const double now = Now();
            std::printf("slice %llu MB: %.0f MB/s\n", copied >> 20,
                        (kSliceBytes >> 20) / (now - sliceStart));
            sliceStart = now;
        }
    }
    if (way.digested) Timed("digest finish", [&] { return digester.Finish().covered; });
    FILETIME lastWrite{basic.LastWriteTime.LowPart,
                       static_cast<DWORD>(basic.LastWriteTime.HighPart)};
    if (!Timed("SetFileTime",
               [&] { return ::SetFileTime(written.Get(), nullptr, nullptr, &lastWrite); }))
        return false;
    if (way.flushed &&
        !Timed("FlushFileBuffers", [&] { return ::FlushFileBuffers(written.Get()); }))
        return false;
    Timed("CloseHandle", [&] {
        written.Reset();
        return true;
    });
    if (!Timed("SetFileAttributes",
               [&] { return ::SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL); }))
        return false;
    return Timed("MoveFileEx write-through", [&] {
        return ::MoveFileExA(temporary.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) return 1;
    const std::string mode = argv[1];
    Way way;
    way.flushed = argc == 5 && std::string(argv[2]) == "flush";
    if (mode == "ours-64k") way.chunkBytes = 64 << 10;
    if (mode == "ours-undigested") way.digested = false;
    if (mode == "ours-aligned") way.pageAligned = true;
    const bool ours =
        mode == "ours" || mode == "ours-64k" || mode == "ours-undigested" || mode == "ours-aligned";
    if ((!ours && mode != "copyfile") || (argc == 5 && (!ours || !way.flushed))) return 1;
    const std::string source = argv[argc - 2], target = argv[argc - 1];
    const double start = Now();
    const bool copied = ours ? CopyAsOurs(source, target, way) : Timed("CopyFile", [&] {
        return ::CopyFileA(source.c_str(), target.c_str(), FALSE);
    });
    const double seconds = Now() - start;
    for (const auto& [name, times] : calls)
        std::printf("%s: %d calls, total %.6f s, longest %.6f s\n", name.c_str(), times.count,
                    times.total, times.longest);
    std::printf("whole copy: %.6f s\n", seconds);
    return copied ? 0 : 2;
}
