// What a file is checked against before it is installed: its SHA-256, over
// the bytes an Authenticode signature leaves as they were when the file is a
// PE image, so that one digest holds for the file signed and unsigned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "FileSystem.h"
#include "Sha256.h"

namespace platform {

struct FileDigest {
    // Read as a PE image: the header's CheckSum and Certificate Table entry
    // are left out, and the hash ends where the certificate table begins.
    bool image = false;
    // The bytes the hash runs over: up to the certificate table of an image
    // that has one, else the whole file. Compared too, so that a certificate
    // entry made up to point early cannot pass off a file cut short or
    // changed after that point.
    std::uint64_t covered = 0;
    Sha256::Digest sha256{};

    bool operator==(const FileDigest&) const = default;
};

// Digests a file fed to it in order, in pieces of any size, as a copy reads
// and writes it: no second read of the file is needed.
class FileDigester {
  public:
    void Add(const char* data, std::size_t size);
    // Once, after the last piece.
    FileDigest Finish();
    // After Finish: who signed an image ("" for an unsigned one and for a
    // file that is no image), or nullopt when the image's certificate table
    // does not start where the covered bytes end, does not run exactly to the
    // end of the file, or is not well formed.
    const std::optional<std::string>& Signer() const { return signer_; }

    // Who signed an image, as Signer() gives it after the whole file, read
    // from its headers and its certificate table alone, without hashing the
    // rest: `read(at, size)` gives the file's bytes from `at`, fewer only where
    // the file of `fileSize` bytes ends.
    using Reader = std::function<std::string(std::uint64_t at, std::size_t size)>;
    static std::optional<std::string> SignerOfFile(const Reader& read, std::uint64_t fileSize);

    // The headers of an image must lie within this many bytes at the start of
    // the file to be read as such; the first bytes wait here until then.
    static constexpr std::size_t kHeaderBytes = 4096;
    // A certificate table is kept to be read, up to this size; a signature
    // with its chain and time stamp takes some tens of kilobytes.
    static constexpr std::size_t kLargestTable = 256 * 1024;

  private:
    // What an image's headers give: the offsets of the two fields the hash
    // leaves out, and the certificate entry.
    struct ImageHeader {
        std::uint64_t checkSumAt = 0;
        std::uint64_t certificateEntryAt = 0;
        std::uint32_t tableAt = 0;
        std::uint32_t tableSize = 0;
    };
    // nullopt for first bytes that are no image's headers.
    static std::optional<ImageHeader> ReadImageHeader(const std::uint8_t* head, std::size_t size);
    // Whether the table, if there is one, ends the file as Windows reads it;
    // nullopt when it does not, "" when there is none.
    static std::optional<std::string> SignerOfTable(const ImageHeader& header,
                                                    std::uint64_t fileSize, std::string_view table);

    // Reads the held first bytes as an image's headers if they are, then
    // hashes them.
    void Decide();
    void Hash(const std::uint8_t* data, std::size_t size);

    std::array<std::uint8_t, kHeaderBytes> head_;
    std::size_t headSize_ = 0;
    bool decided_ = false;
    std::optional<ImageHeader> image_;
    // Where the hash ends: at the certificate table of an image that has one.
    std::uint64_t end_ = UINT64_MAX;
    std::uint64_t position_ = 0;
    std::uint64_t covered_ = 0;
    // The bytes past the hash, up to the largest table.
    std::string table_;
    std::optional<std::string> signer_;
    Sha256 sha_;
};

FileDigest DigestOf(const std::string& bytes);

// Accepts a copy whose bytes have the expected digest and that, if it is a
// signed image, is signed as `signer` is: the setup program's own signer
// ("" when it is unsigned, so that no signed image passes). A signature is
// made after the digests, so this is what keeps another publisher's out.
class DigestCheck : public CopyCheck {
  public:
    DigestCheck(const FileDigest& expected, std::string signer)
        : expected_(expected), signer_(std::move(signer)) {}
    void Add(const char* data, std::size_t size) override { digester_.Add(data, size); }
    bool Accepts() override;

  private:
    const FileDigest& expected_;
    const std::string signer_;
    FileDigester digester_;
};

}  // namespace platform
