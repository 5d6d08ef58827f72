// SPDX-License-Identifier: LGPL-2.1-or-later
// Each plug-in as gdk-pixbuf itself lists it and loads through it, found
// through the build tree's loader cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "decoder_host.h"
#include "decoder_plugins.h"
#include "packed_pixels.h"
#include "sample_images.h"

// After the backend header, which the test host needs first.
#include <gdk-pixbuf/gdk-pixbuf.h>

namespace extrakit::testing {
namespace {

// Takes ownership of a NULL-terminated string array returned by gdk-pixbuf, copies it into a
// vector and frees it with g_strfreev; a null list gives an empty vector, so the comparison with
// the wanted list still runs and reports the difference.
std::vector<std::string> owned_string_list(gchar** list) {
    std::vector<std::string> out;
    for (gchar** p = list; p != nullptr && *p != nullptr; ++p) out.emplace_back(*p);
    g_strfreev(list);
    return out;
}

// Takes ownership of one returned string and frees it; a null becomes "(null)", so EXPECT_EQ shows
// a mismatch instead of building a std::string from a null pointer.
std::string owned_string(gchar* text) {
    std::string out = text != nullptr ? text : "(null)";
    g_free(text);
    return out;
}

// Parameterized over kDecoderPlugins, so each test body runs once for every plug-in.
class PluginHostListing : public ::testing::TestWithParam<DecoderPlugin> {};

TEST_P(PluginHostListing, ListsTheFormatOnceWithItsDescription) {
    const DecoderPlugin& want = GetParam();
    GSList* formats = gdk_pixbuf_get_formats();
    // Counts matching entries rather than stopping at the first, so a format listed twice fails
    // the check after the loop, as does one never listed.
    int found = 0;
    for (GSList* item = formats; item != nullptr; item = item->next) {
        auto* format = static_cast<GdkPixbufFormat*>(item->data);
        if (owned_string(gdk_pixbuf_format_get_name(format)) != want.format) continue;
        ++found;
        EXPECT_EQ(owned_string(gdk_pixbuf_format_get_description(format)), want.description);
        EXPECT_EQ(owned_string(gdk_pixbuf_format_get_license(format)), "LGPL");
        EXPECT_EQ(owned_string_list(gdk_pixbuf_format_get_mime_types(format)), want.mime_types);
        EXPECT_EQ(owned_string_list(gdk_pixbuf_format_get_extensions(format)), want.extensions);
        // Compares the whole flags word, so any flag besides THREADSAFE fails.
        EXPECT_EQ(format->flags, static_cast<guint32>(GDK_PIXBUF_FORMAT_THREADSAFE));
        EXPECT_FALSE(gdk_pixbuf_format_is_writable(format));
        EXPECT_FALSE(gdk_pixbuf_format_is_disabled(format));
        EXPECT_FALSE(gdk_pixbuf_format_is_scalable(format));
    }
    // Frees only the list cells; the GdkPixbufFormat structures stay owned by gdk-pixbuf.
    g_slist_free(formats);
    EXPECT_EQ(found, 1) << want.format << " in the host's formats";
}

// The host's progressive loader, fed each sample image of the format three
// bytes at a time, names the format and shows the pixels of a vtable load.
TEST_P(PluginHostListing, LoaderInSmallPiecesGivesTheVtablePixels) {
    const DecoderPlugin& want = GetParam();
    int loaded = 0;
    for (const samples::SampleImage& image : samples::sample_images()) {
        if (image.format != want.format) continue;
        SCOPED_TRACE(image.name);
        GError* error = nullptr;
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(want.format, &error);
        ASSERT_NE(loader, nullptr) << error->message;
        // Writes three bytes per call, with min trimming the last piece: a 10-byte image goes in
        // as 3, 3, 3 and 1 bytes.
        for (std::size_t at = 0; at < image.bytes.size(); at += 3) {
            const std::size_t n = std::min<std::size_t>(3, image.bytes.size() - at);
            ASSERT_TRUE(gdk_pixbuf_loader_write(loader, image.bytes.data() + at, n, &error))
                << error->message;
        }
        ASSERT_TRUE(gdk_pixbuf_loader_close(loader, &error)) << error->message;
        GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        ASSERT_NE(pixbuf, nullptr);
        // The expected pixels come from loading the same bytes straight through the plug-in
        // module, outside the host's loader.
        EXPECT_EQ(packed_pixels(pixbuf), decoder_module(want.plugin).load(image.bytes).pixels);
        GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(owned_string(gdk_pixbuf_format_get_name(format)), want.format);
        g_object_unref(loader);
        ++loaded;
    }
    // A plug-in with fewer than three sample images fails here rather than passing with nothing
    // checked.
    EXPECT_GE(loaded, 3) << "sample images of " << want.format;
}

// Names each instance by its plug-in stem, such as sunimage or wapimage.
INSTANTIATE_TEST_SUITE_P(Plugins, PluginHostListing, ::testing::ValuesIn(kDecoderPlugins),
                         [](const auto& info) { return std::string(info.param.plugin); });

}  // namespace
}  // namespace extrakit::testing
