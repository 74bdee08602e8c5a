// The digests of the package's files as this setup program was built with
// them, by the name the install run reads each one under ("include\sb360.exe",
// "Midifl32.ocx"). Generated from the assembled package at build time
// (scripts/package-digests.py), so the package itself is the one list.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/FileDigest.h"

struct PackageFileDigest {
    const char* name;
    platform::FileDigest digest;
};

using PackageDigests = std::span<const PackageFileDigest>;

// What the install run checks each package file against.
struct PackageCheck {
    PackageDigests digests;
    // Who signed the setup program itself (platform::FileDigester::Signer),
    // "" when it is unsigned: the only signer a package image may carry.
    std::string signer;
};

// The digest of a package file, names compared as Windows compares them;
// nullptr when the table has none.
const platform::FileDigest* FindDigest(PackageDigests digests, std::string_view name);

// The table of the package this program was built with; only the Windows
// builds have one.
extern const PackageDigests kBuiltPackageDigests;
