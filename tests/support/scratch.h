// SPDX-License-Identifier: LGPL-2.1-or-later
// Files and third-party programs for the tests that meet the outside world:
// a scratch directory removed afterwards, and commands whose output is read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace extrakit::testing {

using Bytes = std::vector<std::uint8_t>;

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

void write_file(const std::string& path, const Bytes& data);
Bytes read_file(const std::string& path);

// Runs `command` through the shell and returns its standard output; a
// failing command fails the current test. Standard error is discarded.
Bytes run_command(const std::string& command);

// Single-quoted for the shell.
std::string quoted(const std::string& path);

}  // namespace extrakit::testing
