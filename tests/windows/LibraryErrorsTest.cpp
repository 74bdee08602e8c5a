// The shipped programs' stand-in for libstdc++'s throw helpers: what the library
// throws still reaches a catch of std::exception, with the library's message.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::string CaughtMessage(const std::function<void()>& fault) {
    try {
        fault();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(ShippedLibraryErrors, ReachACatchOfStdExceptionWithTheLibrarysMessage) {
    const char* volatile null = nullptr;
    struct Case {
        const char* fault;
        std::function<void()> run;
        std::string message;
    };
    const Case cases[] = {
        {"substring past the end", [] { (void)std::string("abc").substr(4); },
         "basic_string::substr: __pos (which is 4) > this->size() (which is 3)"},
        {"element past the end", [] { (void)std::vector<int>(2).at(2); },
         "vector::_M_range_check: __n (which is 2) >= this->size() (which is 2)"},
        {"room beyond the largest size",
         [] {
             std::vector<int> numbers;
             numbers.reserve(numbers.max_size() + 1);
         },
         "vector::reserve"},
        {"string from a null pointer", [&] { (void)std::string(null); },
         "basic_string: construction from null is not valid"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaughtMessage(c.run), c.message) << c.fault;
    }
}

TEST(ShippedLibraryErrors, AllocationFailuresKeepTheirTypes) {
    std::allocator<int> allocator;
    const std::size_t largest = std::allocator_traits<std::allocator<int>>::max_size(allocator);
    EXPECT_THROW((void)allocator.allocate(largest + 1), std::bad_alloc);
    EXPECT_THROW((void)allocator.allocate(std::size_t(-1) / 2), std::bad_array_new_length);
}

}  // namespace
