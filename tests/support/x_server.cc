// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs `Xvfb -displayfd` so that parallel test processes never race for a
// display number; the server dies with this process even when it crashes.
#include "x_server.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace extrakit::testing {
namespace {

GPid server_pid = 0;

void stop_server() {
    if (server_pid <= 0) return;
    kill(server_pid, SIGTERM);
    waitpid(server_pid, nullptr, 0);
    server_pid = 0;
}

void die_with_parent(gpointer) { prctl(PR_SET_PDEATHSIG, SIGTERM); }

// Reads the line the server writes once it accepts connections.
std::string read_display_number(int fd) {
    std::string number;
    char c;
    pollfd ready = {fd, POLLIN, 0};
    while (poll(&ready, 1, 10000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

std::string start_server() {
    int fds[2];
    if (!g_unix_open_pipe(fds, FD_CLOEXEC, nullptr)) return "";
    fcntl(fds[1], F_SETFD, 0);  // the server writes its display number here
    std::string fd_arg = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",    "-displayfd", fd_arg.c_str(), "-nolisten", "tcp",
                          "-screen", "0",          "640x480x24",   nullptr};
    auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                          G_SPAWN_LEAVE_DESCRIPTORS_OPEN |
                                          G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
    bool spawned = g_spawn_async(nullptr, const_cast<char**>(argv), nullptr, flags, die_with_parent,
                                 nullptr, &server_pid, nullptr);
    close(fds[1]);
    std::string number = spawned ? read_display_number(fds[0]) : "";
    close(fds[0]);
    if (spawned) std::atexit(stop_server);
    if (number.empty()) stop_server();
    return number.empty() ? "" : ":" + number;
}

}  // namespace

const std::string& private_x_display() {
    static const std::string display = start_server();
    return display;
}

bool use_private_x_display() {
    const std::string& display = private_x_display();
    if (display.empty()) return false;
    g_setenv("DISPLAY", display.c_str(), TRUE);
    g_setenv("GDK_BACKEND", "x11", TRUE);
    return true;
}

}  // namespace extrakit::testing
