// The program's own file read once through the digester, which is what reads
// an image's certificate table.
#include "OwnSigner.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/FileDigest.h"
#include "platform/win32/ScopedHandle.h"

std::string OwnSigner() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) break;
        path.resize(path.size() * 2);
    }
    platform::win32::ScopedFile file(::CreateFileW(path.data(), GENERIC_READ, FILE_SHARE_READ,
                                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                                   nullptr));
    if (!file) return {};
    constexpr DWORD kChunk = 1 << 16;
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    platform::FileDigester digester;
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), chunk.get(), kChunk, &read, nullptr)) return {};
        if (read == 0) break;
        digester.Add(chunk.get(), read);
    }
    digester.Finish();
    return digester.Signer().value_or(std::string());
}
