// The program's own file, of which only the headers and the certificate
// table are read: hashing the whole image at every start would only delay the
// wizard.
#include "OwnSigner.h"

#include <windows.h>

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
    LARGE_INTEGER size;
    if (!file || !::GetFileSizeEx(file.Get(), &size)) return {};
    // A read that fails gives no bytes, which no table passes for.
    const auto read = [&](std::uint64_t at, std::size_t wanted) {
        std::string bytes(wanted, '\0');
        LARGE_INTEGER offset;
        offset.QuadPart = static_cast<LONGLONG>(at);
        DWORD got = 0;
        if (!::SetFilePointerEx(file.Get(), offset, nullptr, FILE_BEGIN) ||
            !::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(wanted), &got, nullptr))
            got = 0;
        bytes.resize(got);
        return bytes;
    };
    return platform::FileDigester::SignerOfFile(read, static_cast<std::uint64_t>(size.QuadPart))
        .value_or(std::string());
}
