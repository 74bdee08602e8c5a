// The digest of a file, and of a PE image without what signing changes; the
// release's generator (scripts/package-digests.py) computes the same.
#include "FileDigest.h"

#include <algorithm>

#include "CertificateTable.h"

namespace platform {
namespace {

std::uint32_t Le16(const std::uint8_t* b, std::size_t at) {
    return b[at] | std::uint32_t{b[at + 1]} << 8;
}

std::uint32_t Le32(const std::uint8_t* b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

constexpr std::size_t kLfanewAt = 0x3C;
constexpr std::size_t kOptionalHeaderAfterSignature = 24;
constexpr std::size_t kCheckSumInOptionalHeader = 64;
constexpr std::size_t kCertificateEntry = 4;  // IMAGE_DIRECTORY_ENTRY_SECURITY

}  // namespace

void FileDigester::Add(const char* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    if (!decided_) {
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
    if (!decided_) Decide();
    signer_ = image_ ? SignerOfImage() : std::string();
    return {image_, covered_, sha_.Finish()};
}

// A signature appends its table at a multiple of 8 bytes and sets the entry
// to it: anything after the covered bytes must be that table and nothing else.
std::optional<std::string> FileDigester::SignerOfImage() const {
    if (tableAt_ == 0) {
        if (tableSize_ != 0) return std::nullopt;
        return std::string();
    }
    if (tableAt_ % 8 != 0 || covered_ != tableAt_ || tableTooLarge_ ||
        position_ != std::uint64_t{tableAt_} + tableSize_)
        return std::nullopt;
    return SignerOfCertificateTable(std::string_view(table_));
}

void FileDigester::Decide() {
    decided_ = true;
    const std::uint8_t* h = head_.data();
    const auto fits = [&](std::uint64_t at, std::uint64_t size) { return at + size <= headSize_; };
    if (fits(0, kLfanewAt + 4) && h[0] == 'M' && h[1] == 'Z') {
        const std::uint64_t pe = Le32(h, kLfanewAt);
        const std::uint64_t optional = pe + kOptionalHeaderAfterSignature;
        if (fits(pe, kOptionalHeaderAfterSignature + 2) && h[pe] == 'P' && h[pe + 1] == 'E' &&
            h[pe + 2] == 0 && h[pe + 3] == 0) {
            const std::uint32_t optionalSize = Le16(h, pe + 20);
            const std::uint32_t magic = Le16(h, optional);
            // PE32 and PE32+ differ in where the data directories begin.
            const std::uint64_t directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0;
            const std::uint64_t entry = directories + 8 * kCertificateEntry;
            if (directories != 0 && entry + 8 <= optionalSize && fits(optional, entry + 8) &&
                Le32(h, optional + directories - 4) > kCertificateEntry) {
                image_ = true;
                checkSumAt_ = optional + kCheckSumInOptionalHeader;
                certificateEntryAt_ = optional + entry;
                tableAt_ = Le32(h, certificateEntryAt_);
                tableSize_ = Le32(h, certificateEntryAt_ + 4);
                if (tableAt_ != 0) end_ = tableAt_;
            }
        }
    }
    Hash(h, headSize_);
}

void FileDigester::Hash(const std::uint8_t* data, std::size_t size) {
    while (size != 0 && position_ < end_) {
        // The piece up to the next field left out, or the end of the hash.
        std::uint64_t stop = std::min<std::uint64_t>(position_ + size, end_);
        bool skip = false;
        if (image_) {
            for (const auto& [at, length] :
                 {std::pair{checkSumAt_, 4}, std::pair{certificateEntryAt_, 8}}) {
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
    if (size != 0 && image_) {
        if (table_.size() + size <= kLargestTable)
            table_.append(reinterpret_cast<const char*>(data), size);
        else
            tableTooLarge_ = true;
    }
    position_ += size;
}

FileDigest DigestOf(const std::string& bytes) {
    FileDigester digester;
    digester.Add(bytes.data(), bytes.size());
    return digester.Finish();
}

bool DigestCheck::Accepts() {
    const FileDigest digest = digester_.Finish();
    const std::optional<std::string>& signer = digester_.Signer();
    return digest == expected_ && signer &&
           (signer->empty() || (!signer_.empty() && *signer == signer_));
}

}  // namespace platform
