// Small PE images made in the tests, unsigned and as a signature leaves them,
// for the digest that must be the same for both.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Sha256.h"

namespace pefixture {

// As the build's listing writes a digest: lowercase hex.
inline std::string Hex(const platform::Sha256::Digest& digest) {
    std::string text;
    char pair[3];
    for (auto byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

constexpr std::uint32_t kPe = 0x80;
constexpr std::uint32_t kOptional = kPe + 24;

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

inline void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// Where the Certificate Table entry of the data directory lies.
inline std::size_t CertificateEntry(bool pe32Plus) {
    return kOptional + (pe32Plus ? 112 : 96) + 8 * 4;
}

// An unsigned image of `size` bytes with a body that varies byte by byte.
inline std::string Image(std::size_t size, bool pe32Plus = false) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0x200; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put32(bytes, 0x3C, kPe);
    bytes.replace(kPe, 4, std::string("PE\0\0", 4));
    Put16(bytes, kPe + 20, pe32Plus ? 240 : 224);  // SizeOfOptionalHeader
    Put16(bytes, kOptional, pe32Plus ? 0x20B : 0x10B);
    Put32(bytes, kOptional + (pe32Plus ? 108 : 92), 16);  // NumberOfRvaAndSizes
    Put32(bytes, kOptional + 64, 0x1234);                 // CheckSum
    return bytes;
}

// A DER element, as a signing tool writes its signature.
inline std::string Der(unsigned char tag, const std::string& contents) {
    std::string header(1, static_cast<char>(tag));
    if (contents.size() < 0x80) {
        header += static_cast<char>(contents.size());
    } else {
        header += '\x82';
        header += static_cast<char>(contents.size() >> 8);
        header += static_cast<char>(contents.size());
    }
    return header + contents;
}

// The certificates field a signature by `publisher` carries: what
// FileDigester::Signer gives for it.
inline std::string SignerField(const std::string& publisher) {
    return Der(0xA0, Der(0x30, Der(0x0C, publisher)));
}

// A PKCS#7 SignedData carrying one certificate that names the publisher.
inline std::string Pkcs7(const std::string& publisher) {
    const std::string signedDataOid("\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02", 9);
    const std::string dataOid("\x2a\x86\x48\x86\xf7\x0d\x01\x07\x01", 9);
    const std::string signedData =
        Der(0x30, Der(0x02, "\x01") + Der(0x31, "") + Der(0x30, Der(0x06, dataOid)) +
                      SignerField(publisher) + Der(0x31, ""));
    return Der(0x30, Der(0x06, signedDataOid) + Der(0xA0, signedData));
}

// One WIN_CERTIFICATE entry holding `content`, padded with zeros to 8 bytes,
// its length counting the padding, as osslsigncode writes one.
inline std::string CertificateEntryOf(const std::string& content) {
    std::string entry(8, '\0');
    Put16(entry, 4, 0x0200);  // WIN_CERT_REVISION_2_0
    Put16(entry, 6, 0x0002);  // WIN_CERT_TYPE_PKCS_SIGNED_DATA
    entry += content;
    entry.resize((entry.size() + 7) / 8 * 8, '\0');
    Put32(entry, 0, static_cast<std::uint32_t>(entry.size()));
    return entry;
}

// The publisher the tests' setup program is signed by; its entry needs
// padding, so that the padding can be checked.
constexpr const char* kPublisher = "Strumbolt";

// What a signature does to an image: a new check sum, the certificate entry
// set, the table appended.
inline std::string Signed(std::string image, bool pe32Plus = false,
                          const std::string& publisher = kPublisher) {
    const std::string table = CertificateEntryOf(Pkcs7(publisher));
    Put32(image, kOptional + 64, 0xC0FFEE);
    Put32(image, CertificateEntry(pe32Plus), static_cast<std::uint32_t>(image.size()));
    Put32(image, CertificateEntry(pe32Plus) + 4, static_cast<std::uint32_t>(table.size()));
    return image + table;
}

// A certificate entry that points into the image's own bytes.
inline std::string WithEarlyCertificateEntry(std::string image, std::uint32_t at) {
    Put32(image, CertificateEntry(false), at);
    Put32(image, CertificateEntry(false) + 4, static_cast<std::uint32_t>(image.size() - at));
    return image;
}

}  // namespace pefixture
