// Every bench's last check: an error a handler let escape was shown to the
// user and left the form in an unknown state, so a bench that ends with one fails.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline ::testing::AssertionResult NoHandlerErrorCaught(const std::vector<std::string>& caught) {
    if (caught.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "handlers let errors escape:";
    for (const auto& error : caught) failure << "\n  " << error;
    return failure;
}
