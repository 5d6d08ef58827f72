// SPDX-License-Identifier: LGPL-2.1-or-later
// Monotonic wall-clock milliseconds, for the benchmarks' timings.
#pragma once

#include <chrono>

namespace extrakit::testing {

inline double now_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace extrakit::testing
