// Case folding and wildcard matching for simulated names.
#include "CaseInsensitive.h"

#include <algorithm>
#include <cctype>

namespace platform::sim {
namespace {

char Fold(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool Match(const std::string& name, const std::string& pattern) {
    // Greedy matching with one backtrack point: the last "*" seen.
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), Fold);
    return text;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Fold(x) == Fold(y); });
}

bool LessNoCase::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(Fold(x)) < static_cast<unsigned char>(Fold(y));
    });
}

bool WildcardMatch(const std::string& name, const std::string& pattern) {
    if (Match(name, pattern)) return true;
    const bool anyExtension = pattern.size() >= 2 && pattern.ends_with(".*");
    return anyExtension && name.find('.') == std::string::npos &&
           Match(name, pattern.substr(0, pattern.size() - 2));
}

}  // namespace platform::sim
