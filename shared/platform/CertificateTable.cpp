// A WIN_CERTIFICATE entry is its length, revision and type, then a DER
// PKCS#7 ContentInfo of SignedData; only the SignedData's certificates field
// is read, by the few DER rules the way to it needs.
#include "CertificateTable.h"

#include <cstdint>

namespace platform {
namespace {

constexpr std::size_t kEntryHeader = 8;
constexpr std::uint16_t kRevision2 = 0x0200;       // WIN_CERT_REVISION_2_0
constexpr std::uint16_t kPkcsSignedData = 0x0002;  // WIN_CERT_TYPE_PKCS_SIGNED_DATA
constexpr std::string_view kSignedDataOid = "\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02";

std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// One DER element: its tag, its contents, and the whole element as it is in
// the bytes.
struct Element {
    std::uint8_t tag = 0;
    std::string_view contents;
    std::string_view whole;
};

// Takes the next element off the front of `bytes`; nullopt for anything DER
// does not allow here (indefinite or over-long lengths, a length past the end).
std::optional<Element> Next(std::string_view& bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const auto tag = static_cast<std::uint8_t>(bytes[0]);
    if ((tag & 0x1F) == 0x1F) return std::nullopt;
    std::size_t length = static_cast<std::uint8_t>(bytes[1]);
    std::size_t header = 2;
    if (length & 0x80) {
        const std::size_t count = length & 0x7F;
        if (count == 0 || count > 4 || bytes.size() < 2 + count) return std::nullopt;
        length = 0;
        for (std::size_t i = 0; i < count; ++i)
            length = length << 8 | static_cast<std::uint8_t>(bytes[2 + i]);
        header += count;
    }
    if (length > bytes.size() - header) return std::nullopt;
    Element element{tag, bytes.substr(header, length), bytes.substr(0, header + length)};
    bytes.remove_prefix(header + length);
    return element;
}

// The certificates field of the ContentInfo holding a SignedData that
// `signature` starts with; what follows it is left in `signature`.
std::optional<std::string_view> CertificatesOf(std::string_view& signature) {
    const auto info = Next(signature);
    if (!info || info->tag != 0x30) return std::nullopt;
    std::string_view in = info->contents;
    const auto type = Next(in);
    const auto explicitContent = Next(in);
    if (!type || type->tag != 0x06 || type->contents != kSignedDataOid || !explicitContent ||
        explicitContent->tag != 0xA0)
        return std::nullopt;
    std::string_view content = explicitContent->contents;
    const auto signedData = Next(content);
    if (!signedData || signedData->tag != 0x30) return std::nullopt;
    std::string_view fields = signedData->contents;
    const auto version = Next(fields);
    const auto digestAlgorithms = Next(fields);
    const auto encapsulated = Next(fields);
    const auto certificates = Next(fields);
    if (!version || version->tag != 0x02 || !digestAlgorithms || digestAlgorithms->tag != 0x31 ||
        !encapsulated || encapsulated->tag != 0x30 || !certificates || certificates->tag != 0xA0 ||
        certificates->contents.empty())
        return std::nullopt;
    return certificates->whole;
}

}  // namespace

std::optional<std::string> SignerOfCertificateTable(std::string_view table) {
    if (table.empty()) return std::nullopt;
    std::string signer;
    std::size_t at = 0;
    while (at < table.size()) {
        if (table.size() - at < kEntryHeader) return std::nullopt;
        const std::uint32_t length = Le(table, at, 4);
        if (length < kEntryHeader || length > table.size() - at) return std::nullopt;
        if (Le(table, at + 4, 2) != kRevision2 || Le(table, at + 6, 2) != kPkcsSignedData)
            return std::nullopt;
        std::string_view signature = table.substr(at + kEntryHeader, length - kEntryHeader);
        const auto certificates = CertificatesOf(signature);
        if (!certificates) return std::nullopt;
        signer += *certificates;
        // Signing tools pad to 8 bytes inside the entry's length or after it:
        // either way zeros, fewer than 8 of them.
        const std::size_t signatureEnd = at + length - signature.size();
        const std::size_t padded = (at + length + 7) / 8 * 8;
        if (padded > table.size() || padded - signatureEnd >= 8) return std::nullopt;
        for (std::size_t i = signatureEnd; i < padded; ++i)
            if (table[i] != '\0') return std::nullopt;
        at = padded;
    }
    return signer;
}

}  // namespace platform
