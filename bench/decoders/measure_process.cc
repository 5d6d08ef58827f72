// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs a command several times, its standard output and error thrown away,
// and prints "best_ms median_ms peak_kib" (wall-clock times, and the largest
// resident set any run reached, from the kernel's own count for the child),
// or "failed" when a run does not end with status 0.
// Usage: measure_process RUNS COMMAND [ARG...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "now_ms.h"

namespace {

using extrakit::testing::now_ms;

// Returns false when the command could not run or failed.
bool run_once(char** command, double* ms, long* peak_kib) {
    const double start = now_ms();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    *ms = now_ms() - start;
    *peak_kib = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS COMMAND [ARG...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> times;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        double ms = 0;
        long kib = 0;
        if (!run_once(argv + 2, &ms, &kib)) {
            std::puts("failed");
            return 0;
        }
        times.push_back(ms);
        peak = std::max(peak, kib);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.2f %.2f %ld\n", times.front(), times[times.size() / 2], peak);
    return 0;
}
