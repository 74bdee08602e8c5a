// The shipped programs' stand-in for libstdc++'s throw helpers: what the library
// throws still reaches a catch of std::exception, with a message, but as none
// of the standard types the library's own helpers throw (which
// tests/shipped-throw-helpers.sh keeps the shipped code from catching); the
// allocation failures keep their types. No compiler's wording is pinned.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// How a fault's error is caught: "logic_error", "runtime_error" or
// "exception: <message>"; "nothing thrown" when there is none.
std::string CaughtAs(const std::function<void()>& fault) {
    try {
        fault();
    } catch (const std::logic_error&) {
        return "logic_error";
    } catch (const std::runtime_error&) {
        return "runtime_error";
    } catch (const std::exception& error) {
        return std::string("exception: ") + error.what();
    }
    return "nothing thrown";
}

TEST(ShippedLibraryErrors, ReachACatchOfStdExceptionWithAMessageAsNoStandardSubclass) {
    const char* volatile null = nullptr;
    const struct {
        const char* fault;
        std::function<void()> run;
    } cases[] = {
        {"substring past the end", [] { (void)std::string("abc").substr(4); }},
        {"element past the end", [] { (void)std::vector<int>(2).at(2); }},
        {"room beyond the largest size",
         [] {
             std::vector<int> numbers;
             numbers.reserve(numbers.max_size() + 1);
         }},
        {"string from a null pointer", [&] { (void)std::string(null); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string caught = CaughtAs(c.run);
        EXPECT_TRUE(caught.starts_with("exception: ")) << caught;
        EXPECT_GT(caught.size(), std::string("exception: ").size()) << "no message";
    }
}

TEST(ShippedLibraryErrors, AllocationFailuresKeepTheirTypes) {
    std::allocator<int> allocator;
    const std::size_t largest = std::allocator_traits<std::allocator<int>>::max_size(allocator);
    EXPECT_THROW((void)allocator.allocate(largest + 1), std::bad_alloc);
    EXPECT_THROW((void)allocator.allocate(std::size_t(-1) / 2), std::bad_array_new_length);
}

}  // namespace
