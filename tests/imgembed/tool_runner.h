// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs the built imgembed (path from the IMGEMBED environment variable) as
// a user would, and keeps what it left on its streams and its status.
#pragma once

#include <string>
#include <vector>

#include "scratch.h"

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

}  // namespace extrakit::testing
