// The digest of a file, and of a PE image without what signing changes; the
// release's generator (scripts/package-digests.py) computes the same.
#include "FileDigest.h"

#include <algorithm>

#include "CertificateTable.h"

namespace platform {
namespace {

// Computes a SHA-256 that is the same for a PE image with or without its signature, and finds who
// signed it. Add holds back the first bytes until Decide can parse them as headers; from then on
// everything goes through Hash, which leaves out two header fields and stops at the certificate
// table, keeping the bytes after it. Finish must follow the last Add, since it checks those kept
// bytes against the total length. SignerOfFile reaches the same answer from the headers and table
// alone.
std::uint32_t Le16(const std::uint8_t* b, std::size_t at) {
    return b[at] | std::uint32_t{b[at + 1]} << 8;
}

std::uint32_t Le32(const std::uint8_t* b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

constexpr std::size_t kLfanewAt = 0x3C;
// The 4-byte signature plus the 20-byte file header.
constexpr std::size_t kOptionalHeaderAfterSignature = 24;
constexpr std::size_t kCheckSumInOptionalHeader = 64;
constexpr std::size_t kCertificateEntry = 4;  // IMAGE_DIRECTORY_ENTRY_SECURITY

}  // namespace

void FileDigester::Add(const char* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    if (!decided_) {
        // A first piece of 10000 bytes puts 4096 in the head; Decide hashes those, and the other
        // 5904 go straight to Hash.
        const std::size_t take = std::min(size, kHeaderBytes - headSize_);
        std::copy(bytes, bytes + take, head_.data() + headSize_);
        headSize_ += take;
        bytes += take;
        size -= take;
        if (headSize_ < kHeaderBytes) return;
        Decide();
    }
    Hash(bytes, size);
}

FileDigest FileDigester::Finish() {
    // A file shorter than the head buffer never triggered Decide in Add, so it is parsed and
    // hashed here.
    if (!decided_) Decide();
    signer_ = image_ ? SignerOfTable(*image_, position_, table_) : std::string();
    return {image_.has_value(), covered_, sha_.Finish()};
}

std::optional<std::string> FileDigester::SignerOfFile(const Reader& read, std::uint64_t fileSize) {
    const std::string head = read(0, kHeaderBytes);
    const auto image =
        ReadImageHeader(reinterpret_cast<const std::uint8_t*>(head.data()), head.size());
    if (!image) return std::string();
    // Refused before reading, so a header cannot demand a huge read; Finish also gives nullopt
    // here, as Hash keeps too little of such a table.
    if (image->tableSize > kLargestTable) return std::nullopt;
    const std::string table =
        image->tableAt == 0 ? std::string() : read(image->tableAt, image->tableSize);
    return SignerOfTable(*image, fileSize, table);
}

// A signature appends its table at a multiple of 8 bytes and sets the entry
// to it: anything after the covered bytes must be that table and nothing else.
std::optional<std::string> FileDigester::SignerOfTable(const ImageHeader& header,
                                                       std::uint64_t fileSize,
                                                       std::string_view table) {
    if (header.tableAt == 0) {
        if (header.tableSize != 0) return std::nullopt;
        return std::string();
    }
    // A table at 8192 of 1024 bytes needs a file of exactly 9216. The sum is widened to 64 bits so
    // that it cannot wrap.
    if (header.tableAt % 8 != 0 || fileSize != std::uint64_t{header.tableAt} + header.tableSize ||
        table.size() != header.tableSize)
        return std::nullopt;
    return SignerOfCertificateTable(table);
}

std::optional<FileDigester::ImageHeader> FileDigester::ReadImageHeader(const std::uint8_t* h,
                                                                       std::size_t size) {
    // Offsets are 64-bit, so a header offset near 4 GiB cannot wrap round and seem to fit.
    const auto fits = [&](std::uint64_t at, std::uint64_t length) { return at + length <= size; };
    if (!fits(0, kLfanewAt + 4) || h[0] != 'M' || h[1] != 'Z') return std::nullopt;
    const std::uint64_t pe = Le32(h, kLfanewAt);
    const std::uint64_t optional = pe + kOptionalHeaderAfterSignature;
    if (!fits(pe, kOptionalHeaderAfterSignature + 2) || h[pe] != 'P' || h[pe + 1] != 'E' ||
        h[pe + 2] != 0 || h[pe + 3] != 0)
        return std::nullopt;
    const std::uint32_t optionalSize = Le16(h, pe + 20);
    const std::uint32_t magic = Le16(h, optional);
    // PE32 and PE32+ differ in where the data directories begin.
    const std::uint64_t directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0;
    const std::uint64_t entry = directories + 8 * kCertificateEntry;
    // The count of directories sits in the 4 bytes before the first one and must exceed 4 for
    // entry 4 to exist. It is read last, once the bounds are known to hold.
    if (directories == 0 || entry + 8 > optionalSize || !fits(optional, entry + 8) ||
        Le32(h, optional + directories - 4) <= kCertificateEntry)
        return std::nullopt;
    ImageHeader header;
    header.checkSumAt = optional + kCheckSumInOptionalHeader;
    header.certificateEntryAt = optional + entry;
    header.tableAt = Le32(h, header.certificateEntryAt);
    header.tableSize = Le32(h, header.certificateEntryAt + 4);
    return header;
}

void FileDigester::Decide() {
    decided_ = true;
    image_ = ReadImageHeader(head_.data(), headSize_);
    // With no table, the end stays at its maximum and the whole file is hashed.
    if (image_ && image_->tableAt != 0) end_ = image_->tableAt;
    Hash(head_.data(), headSize_);
}

void FileDigester::Hash(const std::uint8_t* data, std::size_t size) {
    // For a PE32 image with its signature at 128, the fields are at 216 and 280: bytes 0-215 are
    // hashed, 216-219 skipped, 220-279 hashed, 280-287 skipped, then the rest up to the end.
    // Skipped bytes still count as covered.
    while (size != 0 && position_ < end_) {
        // The piece up to the next field left out, or the end of the hash.
        std::uint64_t stop = std::min<std::uint64_t>(position_ + size, end_);
        bool skip = false;
        if (image_) {
            for (const auto& [at, length] :
                 {std::pair{image_->checkSumAt, 4}, std::pair{image_->certificateEntryAt, 8}}) {
                if (position_ >= at && position_ < at + length) {
                    skip = true;
                    stop = std::min<std::uint64_t>(stop, at + length);
                } else if (at > position_) {
                    stop = std::min(stop, at);
                }
            }
        }
        const auto piece = static_cast<std::size_t>(stop - position_);
        if (!skip) sha_.Update(data, piece);
        data += piece;
        size -= piece;
        position_ = stop;
        covered_ = position_;
    }
    // Past a largest table only the start is kept: shorter than the bytes
    // after the hash, it is then no table that ends the file.
    if (size != 0 && image_ && position_ - end_ + size <= kLargestTable)
        table_.append(reinterpret_cast<const char*>(data), size);
    // Bytes past the hash count too, so that Finish can use the position as the file's size.
    position_ += size;
}

FileDigest DigestOf(const std::string& bytes) {
    FileDigester digester;
    digester.Add(bytes.data(), bytes.size());
    return digester.Finish();
}

bool DigestCheck::Accepts() {
    // Finish has to run first, because it sets the signer read next.
    const FileDigest digest = digester_.Finish();
    const std::optional<std::string>& signer = digester_.Signer();
    return digest == expected_ && signer &&
           (signer->empty() || (!signer_.empty() && *signer == signer_));
}

}  // namespace platform
