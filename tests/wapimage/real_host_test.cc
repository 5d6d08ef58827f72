// SPDX-License-Identifier: LGPL-2.1-or-later
// The plug-in inside gdk-pixbuf itself, found through the build tree's
// loader cache: loading a file and a progressive loader fed in pieces. (This
// host picks a loader for unnamed data by its guessed content type, so the
// one-byte signature is checked in tests/decoders' registration test.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "packed_pixels.h"
#include "wbmp_streams.h"

// After the backend header, which the test host needs first.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>

namespace extrakit::testing {
namespace {

TEST(WbmpRealHost, NewFromFile) {
    const WbmpStream s = random_image(45, 13, 41);
    gchar* path = nullptr;
    GError* error = nullptr;
    const gint fd = g_file_open_tmp("wapimage-XXXXXX.wbmp", &path, &error);
    ASSERT_GE(fd, 0);
    g_close(fd, nullptr);
    const Bytes bytes = s.bytes();
    ASSERT_TRUE(g_file_set_contents(path, reinterpret_cast<const gchar*>(bytes.data()),
                                    static_cast<gssize>(bytes.size()), &error));
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path, &error);
    ASSERT_NE(pixbuf, nullptr) << error->message;
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), 45);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), 13);
    EXPECT_EQ(packed_pixels(pixbuf), want_pixels(s));
    g_object_unref(pixbuf);

    const Bytes zero_width = {0x00, 0x00, 0x00, 0x05};
    ASSERT_TRUE(g_file_set_contents(path, reinterpret_cast<const gchar*>(zero_width.data()),
                                    static_cast<gssize>(zero_width.size()), &error));
    EXPECT_EQ(gdk_pixbuf_new_from_file(path, &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain, GDK_PIXBUF_ERROR);
    EXPECT_EQ(error->code, GDK_PIXBUF_ERROR_CORRUPT_IMAGE);
    EXPECT_TRUE(g_str_has_suffix(error->message, "Image has zero width"))
        << "have " << error->message;
    g_clear_error(&error);
    std::remove(path);
    g_free(path);
}

// What the host's listeners saw of each reported area at the time.
struct Watch {
    WbmpStream stream;
    Bytes final_pixels;
    int updates = 0;
    int unclean_pixels = 0;  // neither black nor the stream's own value
};

void on_area_updated(GdkPixbufLoader* loader, gint x, gint y, gint width, gint height,
                     gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    ++watch->updates;
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    const Bytes have = packed_pixels(pixbuf);
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) {
            const std::size_t at =
                (static_cast<std::size_t>(row) * watch->stream.width + column) * 3;
            if (have[at] != 0 && have[at] != watch->final_pixels[at]) ++watch->unclean_pixels;
        }
}

TEST(WbmpRealHost, LoaderInPieces) {
    Watch watch{random_image(200, 9, 42), {}, 0, 0};
    watch.stream.rows.assign(watch.stream.rows.size(), 0xFF);  // white: unwritten shows as black
    watch.final_pixels = want_pixels(watch.stream);
    const Bytes bytes = watch.stream.bytes();
    for (const char* how : {"type", "mime type"}) {
        SCOPED_TRACE(how);
        GError* error = nullptr;
        GdkPixbufLoader* loader =
            std::strcmp(how, "type") == 0
                ? gdk_pixbuf_loader_new_with_type("wbmp", &error)
                : gdk_pixbuf_loader_new_with_mime_type("image/vnd.wap.wbmp", &error);
        ASSERT_NE(loader, nullptr) << error->message;
        watch.updates = 0;
        watch.unclean_pixels = 0;
        g_signal_connect(loader, "area-updated", G_CALLBACK(on_area_updated), &watch);
        for (std::size_t at = 0; at < bytes.size(); at += 11)
            ASSERT_TRUE(gdk_pixbuf_loader_write(loader, bytes.data() + at,
                                                MIN(std::size_t{11}, bytes.size() - at), &error));
        ASSERT_TRUE(gdk_pixbuf_loader_close(loader, &error));
        GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        ASSERT_NE(pixbuf, nullptr);
        EXPECT_EQ(packed_pixels(pixbuf), watch.final_pixels);
        EXPECT_GT(watch.updates, 1);
        EXPECT_EQ(watch.unclean_pixels, 0) << "reported pixels showed old memory";
        g_object_unref(loader);
    }
}

}  // namespace
}  // namespace extrakit::testing
