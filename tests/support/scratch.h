// SPDX-License-Identifier: LGPL-2.1-or-later
// Files and third-party programs for the tests that meet the outside world: a
// scratch directory removed afterwards, whole files read and written, and
// commands whose output is read back. Every failure here fails the current
// test and carries on with an empty result, so one test's trouble stays its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace extrakit::testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory that is removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& dir() const { return dir_; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

void write_file(const std::string& path, std::string_view data);
void write_file(const std::string& path, const Bytes& data);
// The same bytes, as a string for callers that compare text.
std::string read_file_string(const std::string& path);
Bytes read_file(const std::string& path);

// Runs `command` through the shell and returns its standard output; a
// failing command fails the current test. Standard error is discarded.
Bytes run_command(const std::string& command);

// Single-quoted for the shell.
std::string quoted(const std::string& path);

}  // namespace extrakit::testing
