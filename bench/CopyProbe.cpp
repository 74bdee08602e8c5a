// Times, call by call, one copy of a file made as the setup program makes it
// (shared/platform/win32/Win32FileSystem.cpp: a temporary beside the target,
// 1 MB chunks digested as they are written, the source's time and attributes,
// flushed when asked, renamed over the target with MOVEFILE_WRITE_THROUGH),
// or made by CopyFile, to find where a large copy slows down.
//   copyprobe ours|ours-64k|ours-undigested|ours-aligned|ours-overlapped [flush] <source> <target>
//   copyprobe copyfile <source> <target>
// ours-64k copies in CopyFile's 64 KB chunks, ours-undigested leaves the
// digest out, ours-aligned takes its chunk from whole pages (VirtualAlloc)
// instead of the heap: each takes one difference from CopyFile away.
// ours-overlapped digests each chunk on a second thread while the next one is
// read and written, to show what the digest would cost if it ran beside the copy.
// Prints "<call>: <count> calls, total <s> s, longest <s> s" a line, then the
// rate of each 32 MB of the chunk loop. Exit codes: 0 done, 2 a call failed,
// 1 bad usage.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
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
    bool overlapped = false;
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

// Digests the chunks it is handed on a thread of its own, one at a time.
class DigestThread {
  public:
    DigestThread()
        : ready_(::CreateEventA(nullptr, FALSE, FALSE, nullptr)),
          done_(::CreateEventA(nullptr, FALSE, FALSE, nullptr)),
          // Without its events the thread could not wait: it is not started.
          thread_(ready_ && done_ ? ::CreateThread(nullptr, 0, Run, this, 0, nullptr) : nullptr) {}
    DigestThread(const DigestThread&) = delete;
    DigestThread& operator=(const DigestThread&) = delete;
    ~DigestThread() {
        if (!Started()) return;
        Wait();
        stop_ = true;
        ::SetEvent(ready_.Get());
        ::WaitForSingleObject(thread_.Get(), INFINITE);
    }

    bool Started() const { return ready_ && done_ && thread_; }
    // Hands a chunk over once the last one is digested; the chunk must stay
    // as it is until the next Hand or Wait.
    void Hand(const char* data, DWORD size) {
        Wait();
        data_ = data;
        size_ = size;
        busy_ = true;
        ::SetEvent(ready_.Get());
    }
    // Until the chunk handed over last is digested.
    void Wait() {
        if (!busy_) return;
        Timed("digest wait", [&] { return ::WaitForSingleObject(done_.Get(), INFINITE); });
        busy_ = false;
    }
    platform::FileDigester& Digester() { return digester_; }

  private:
    static DWORD WINAPI Run(void* self) {
        auto& digest = *static_cast<DigestThread*>(self);
        for (;;) {
            ::WaitForSingleObject(digest.ready_.Get(), INFINITE);
            if (digest.stop_) return 0;
            digest.digester_.Add(digest.data_, digest.size_);
            ::SetEvent(digest.done_.Get());
        }
    }

    platform::FileDigester digester_;
    const char* data_ = nullptr;
    DWORD size_ = 0;
    bool busy_ = false;
    std::atomic<bool> stop_ = false;
    platform::win32::ScopedKernelHandle ready_;
    platform::win32::ScopedKernelHandle done_;
    platform::win32::ScopedKernelHandle thread_;
};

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
    // Two chunks in turn when the digest runs beside the copy.
    const Chunk chunks[2] = {MakeChunk(way), way.overlapped ? MakeChunk(way) : Chunk()};
    if (!chunks[0] || (way.overlapped && !chunks[1])) return false;
    std::optional<DigestThread> beside;
    if (way.overlapped && !beside.emplace().Started()) return false;
    platform::FileDigester onThisThread;
    platform::FileDigester& digester = beside ? beside->Digester() : onThisThread;
    int turn = 0;
    double sliceStart = Now();
    unsigned long long copied = 0;
    for (;;) {
        char* chunk = chunks[turn].get();
        DWORD read = 0, done = 0;
        if (!Timed("ReadFile",
                   [&] { return ::ReadFile(held.Get(), chunk, way.chunkBytes, &read, nullptr); }))
            return false;
        if (read == 0) break;
        if (!Timed("WriteFile",
                   [&] { return ::WriteFile(written.Get(), chunk, read, &done, nullptr); }))
            return false;
        if (beside) {
            beside->Hand(chunk, read);
            turn = 1 - turn;
        } else if (way.digested) {
            Timed("digest", [&] {
                digester.Add(chunk, read);
                return true;
            });
        }
        copied += read;
        if (copied % kSliceBytes == 0) {
            const double now = Now();
            std::printf("slice %llu MB: %.0f MB/s\n", copied >> 20,
                        (kSliceBytes >> 20) / (now - sliceStart));
            sliceStart = now;
        }
    }
    if (beside) beside->Wait();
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
    if (mode == "ours-overlapped") way.overlapped = true;
    const bool ours = mode == "ours" || mode == "ours-64k" || mode == "ours-undigested" ||
                      mode == "ours-aligned" || mode == "ours-overlapped";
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
