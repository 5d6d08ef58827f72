// SPDX-License-Identifier: LGPL-2.1-or-later
// Each plug-in as gdk-pixbuf itself lists it, found through the build tree's
// loader cache.
#include <gtest/gtest.h>

#include <cstring>

#include "decoder_host.h"
#include "decoder_plugins.h"

// After the backend header, which the test host needs first.
#include <gdk-pixbuf/gdk-pixbuf.h>

namespace extrakit::testing {
namespace {

std::vector<std::string> owned_string_list(gchar** list) {
    std::vector<std::string> out;
    for (gchar** p = list; p != nullptr && *p != nullptr; ++p) out.emplace_back(*p);
    g_strfreev(list);
    return out;
}

std::string owned_string(gchar* text) {
    std::string out = text != nullptr ? text : "(null)";
    g_free(text);
    return out;
}

class PluginHostListing : public ::testing::TestWithParam<DecoderPlugin> {};

TEST_P(PluginHostListing, ListsTheFormatOnceWithItsDescription) {
    const DecoderPlugin& want = GetParam();
    GSList* formats = gdk_pixbuf_get_formats();
    int found = 0;
    for (GSList* item = formats; item != nullptr; item = item->next) {
        auto* format = static_cast<GdkPixbufFormat*>(item->data);
        if (owned_string(gdk_pixbuf_format_get_name(format)) != want.format) continue;
        ++found;
        EXPECT_EQ(owned_string(gdk_pixbuf_format_get_description(format)), want.description);
        EXPECT_EQ(owned_string(gdk_pixbuf_format_get_license(format)), "LGPL");
        EXPECT_EQ(owned_string_list(gdk_pixbuf_format_get_mime_types(format)), want.mime_types);
        EXPECT_EQ(owned_string_list(gdk_pixbuf_format_get_extensions(format)), want.extensions);
        EXPECT_EQ(format->flags, static_cast<guint32>(GDK_PIXBUF_FORMAT_THREADSAFE));
        EXPECT_FALSE(gdk_pixbuf_format_is_writable(format));
        EXPECT_FALSE(gdk_pixbuf_format_is_disabled(format));
        EXPECT_FALSE(gdk_pixbuf_format_is_scalable(format));
    }
    g_slist_free(formats);
    EXPECT_EQ(found, 1) << want.format << " in the host's formats";
}

INSTANTIATE_TEST_SUITE_P(Plugins, PluginHostListing, ::testing::ValuesIn(kDecoderPlugins),
                         [](const auto& info) { return std::string(info.param.plugin); });

}  // namespace
}  // namespace extrakit::testing
