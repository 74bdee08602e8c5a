// The one naming rule both file-system layers share.
#include "FileSystem.h"

namespace platform {

// Named after its target, so that a copy cut off by a killed process is found
// and replaced by the next copy to the same target instead of piling up.
std::string CopyTemporaryFor(const std::string& target) {
    const auto slash = target.find_last_of("\\/:");
    const std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, leaf) + "~" + target.substr(leaf) + ".tmp";
}

}  // namespace platform
