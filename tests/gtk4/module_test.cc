// SPDX-License-Identifier: LGPL-2.1-or-later
// The GTK 4 modules as GTK 4 and gio-querymodules meet them, without an X
// server: each exports only the three GIO module entry points, needs no C++
// runtime, and gio-querymodules, asked about the build tree's module
// directory, finds GTK 4's input-method extension point in exactly our six.
#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "im_plugins.h"
#include "tool_lines.h"

namespace extrakit::testing {
namespace {

std::string module_dir() {
    const char* path = g_getenv("GTK_PATH");
    return path != nullptr ? std::string(path) + "/4.0.0/immodules/" : "";
}

std::string gtk4_module(const ImPlugin& p) {
    return module_dir() + "libextrakit-" + p.plugin + ".so";
}

class Gtk4Module : public ::testing::TestWithParam<ImPlugin> {};

TEST_P(Gtk4Module, ExportsOnlyTheGioEntryPoints) {
    const std::set<std::string> want = {"g_io_module_load", "g_io_module_unload",
                                        "g_io_module_query"};
    EXPECT_EQ(dynamic_exports(gtk4_module(GetParam())), want);
}

TEST_P(Gtk4Module, NeedsNoCppRuntime) {
    const std::set<std::string> have = needed_libraries(gtk4_module(GetParam()));
    EXPECT_TRUE(have.count("libgtk-4.so.1")) << "have no GTK 4 among the needed libraries";
    for (const std::string& library : have) {
        EXPECT_EQ(library.find("libstdc++"), std::string::npos) << "have " << library << " needed";
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, Gtk4Module, ::testing::ValuesIn(kImPlugins),
                         [](const auto& info) { return plugin_test_name(info.param); });

TEST(Gtk4ModuleDir, CacheListsExactlyOurSix) {
    std::ifstream cache(module_dir() + "giomodule.cache");
    ASSERT_TRUE(cache) << "no giomodule.cache in " << module_dir();
    std::set<std::string> have, want;
    for (std::string line; std::getline(cache, line);) have.insert(line);
    for (const ImPlugin& p : kImPlugins)
        want.insert(std::string("libextrakit-") + p.plugin + ".so: gtk-im-module");
    EXPECT_EQ(have, want);
}

}  // namespace
}  // namespace extrakit::testing
