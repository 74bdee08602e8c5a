// SHA-256 against the standard's examples, the same on every processor path,
// and the package file digest: fed in any pieces, and one digest for a PE
// image signed and unsigned, but not for one changed or cut short.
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

}  // namespace
