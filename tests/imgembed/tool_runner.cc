// SPDX-License-Identifier: LGPL-2.1-or-later
// posix_spawn rather than g_spawn: the tests need descriptor 1 closed or
// pointed at /dev/full, which the GLib wrappers cannot express.
#include "tool_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include <glib.h>

// The POSIX process environment, passed to the child so that it inherits IMGEMBED and the rest of
// the test's environment.
extern char** environ;

namespace extrakit::testing {

namespace {

// Throws rather than guessing a path, so a run outside the build setup fails at once.
std::string imgembed_path() {
    const char* path = std::getenv("IMGEMBED");
    if (path == nullptr)
        throw std::runtime_error("IMGEMBED is not set (run the tests through meson)");
    return path;
}

// The file actions run in the child before exec. In kDevFull and kClosed, out_path is never
// created.
void route_stdout(posix_spawn_file_actions_t* actions, StdoutTo stdout_to,
                  const std::string& out_path) {
    switch (stdout_to) {
        case StdoutTo::kCapture:
            posix_spawn_file_actions_addopen(actions, 1, out_path.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            break;
        case StdoutTo::kDevFull:
            posix_spawn_file_actions_addopen(actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case StdoutTo::kClosed:
            posix_spawn_file_actions_addclose(actions, 1);
            break;
    }
}

// Loops until waitpid succeeds, so an interrupted wait does not lose the status. It returns the
// exit code, or the negated signal number: a child killed by signal 11 gives -11.
int wait_status(pid_t pid) {
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0) {
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

}  // namespace

// Stdin is /dev/null so the program never waits for input. Stdout and stderr go to files in a
// fresh ScratchDir for each run. posix_spawnp searches PATH when argv[0] has no slash.
RunResult run_program(const std::vector<std::string>& argv, StdoutTo stdout_to) {
    ScratchDir streams;
    const std::string out_path = streams.path("stdout");
    const std::string err_path = streams.path("stderr");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    route_stdout(&actions, stdout_to, out_path);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    // The pointers refer to argv's own strings, which outlive the spawn call; the vector ends with
    // nullptr as exec requires.
    std::vector<char*> c_argv;
    for (const std::string& arg : argv) c_argv.push_back(const_cast<char*>(arg.c_str()));
    c_argv.push_back(nullptr);

    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, c_argv[0], &actions, nullptr, c_argv.data(), environ);
    // Destroyed before the failure check, so the actions are released on both paths.
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + g_strerror(failed));

    RunResult result;
    // Both files are read only after the child has exited, so they hold everything it wrote.
    result.status = wait_status(pid);
    if (stdout_to == StdoutTo::kCapture) result.out = read_file_string(out_path);
    result.err = read_file_string(err_path);
    return result;
}

// Puts the tool's path in front of the given arguments as argv[0].
RunResult run_imgembed(const std::vector<std::string>& args, StdoutTo stdout_to) {
    std::vector<std::string> argv{imgembed_path()};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, stdout_to);
}

}  // namespace extrakit::testing
