// Wildcard matching for simulated names.
#include "Wildcard.h"

namespace platform::sim {
namespace {

// Compares names with patterns in two layers: Match handles "*" and "?" over the whole name, and
// WildcardMatch tries again without a final ".*" when the name has no dot.
bool Match(const std::string& name, const std::string& pattern) {
    // Greedy matching with one backtrack point: the last "*" seen.
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // Lets the last "*" take one more character and retries what follows it: for "aab" and
            // "*ab", the "*" first takes nothing, then "a".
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

bool WildcardMatch(const std::string& name, const std::string& pattern) {
    if (Match(name, pattern)) return true;
    const bool anyExtension = pattern.size() >= 2 && pattern.ends_with(".*");
    // "readme" fails "read*.*" but matches the shortened "read*".
    return anyExtension && name.find('.') == std::string::npos &&
           Match(name, pattern.substr(0, pattern.size() - 2));
}

}  // namespace platform::sim
