// SPDX-License-Identifier: LGPL-2.1-or-later
// The same method in GTK+ 2 and in GTK 4: each typist types every case of the
// method through a real window of its toolkit, and the committed text and the
// preedit left after each case must be what the shared table of cases
// (tests/inputmethods/typing_cases.h) says, the same for both toolkits unless
// the case says why GTK 4 differs.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "im_plugins.h"
#include "typing_cases.h"

namespace extrakit::testing {
namespace {

struct Typed {
    std::string text;
    std::string preedit;
    bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& t, std::ostream* out) {
    *out << '"' << t.text << "\" preedit \"" << t.preedit << '"';
}

enum class Context { ours, plain };

// Runs one typist for `plugin`; GTK 4's picks the method by GTK_IM_MODULE.
std::map<std::string, Typed> typed_by(const char* typist_variable, const ImPlugin& plugin,
                                      Context context) {
    const char* typist = g_getenv(typist_variable);
    if (typist == nullptr) {
        ADD_FAILURE() << typist_variable << " is not set";
        return {};
    }
    gchar** env = g_get_environ();
    env = g_environ_setenv(env, "EXTRAKIT_PLUGIN", plugin.plugin, TRUE);
    const bool gtk4 = std::string(typist_variable).find("GTK4") != std::string::npos;
    env = g_environ_unsetenv(env, "GTK_IM_MODULE");
    if (gtk4) {
        env = g_environ_setenv(
            env, "GTK_IM_MODULE",
            context == Context::plain ? "gtk-im-context-simple" : plugin.context_id, TRUE);
    }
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
    EXPECT_TRUE(g_spawn_check_wait_status(status, nullptr)) << typist << " failed:\n" << out << err;
    std::map<std::string, Typed> typed;
    std::istringstream lines(out);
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

class Differential : public ::testing::TestWithParam<ImPlugin> {};

const Typed* find_typed(const std::map<std::string, Typed>& typed, const TypingCase& c,
                        const char* by) {
    const auto found = typed.find(c.name);
    if (found != typed.end()) return &found->second;
    ADD_FAILURE() << c.name << ": not typed by " << by;
    return nullptr;
}

Typed typed_as(const Leaves& leaves) { return {leaves.text, leaves.preedit}; }

bool toolkits_own(const TypingCase& c) {
    return c.gtk4.text != nullptr && c.difference == Difference::toolkits;
}

// Each toolkit leaves what the shared table says. Where the keys leave our
// table for the toolkits' own compose handling and the toolkits differ there,
// each must also give with our method exactly what it gives with its own
// simple context.
TEST_P(Differential, EachToolkitTypesWhatTheTableSays) {
    const ImPlugin& plugin = GetParam();
    const MethodCases* method = cases_for(plugin.plugin);
    ASSERT_NE(method, nullptr);
    const auto gtk2 = typed_by("EXTRAKIT_GTK2_TYPIST", plugin, Context::ours);
    const auto gtk4 = typed_by("EXTRAKIT_GTK4_TYPIST", plugin, Context::ours);
    std::map<std::string, Typed> gtk2_plain, gtk4_plain;
    for (const TypingCase& c : method->cases) {
        if (!toolkits_own(c) || !gtk2_plain.empty()) continue;
        gtk2_plain = typed_by("EXTRAKIT_GTK2_TYPIST", plugin, Context::plain);
        gtk4_plain = typed_by("EXTRAKIT_GTK4_TYPIST", plugin, Context::plain);
    }
    for (const TypingCase& c : method->cases) {
        const Typed* in_gtk2 = find_typed(gtk2, c, "GTK+ 2");
        const Typed* in_gtk4 = find_typed(gtk4, c, "GTK 4");
        if (in_gtk2 == nullptr || in_gtk4 == nullptr) continue;
        EXPECT_EQ(*in_gtk2, typed_as(c.gtk2)) << c.name << ": GTK+ 2 have (left), want (right)";
        EXPECT_EQ(*in_gtk4, typed_as(c.in_gtk4()))
            << c.name << ": GTK 4 have (left), want (right)"
            << (c.why != nullptr ? std::string(", as ") + c.why : std::string());
        if (!toolkits_own(c)) continue;
        const Typed* plain2 = find_typed(gtk2_plain, c, "GTK+ 2's simple context");
        const Typed* plain4 = find_typed(gtk4_plain, c, "GTK 4's simple context");
        if (plain2 == nullptr || plain4 == nullptr) continue;
        EXPECT_EQ(*in_gtk2, *plain2) << c.name << ": GTK+ 2 with ours (left), without (right)";
        EXPECT_EQ(*in_gtk4, *plain4) << c.name << ": GTK 4 with ours (left), without (right)";
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, Differential, ::testing::ValuesIn(kImPlugins),
                         [](const auto& info) { return plugin_test_name(info.param); });

}  // namespace
}  // namespace extrakit::testing
