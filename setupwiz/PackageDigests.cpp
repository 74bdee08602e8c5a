// Looking a package file's digest up by its name.
#include "PackageDigests.h"

#include "platform/CaseInsensitive.h"

const platform::FileDigest* FindDigest(PackageDigests digests, std::string_view name) {
    for (const auto& file : digests)
        if (platform::SameName(file.name, name)) return &file.digest;
    return nullptr;
}
