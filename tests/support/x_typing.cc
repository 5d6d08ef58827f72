// SPDX-License-Identifier: LGPL-2.1-or-later
// See x_typing.h.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's names.
#include <gtest/gtest.h>

#include "x_typing.h"

#include <sys/wait.h>

#include <string>

namespace extrakit::testing {

namespace {

void run_xdotool(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    GPid pid = 0;
    GError* error = nullptr;
    auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
    if (!g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &pid, &error)) {
        ADD_FAILURE() << "cannot run xdotool: " << error->message;
        g_error_free(error);
        return;
    }
    int status = -1;
    g_child_watch_add(
        pid,
        [](GPid child, gint wait_status, gpointer out) {
            *static_cast<int*>(out) = wait_status;
            g_spawn_close_pid(child);
        },
        &status);
    // The loop keeps running while xdotool types, so every event is handled as it comes.
    ASSERT_TRUE(iterate_until([&] { return status != -1; })) << "xdotool did not finish";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
}

}  // namespace

void type_with_xdotool(const std::vector<guint>& keyvals) {
    std::vector<std::string> args = {"xdotool", "key", "--clearmodifiers", "--delay", "5"};
    for (guint keyval : keyvals) {
        const char* name = XKeysymToString(bare_keysym(keyval));
        ASSERT_NE(name, nullptr) << "no keysym name for " << keyval;
        args.push_back(std::string(keyval & kControlHeld ? "ctrl+" : "") + name);
    }
    run_xdotool(std::move(args));
}

void press_through_x(Display* display, const std::vector<guint>& keyvals, bool (*knows)(guint)) {
    ASSERT_TRUE(map_missing_keysyms(display, bare_keysyms(keyvals))) << "no spare keycode left";
    EXPECT_TRUE(iterate_until([&] {
        for (guint keyval : keyvals) {
            if (!knows(bare_keysym(keyval))) return false;
        }
        return true;
    })) << "the toolkit never saw the new keyboard map";
    type_with_xdotool(keyvals);
    // The server has sent every event once XSync returns; the loop handles them.
    XSync(display, False);
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

void click_with_xdotool(int x, int y) {
    // No --sync: it waits for ever when the pointer stands there already.
    run_xdotool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

}  // namespace extrakit::testing
