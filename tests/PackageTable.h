// The digests a setup program built with a package carries, made in a test
// from that package's files as they are when they are added.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "PackageDigests.h"
#include "platform/FileDigest.h"

class PackageTable {
  public:
    PackageTable() = default;
    // The table points into the names it keeps.
    PackageTable(const PackageTable&) = delete;
    PackageTable& operator=(const PackageTable&) = delete;

    // `name` as the install run reads the file: "include\sb360.exe".
    void Add(const std::string& name, const std::string& bytes) {
        names_.push_back(name);
        table_.push_back({names_.back().c_str(), platform::DigestOf(bytes)});
    }
    // Takes a name out of the table; a form made with the table before must be made anew.
    void Forget(const std::string& name) {
        std::erase_if(table_, [&](const PackageFileDigest& file) { return file.name == name; });
    }
    void Clear() {
        table_.clear();
        names_.clear();
    }
    // The setup program as signed by `signer` (see PackageCheck).
    void SignAs(std::string signer) { signer_ = std::move(signer); }
    PackageCheck Check() const { return {table_, signer_}; }

  private:
    std::deque<std::string> names_;
    std::vector<PackageFileDigest> table_;
    std::string signer_;
};
