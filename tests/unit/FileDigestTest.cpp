// SHA-256 against the standard's examples, the same on every processor path,
// and the package file digest: fed in any pieces, and one digest for a PE
// image signed and unsigned, but not for one changed or cut short; and the
// check a copy passes, which also wants an image to end with a well-formed
// certificate table of the setup program's own signer, or with no table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PeFixtures.h"
#include "platform/FileDigest.h"
#include "platform/Sha256.h"

namespace {

using pefixture::Hex;
using platform::DigestOf;
using platform::FileDigest;
using platform::Sha256;

Sha256::Digest Sha(const std::string& bytes) {
    Sha256 sha;
    sha.Update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return sha.Finish();
}

std::string Varied(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
    return bytes;
}

TEST(Sha256, GivesTheStandardsDigests) {
    const struct {
        std::string message, digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(Sha(c.message)), c.digest) << c.message.size();
}

TEST(Sha256, GivesOneDigestWhateverThePiecesAndTheProcessorPath) {
    // Lengths about each block's padding boundaries and across many blocks.
    for (std::size_t size : {55, 56, 63, 64, 65, 119, 120, 1000, 70001}) {
        const std::string message = Varied(size);
        const Sha256::Digest whole = Sha(message);
        for (std::size_t piece : {1, 3, 63, 64, 100}) {
            Sha256 sha;
            for (std::size_t at = 0; at < size; at += piece)
                sha.Update(reinterpret_cast<const std::uint8_t*>(message.data()) + at,
                           std::min(piece, size - at));
            EXPECT_EQ(sha.Finish(), whole) << size << " in pieces of " << piece;
        }
    }
    const Sha256::Compressor accelerated = Sha256::Accelerated();
    if (!accelerated) GTEST_SKIP() << "this processor has no SHA instructions";
    const std::string blocks = Varied(64 * 1000);
    for (std::size_t count : {1, 2, 1000}) {
        std::uint32_t portable[8] = {1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFF};
        std::uint32_t fast[8] = {1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFF};
        const auto* data = reinterpret_cast<const std::uint8_t*>(blocks.data());
        Sha256::CompressPortably(portable, data, count);
        accelerated(fast, data, count);
        EXPECT_TRUE(std::equal(portable, portable + 8, fast)) << count << " blocks";
    }
}

TEST(FileDigest, OfAFileThatIsNoImageIsItsSha256AndLength) {
    const std::string notImages[] = {
        "", "package:house.mid", Varied(5000),
        // "MZ" alone, and headers that lie beyond where an image's must.
        "MZ" + Varied(300), [] {
            std::string far = pefixture::Image(9000);
            pefixture::Put32(far, 0x3C, 5000);
            return far;
        }()};
    for (const auto& bytes : notImages) {
        const FileDigest digest = DigestOf(bytes);
        EXPECT_FALSE(digest.image);
        EXPECT_EQ(digest.covered, bytes.size());
        EXPECT_EQ(digest.sha256, Sha(bytes));
    }
}

TEST(FileDigest, OfAnImageIsTheSameSignedAndUnsignedButNotChangedOrCutShort) {
    for (bool pe32Plus : {false, true}) {
        SCOPED_TRACE(pe32Plus ? "PE32+" : "PE32");
        const std::string image = pefixture::Image(6144, pe32Plus);
        const FileDigest unsigned_ = DigestOf(image);
        EXPECT_TRUE(unsigned_.image);
        EXPECT_EQ(unsigned_.covered, image.size());
        EXPECT_EQ(DigestOf(pefixture::Signed(image, pe32Plus)), unsigned_);

        std::string changed = image;
        changed[5000] ^= 1;
        EXPECT_NE(DigestOf(changed), unsigned_);
        EXPECT_NE(DigestOf(pefixture::Signed(changed, pe32Plus)), unsigned_);
        EXPECT_NE(DigestOf(image.substr(0, 6000)), unsigned_);
        EXPECT_NE(DigestOf(image + "more"), unsigned_);
    }
    // A made-up certificate entry that points into the image would leave the
    // rest unchecked: what the hash covers tells it apart.
    const std::string image = pefixture::Image(6144);
    std::string changedLate = pefixture::WithEarlyCertificateEntry(image, 4096);
    changedLate[5000] ^= 1;
    const FileDigest early = DigestOf(changedLate);
    EXPECT_EQ(early.covered, 4096u);
    EXPECT_NE(early, DigestOf(image));
}

TEST(FileDigest, IsTheSameFedInAnyPieces) {
    const std::string files[] = {pefixture::Signed(pefixture::Image(9000)), Varied(9000), "MZ"};
    for (const auto& bytes : files) {
        const FileDigest whole = DigestOf(bytes);
        for (std::size_t piece : {1, 7, 4095, 4096, 4097}) {
            platform::FileDigester digester;
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                digester.Add(bytes.data() + at, std::min(piece, bytes.size() - at));
            EXPECT_EQ(digester.Finish(), whole) << bytes.size() << " in pieces of " << piece;
        }
    }
}

std::string WithCertificateEntry(std::string image, std::uint32_t at, std::uint32_t size) {
    pefixture::Put32(image, pefixture::CertificateEntry(false), at);
    pefixture::Put32(image, pefixture::CertificateEntry(false) + 4, size);
    return image;
}

// Whether a copy of `bytes` passes the check that `expected` and the setup
// program's own signer make, fed in pieces as a copy feeds it.
bool Accepted(const std::string& bytes, const FileDigest& expected, const std::string& signer) {
    platform::DigestCheck check(expected, signer);
    for (std::size_t at = 0; at < bytes.size(); at += 1000)
        check.Add(bytes.data() + at, std::min<std::size_t>(1000, bytes.size() - at));
    return check.Accepts();
}

// Who signed a file, read from its headers and table as the setup program
// reads its own; the reads it made are counted in `read`.
std::optional<std::string> SignerOfFile(const std::string& bytes, std::size_t* read = nullptr) {
    return platform::FileDigester::SignerOfFile(
        [&](std::uint64_t at, std::size_t size) {
            const std::string part = at < bytes.size() ? bytes.substr(at, size) : std::string();
            if (read) *read += part.size();
            return part;
        },
        bytes.size());
}

TEST(DigestCheck, TakesAnImageOnlyWhenItEndsWithAWellFormedTableOfTheSetupsOwnSigner) {
    using namespace pefixture;
    const std::string image = Image(6144);
    const std::string signedImage = Signed(image);
    const std::uint32_t tableSize = static_cast<std::uint32_t>(signedImage.size() - image.size());
    const std::string ours = SignerField(kPublisher);
    // The fixture's entry ends short of 8 bytes, so that its padding is there to spoil.
    ASSERT_NE((8 + Pkcs7(kPublisher).size()) % 8, 0u);
    const auto withEntryLength = [&](std::uint32_t length) {
        std::string bytes = signedImage;
        Put32(bytes, image.size(), length);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string signer;  // the setup program's own
        bool accepted;
    };
    const Case cases[] = {
        {"unsigned, setup unsigned", image, "", true},
        {"unsigned, setup signed", image, ours, true},
        {"signed by the setup's signer", signedImage, ours, true},
        {"signed, setup unsigned", signedImage, "", false},
        {"signed by another publisher", Signed(image, false, "Another Publisher"), ours, false},
        {"bytes appended, the entry pointed at them",
         WithCertificateEntry(image, 6144, 16) + std::string(16, 'x'), "", false},
        {"bytes appended after the table", signedImage + std::string(8, '\0'), ours, false},
        {"a table longer than the file", WithCertificateEntry(signedImage, 6144, tableSize + 8),
         ours, false},
        {"a table shorter than the file", WithCertificateEntry(signedImage, 6144, tableSize - 8),
         ours, false},
        {"an entry length past the table", withEntryLength(tableSize + 1), ours, false},
        {"an entry length shorter than its header", withEntryLength(4), ours, false},
        {"an entry length cutting the signature", withEntryLength(tableSize - 8), ours, false},
        {"non-zero padding", signedImage.substr(0, signedImage.size() - 1) + "x", ours, false},
        {"a table of zeros", WithCertificateEntry(image, 6144, 16) + std::string(16, '\0'), ours,
         false},
        {"no table address with a size", WithCertificateEntry(image, 0, 16), "", false},
        {"the padding outside the entry's length",
         withEntryLength(static_cast<std::uint32_t>(8 + Pkcs7(kPublisher).size())), ours, true},
        {"a table larger than any the check holds",
         WithCertificateEntry(image, 6144, platform::FileDigester::kLargestTable + 8) +
             signedImage.substr(6144) +
             std::string(platform::FileDigester::kLargestTable + 8 - tableSize, '\0'),
         ours, false},
        {"eight more zeros of padding",
         [&] {
             std::string table = CertificateEntryOf(Pkcs7(kPublisher)) + std::string(8, '\0');
             Put32(table, 0, static_cast<std::uint32_t>(table.size()));
             return WithCertificateEntry(image, 6144, static_cast<std::uint32_t>(table.size())) +
                    table;
         }(),
         ours, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Accepted(c.bytes, DigestOf(image), c.signer), c.accepted);
        // Read from the headers and the table alone, the signer is the same.
        platform::FileDigester whole;
        whole.Add(c.bytes.data(), c.bytes.size());
        whole.Finish();
        EXPECT_EQ(SignerOfFile(c.bytes), whole.Signer());
    }
    // Windows wants the table at a multiple of 8 bytes.
    const std::string odd = image + "1234";
    EXPECT_FALSE(Accepted(WithCertificateEntry(odd, 6148, tableSize) + signedImage.substr(6144),
                          DigestOf(odd), ours));
    // Who signed the setup program is read as the check reads an image.
    EXPECT_EQ(SignerOfFile(signedImage), ours);
    EXPECT_EQ(SignerOfFile(image), "");
    // Only the headers and the table are read, not the image they sign.
    const std::size_t body = 1 << 20;
    const std::string large = Signed(Image(body));
    std::size_t read = 0;
    EXPECT_EQ(SignerOfFile(large, &read), ours);
    EXPECT_LE(read, platform::FileDigester::kHeaderBytes + (large.size() - body));
}

}  // namespace
