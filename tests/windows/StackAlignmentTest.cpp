// The 32-bit build at the stack alignment 32-bit Windows promises: 4 bytes.
// Wine's own user32 keeps 16 when it calls a window procedure, Windows' does
// not, so the digest is called here from a thunk that leaves the stack 0, 4, 8
// and 12 bytes off 16, on every compression the program can choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Sha256.h"

#if defined(__i386__)

namespace {

using platform::Sha256;

// Calls `function(state, blocks, count)` with the stack pointer `offset` bytes
// below a multiple of 16 at the call, where GCC's own calls leave it at one.
__attribute__((naked)) void CallWithStackOffset(platform::Sha256::Compressor, std::uint32_t*,
                                                const std::uint8_t*, std::size_t, std::size_t) {
    asm("push %ebp\n"
        "mov %esp, %ebp\n"
        "and $-16, %esp\n"
        "sub 24(%ebp), %esp\n"
        "sub $4, %esp\n"
        "push 20(%ebp)\n"
        "push 16(%ebp)\n"
        "push 12(%ebp)\n"
        "call *8(%ebp)\n"
        "mov %ebp, %esp\n"
        "pop %ebp\n"
        "ret\n");
}

// A stand-in compressor that stores the stack pointer its caller had at the call.
__attribute__((naked)) void StoreStackPointerAtCall(std::uint32_t*, const std::uint8_t*,
                                                    std::size_t) {
    asm("mov 4(%esp), %eax\n"
        "lea 4(%esp), %ecx\n"
        "mov %ecx, (%eax)\n"
        "ret\n");
}

TEST(StackAlignment, TheThunkLeavesTheStackAsItSays) {
    for (std::size_t offset : {0u, 4u, 8u, 12u}) {
        std::uint32_t stackPointer = 0;
        CallWithStackOffset(StoreStackPointerAtCall, &stackPointer, nullptr, 0, offset);
        EXPECT_EQ((0u - stackPointer) % 16, offset);
    }
}

TEST(StackAlignment, EveryCompressionDigestsAtEveryOffset) {
    std::vector<std::uint8_t> blocks(4096);
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = static_cast<std::uint8_t>(i * 131);
    std::vector<Sha256::Compressor> compressions = {Sha256::CompressPortably};
    if (Sha256::Accelerated() != nullptr) compressions.push_back(Sha256::Accelerated());

    std::uint32_t expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Sha256::CompressPortably(expected, blocks.data(), blocks.size() / 64);
    for (std::size_t which = 0; which < compressions.size(); ++which) {
        for (std::size_t offset : {0u, 4u, 8u, 12u}) {
            std::uint32_t state[8] = {1, 2, 3, 4, 5, 6, 7, 8};
            CallWithStackOffset(compressions[which], state, blocks.data(), blocks.size() / 64,
                                offset);
            EXPECT_TRUE(std::equal(state, state + 8, expected))
                << "compression " << which << " at offset " << offset;
        }
    }
}

}  // namespace

#endif
