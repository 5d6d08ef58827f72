// SPDX-License-Identifier: LGPL-2.1-or-later
#include "private_ibus.h"

#include <glib/gstdio.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace extrakit::testing {
namespace {

// Runs in each child before exec (spawned directly, not through an
// intermediate child, so that ibus-daemon sees its parent alive): the child
// is killed when the test process ends, however it ends.
void child_setup(gpointer) { prctl(PR_SET_PDEATHSIG, SIGKILL); }

// A session bus with nothing to activate: no service of the system can start on it.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=@SOCKET@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Polls every 50 ms for up to 200 tries, which gives a daemon about ten seconds to create its
// socket. It returns true as soon as anything exists at the path, whatever kind of file it is.
bool wait_for(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
        if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Polls the child with WNOHANG every 20 ms for up to 100 tries, about two seconds. waitpid returns
// nonzero once the child is reaped or on an error, and either ends the wait. A child still running
// after that is killed outright and reaped with a blocking wait, so stop() never returns while it
// runs.
void wait_gone(pid_t pid) {
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Removes depth first: entries are deleted before their folder. A symlink to a folder is unlinked
// rather than descended into. If the folder cannot be opened, only the final rmdir is tried, and
// every error is ignored.
void remove_tree(const std::string& path) {
    GDir* dir = g_dir_open(path.c_str(), 0, nullptr);
    if (dir != nullptr) {
        while (const char* name = g_dir_read_name(dir)) {
            const std::string child = path + "/" + name;
            if (g_file_test(child.c_str(), G_FILE_TEST_IS_DIR) &&
                !g_file_test(child.c_str(), G_FILE_TEST_IS_SYMLINK))
                remove_tree(child);
            else
                g_unlink(child.c_str());
        }
        g_dir_close(dir);
    }
    g_rmdir(path.c_str());
}

}  // namespace

// Records the reason and tears down whatever was started so far, so each start step can simply
// return fail(...). error_ is not touched by stop(), so the reason survives the teardown.
bool PrivateIbus::fail(const std::string& why) {
    error_ = why;
    stop();
    return false;
}

// The order is needed: the folder must exist before either daemon gets paths in it, and the
// session bus must run first because its address goes into ibus-daemon's environment. IBUS_ADDRESS
// must be set before ibus_bus_new() so that the connection goes to the private daemon.
bool PrivateIbus::start(const std::string& component_dir) {
    // The X's are replaced to make a fresh folder in the system's temporary directory. The
    // returned name is copied into folder_ and the GLib string is freed.
    gchar* folder = g_dir_make_tmp("extrakit-ibus-XXXXXX", nullptr);
    if (folder == nullptr) return fail("no temporary folder");
    folder_ = folder;
    g_free(folder);
    // The results of mkdir are not checked. ibus-daemon's HOME and XDG variables point at these
    // subfolders.
    for (const char* sub : {"/home", "/config", "/cache", "/data", "/runtime"})
        g_mkdir_with_parents((folder_ + sub).c_str(), 0700);
    // Both helpers have already called fail() when they return false, so everything started is
    // stopped.
    if (!start_session_bus()) return false;
    if (!start_ibus_daemon(component_dir)) return false;
    // This process reaches the daemon by its address alone.
    g_setenv("IBUS_ADDRESS", ibus_address_.c_str(), TRUE);
    ibus_init();
    bus_ = ibus_bus_new();
    if (!ibus_bus_is_connected(bus_)) return fail("cannot connect to the private ibus-daemon");
    // GTK 4 in this process uses the private session bus too, not the user's.
    g_setenv("DBUS_SESSION_BUS_ADDRESS", session_address_.c_str(), TRUE);
    return true;
}

bool PrivateIbus::start_session_bus() {
    const std::string socket = folder_ + "/session-bus";
    std::string config = kBusConfig;
    // "@SOCKET@" is 8 characters long, and find() relies on kBusConfig holding it exactly once.
    // The placeholder becomes a path like /tmp/extrakit-ibus-AbC123/session-bus.
    config.replace(config.find("@SOCKET@"), 8, socket);
    const std::string config_file = folder_ + "/session-bus.conf";
    // The temporary ofstream is flushed and closed at the end of this statement, before
    // dbus-daemon is spawned and reads the file.
    std::ofstream(config_file) << config;
    const std::string config_arg = "--config-file=" + config_file;
    // --nofork keeps the spawned process as the daemon itself, so the death signal set in
    // child_setup and the later kill reach the right process.
    std::vector<const char*> argv = {"dbus-daemon", config_arg.c_str(), "--nofork", "--nopidfile",
                                     nullptr};
    GError* error = nullptr;
    GPid pid = 0;
    // DO_NOT_REAP_CHILD leaves the child unreaped, so stop() can wait for it by its pid in
    // wait_gone.
    if (!g_spawn_async(nullptr, const_cast<char**>(argv.data()), nullptr,
                       static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                       child_setup, nullptr, &pid, &error)) {
        const std::string why = error->message;
        g_error_free(error);
        return fail("cannot run dbus-daemon: " + why);
    }
    session_bus_pid_ = pid;
    session_address_ = "unix:path=" + socket;
    // The socket appearing is taken as the sign that the bus accepts connections.
    if (!wait_for(socket)) return fail("dbus-daemon made no socket");
    return true;
}

bool PrivateIbus::start_ibus_daemon(const std::string& component_dir) {
    const std::string socket = folder_ + "/ibus";
    ibus_address_ = "unix:path=" + socket;
    // A copy of this process's environment is edited, so this process keeps its own variables
    // until start() changes them. The daemon and its engine see no display and no input-method
    // settings from the caller's session. IBUS_ADDRESS is removed here and set again below to the
    // private address.
    gchar** env = g_get_environ();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "GTK_IM_MODULE", "QT_IM_MODULE",
                                 "XMODIFIERS", "IBUS_ADDRESS"})
        env = g_environ_unsetenv(env, variable);
    const std::pair<const char*, std::string> settings[] = {
        {"HOME", folder_ + "/home"},
        {"XDG_CONFIG_HOME", folder_ + "/config"},
        {"XDG_CACHE_HOME", folder_ + "/cache"},
        {"XDG_DATA_HOME", folder_ + "/data"},
        {"XDG_RUNTIME_DIR", folder_ + "/runtime"},
        {"DBUS_SESSION_BUS_ADDRESS", session_address_},
        {"IBUS_COMPONENT_PATH", component_dir},
        // The engine program finds the daemon by this too.
        {"IBUS_ADDRESS", ibus_address_},
        // No settings daemon of the system is asked; IBus's defaults hold.
        {"GSETTINGS_BACKEND", "memory"},
    };
    // g_environ_setenv may return a different array, so env must be reassigned on every call.
    for (const auto& [name, value] : settings)
        env = g_environ_setenv(env, name, value.c_str(), TRUE);
    const std::string address_arg = "--address=" + ibus_address_;
    std::vector<const char*> argv = {"ibus-daemon",
                                     "--panel=disable",
                                     "--emoji-extension=disable",
                                     "--config=disable",
                                     "--cache=none",
                                     address_arg.c_str(),
                                     nullptr};
    GError* error = nullptr;
    GPid pid = 0;
    const bool ran =
        g_spawn_async(nullptr, const_cast<char**>(argv.data()), env,
                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                      child_setup, nullptr, &pid, &error);
    // env is freed on both paths, before the result of the spawn is checked.
    g_strfreev(env);
    if (!ran) {
        const std::string why = error->message;
        g_error_free(error);
        return fail("cannot run ibus-daemon: " + why);
    }
    ibus_pid_ = pid;
    if (!wait_for(socket)) return fail("ibus-daemon made no socket");
    return true;
}

