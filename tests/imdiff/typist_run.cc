// SPDX-License-Identifier: LGPL-2.1-or-later
#include "typist_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace extrakit::testing {

// Gtest finds this PrintTo through argument lookup and uses it to show a Typed value in failure
// messages, with both text and preedit in quotes.
void PrintTo(const Typed& t, std::ostream* out) {
    *out << '"' << t.text << "\" preedit \"" << t.preedit << '"';
}

// Runs one typist for `plugin`; GTK 4's picks the method by GTK_IM_MODULE.
std::map<std::string, Typed> typed_by(const char* typist_variable, const ImPlugin& plugin,
                                      Context context) {
    // An unset variable is reported as a test failure and gives an empty map, so a caller
    // comparing two maps sees a mismatch rather than a crash.
    const char* typist = g_getenv(typist_variable);
    if (typist == nullptr) {
        ADD_FAILURE() << typist_variable << " is not set";
        return {};
    }
    gchar** env = g_get_environ();
    env = g_environ_setenv(env, "EXTRAKIT_PLUGIN", plugin.plugin, TRUE);
    // Only a GTK 4 typist, told apart by "GTK4" in the variable's name, gets GTK_IM_MODULE: the
    // simple context when plain, otherwise the plugin's context id. For GTK+ 2 the inherited value
    // is removed.
    const bool gtk4 = std::string(typist_variable).find("GTK4") != std::string::npos;
    env = g_environ_unsetenv(env, "GTK_IM_MODULE");
    if (gtk4) {
        env = g_environ_setenv(
            env, "GTK_IM_MODULE",
            context == Context::plain ? "gtk-im-context-simple" : plugin.context_id, TRUE);
    }
    // The flag is removed when not plain, so a value inherited from the test's own environment
    // cannot leak into the child.
    env = context == Context::plain ? g_environ_setenv(env, "EXTRAKIT_PLAIN_CONTEXT", "1", TRUE)
                                    : g_environ_unsetenv(env, "EXTRAKIT_PLAIN_CONTEXT");
    const char* argv[] = {typist, "--gtest_brief=1", nullptr};
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = -1;
    GError* error = nullptr;
    const bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), env, G_SPAWN_DEFAULT, nullptr,
                                  nullptr, &out, &err, &status, &error);
    g_strfreev(env);
    if (!ran) {
        ADD_FAILURE() << "cannot run " << typist << ": " << error->message;
        g_error_free(error);
        return {};
    }
    // A failed exit adds a failure, but the output is still parsed so that partial results show up
    // in later comparisons.
    EXPECT_TRUE(g_spawn_check_wait_status(status, nullptr)) << typist << " failed:\n" << out << err;
    std::map<std::string, Typed> typed;
    std::istringstream lines(out);
    // Lines are split on tabs, and only lines whose first field is "typed" count. resize(4) pads
    // short lines, so "typed\tcase\tab" gives text "ab" and an empty preedit. If a case name
    // repeats, the later line wins.
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
        if (fields.empty() || fields[0] != "typed") continue;
        fields.resize(4);
        typed[fields[1]] = {fields[2], fields[3]};
    }
    g_free(out);
    g_free(err);
    return typed;
}

}  // namespace extrakit::testing
