// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs the built imgembed (path from the IMGEMBED environment variable) as
// a user would, and keeps what it left on its streams and its status.
// Also a scratch directory and small file helpers shared by the tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace extrakit::testing {

enum class StdoutTo {
    kCapture,  // a file the test reads afterwards
    kDevFull,  // every write fails with ENOSPC
    kClosed,   // descriptor 1 not open at all
};

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status; -signal when the program was killed
};

RunResult run_imgembed(const std::vector<std::string>& args,
                       StdoutTo stdout_to = StdoutTo::kCapture);

// Runs any program with the given argument vector; same capture rules.
RunResult run_program(const std::vector<std::string>& argv,
                      StdoutTo stdout_to = StdoutTo::kCapture);

// A fresh directory that is removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace extrakit::testing