// Each step checks its own field and clears it, so stop() works after a partial start, after a
// full one, and again from the destructor. The IBus connection is dropped first while the daemon
// still runs, then the daemon's group is ended, then the session bus it used, and the folder
// holding both sockets goes last.
void PrivateIbus::stop() {
    if (bus_ != nullptr) {
        // Asked to quit, ibus-daemon stops the engine program and reaps it.
        if (ibus_bus_is_connected(bus_)) ibus_bus_exit(bus_, FALSE);
        g_object_unref(bus_);
        bus_ = nullptr;
    }
    // ibus-daemon leads a process group of its own, with the engine program in it.
    if (ibus_pid_ > 0) {
        // A negative pid sends the signal to the whole process group that ibus-daemon leads.
        kill(-ibus_pid_, SIGTERM);
        // This reaps the leader, killing it if SIGTERM was not enough. The group SIGKILL
        // afterwards ends any member still running.
        wait_gone(ibus_pid_);
        kill(-ibus_pid_, SIGKILL);
        // Its children, once orphaned, are reaped by the system.
        for (int i = 0; i < 100 && kill(-ibus_pid_, 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ibus_pid_ = 0;
    }
    if (session_bus_pid_ > 0) {
        // Only the dbus-daemon itself is signalled, not a group.
        kill(session_bus_pid_, SIGTERM);
        wait_gone(session_bus_pid_);
        session_bus_pid_ = 0;
    }
    if (!folder_.empty()) {
        remove_tree(folder_);
        folder_.clear();
    }
}

}  // namespace extrakit::testing
