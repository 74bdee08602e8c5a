// SHA-256 (FIPS 180-4), fed in pieces of any size: the digest the setup
// program checks its package files with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(const std::uint8_t* data, std::size_t size);
    // Ends the message; the object is spent afterwards.
    Digest Finish();

    // Runs 64-byte blocks through the compression function, portably or on
    // the processor's SHA instructions where it has them: both give the same.
    using Compressor = void (*)(std::uint32_t* state, const std::uint8_t* blocks,
                                std::size_t count);
    static void CompressPortably(std::uint32_t* state, const std::uint8_t* blocks,
                                 std::size_t count);
    // nullptr where the processor has no SHA instructions.
    static Compressor Accelerated();

  private:
    Compressor compress_;
    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace platform
