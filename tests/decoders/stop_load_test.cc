// SPDX-License-Identifier: LGPL-2.1-or-later
// Stop-load in the states nobody finishes: right after begin-load, and with
// the null context a broken host might pass.
#include <gtest/gtest.h>

#include "decoder_host.h"
#include "decoder_plugins.h"

namespace extrakit::testing {
namespace {

class PluginStopLoad : public ::testing::TestWithParam<DecoderPlugin> {
protected:
    const DecoderModule& module() const { return decoder_module(GetParam().plugin); }
};

// Shared by the three begin_load callbacks below; captureless lambdas convert to the plain
// function pointers the vtable takes.
void must_not_be_called() { ADD_FAILURE() << "a callback was called"; }

TEST_P(PluginStopLoad, RightAfterBeginCallsNothing) {
    const GdkPixbufModule& vtable = module().vtable();
    ASSERT_NE(vtable.begin_load, nullptr);
    // Stops straight after begin_load with no increment in between; none of the callbacks may
    // fire, and stop_load must succeed without setting an error.
    gpointer context = vtable.begin_load(
        [](gint*, gint*, gpointer) { must_not_be_called(); },
        [](GdkPixbuf*, GdkPixbufAnimation*, gpointer) { must_not_be_called(); },
        [](GdkPixbuf*, int, int, int, int, gpointer) { must_not_be_called(); }, nullptr, nullptr);
    ASSERT_NE(context, nullptr);
    GError* error = nullptr;
    EXPECT_TRUE(vtable.stop_load(context, &error));
    EXPECT_EQ(error, nullptr);

    // The same empty load again, this time through the host, which also runs its contract checks.
    const LoadLog log = module().load({});
    EXPECT_TRUE(log.stop_result);
    EXPECT_EQ(log.prepared_calls, 0);
    EXPECT_TRUE(log.updates.empty());
    EXPECT_FALSE(log.failed);
}

struct Logged {
    int count = 0;
    std::string domain, message;
    GLogLevelFlags level{};
};

// Keeps a count and the last record only; a null domain is stored as an empty string.
void record_log(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
    auto* logged = static_cast<Logged*>(data);
    ++logged->count;
    logged->domain = domain != nullptr ? domain : "";
    logged->message = message;
    logged->level = level;
}

TEST_P(PluginStopLoad, NullContextWarnsOnceAndReturnsTrue) {
    ASSERT_NE(module().vtable().stop_load, nullptr);
    Logged logged;
    // Catches every level on the GdkPixbuf domain, fatal and recursive ones included, so the
    // critical from the null check lands in record_log; it is removed right after the call so
    // nothing later is counted.
    const guint handler = g_log_set_handler(
        "GdkPixbuf",
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
        record_log, &logged);
    GError* error = nullptr;
    const gboolean result = module().vtable().stop_load(nullptr, &error);
    g_log_remove_handler("GdkPixbuf", handler);

    EXPECT_TRUE(result);
    EXPECT_EQ(error, nullptr);
    ASSERT_EQ(logged.count, 1);
    EXPECT_EQ(logged.domain, "GdkPixbuf");
    // Masked because the level may carry flag bits besides the critical one.
    EXPECT_EQ(logged.level & G_LOG_LEVEL_CRITICAL, G_LOG_LEVEL_CRITICAL);
    // The message must name the plug-in's own stop function and the failed check.
    EXPECT_NE(logged.message.find(GetParam().stop_load_function), std::string::npos)
        << "have " << logged.message;
    EXPECT_NE(logged.message.find("context != NULL"), std::string::npos)
        << "have " << logged.message;
}

INSTANTIATE_TEST_SUITE_P(Plugins, PluginStopLoad, ::testing::ValuesIn(kDecoderPlugins),
                         [](const auto& info) { return std::string(info.param.plugin); });

}  // namespace
}  // namespace extrakit::testing
