// SHA-256 in portable C++; the 200 MB program of the large package made the
// compression function worth the SHA instructions of x86 processors that
// have them (Sha256Accelerated.cpp), some five times as fast.
#include "Sha256.h"

#include <algorithm>
#include <cstring>

#include "Sha256Rounds.h"

namespace platform {
namespace {

// Hashes a message in 64-byte blocks. The constructor picks the compression function, Update runs
// whole blocks straight from the caller's memory and keeps the remainder in pending_, and Finish
// pads through Update before reading the digest from state_. Between calls pendingSize_ stays
// below 64, which the padding arithmetic relies on.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// Each byte is widened before its shift, since a promoted int could overflow at 24 bits. Bytes 01
// 02 03 04 give 0x01020304.
std::uint32_t LoadBigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

Sha256::Sha256() : compress_(Accelerated() ? Accelerated() : CompressPortably) {}

void Sha256::CompressPortably(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    for (; count != 0; --count, blocks += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(blocks + 4 * i);
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) +
                                     ((e & f) ^ (~e & g)) + sha256::kRound[i] + w[i];
            const std::uint32_t t2 =
                (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

void Sha256::Update(const std::uint8_t* data, std::size_t size) {
    length_ += size;
    // Tops up a partial block first: with 10 bytes pending and 100 arriving, 54 complete the block
    // and the other 46 become the new remainder.
    if (pendingSize_ != 0) {
        const std::size_t take = std::min(size, pending_.size() - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, data, take);
        pendingSize_ += take;
        data += take;
        size -= take;
        // All input is used up here; going on would reset pendingSize_ to 0 and lose the bytes.
        if (pendingSize_ < pending_.size()) return;
        compress_(state_.data(), pending_.data(), 1);
        pendingSize_ = 0;
    }
    compress_(state_.data(), data, size / 64);
    pendingSize_ = size % 64;
    if (pendingSize_ != 0) std::memcpy(pending_.data(), data + size - pendingSize_, pendingSize_);
}

Sha256::Digest Sha256::Finish() {
    // Taken before the padding goes through Update, which adds to length_.
    const std::uint64_t bits = length_ * 8;
    std::uint8_t tail[72] = {0x80};
    // Leaves 8 bytes for the length at a block's end: 3 pending bytes take 53 of padding, 60 take
    // 60 and spill into a second block. The extreme, 56 pending, takes 64 and fills tail exactly.
    const std::size_t padding = (pendingSize_ < 56 ? 56 : 120) - pendingSize_;
    for (int i = 0; i < 8; ++i) tail[padding + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(tail, padding + 8);
    Digest digest;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
    return digest;
}

}  // namespace platform
