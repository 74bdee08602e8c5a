// The file system of a fresh contract environment, with a scratch folder, for
// the contract tests of the file-system layer on both machines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "contract/ContractEnv.h"
#include "platform/FileSystem.h"

class FileSystemFixture : public ::testing::Test {
  protected:
    std::unique_ptr<ContractEnv> env = MakeContractEnv();
    platform::FileSystem& files = env->Machine().files;
    std::string dir = env->Scratch();

    bool Exists(const std::string& path) { return files.Inspect(path).exists; }
    // A folder's names, sorted.
    std::vector<std::string> Listed(const std::string& folder) {
        auto names = files.ListFolder(folder);
        std::sort(names.begin(), names.end());
        return names;
    }
};
