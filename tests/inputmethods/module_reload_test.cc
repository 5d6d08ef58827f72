// SPDX-License-Identifier: LGPL-2.1-or-later
// A plug-in unloaded and loaded again, as the toolkit does when no context of
// it is left. Its own process: once a context exists, the context class keeps
// the type module in use and it never unloads.
#include <gtest/gtest.h>

#include <string>

#include "im_module_host.h"
#include "im_plugins.h"

namespace extrakit::testing {
namespace {

class ImModuleReload : public ::testing::TestWithParam<ImPlugin> {};

TEST_P(ImModuleReload, ExitKeepsTheTypeIdAndANewInitStoresItAgain) {
    const ImPlugin& plugin = GetParam();
    std::string path = module_path(plugin);
    ASSERT_FALSE(path.empty()) << "the build made no " << plugin.plugin;
    ImModuleHost& host = ImModuleHost::for_module(path, plugin.type_id_symbol);

    ASSERT_TRUE(host.use());
    EXPECT_EQ(host.trace().before_init, G_TYPE_INVALID) << "the type id must be 0 before init";
    GType registered = host.trace().after_init;
    EXPECT_NE(registered, G_TYPE_INVALID);
    EXPECT_EQ(registered, g_type_from_name(plugin.type_name));
    host.unuse();
    EXPECT_EQ(host.loads(), 1);
    EXPECT_EQ(host.trace().after_exit, registered) << "exit must leave the type id alone";

    ASSERT_TRUE(host.use());
    EXPECT_EQ(host.loads(), 2) << "the plug-in was not loaded again";
    EXPECT_EQ(host.trace().before_init, G_TYPE_INVALID) << "a fresh load must start at 0";
    EXPECT_EQ(host.trace().after_init, registered);
    GtkIMContext* context = host.create(plugin.context_id);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(G_OBJECT_TYPE(context), registered);
    g_object_unref(context);
    host.unuse();
}

INSTANTIATE_TEST_SUITE_P(Plugins, ImModuleReload, ::testing::ValuesIn(kImPlugins),
                         [](const auto& info) { return plugin_test_name(info.param); });

}  // namespace
}  // namespace extrakit::testing
