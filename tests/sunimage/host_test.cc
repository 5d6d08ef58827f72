// SPDX-License-Identifier: LGPL-2.1-or-later
// The plug-in through gdk-pixbuf itself, found by the build tree's loader
// cache: loading a file, a loader fed in small pieces, file information and
// the registered format.

#include "corpus.h"
#include "raster_files.h"
#include "sample_bytes.h"
#include "scratch.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace extrakit::testing {

using raster_files::sun_raster_file;
using raster_files::sun_raster_row_bytes;
using raster_files::sun_raster_run_length;

namespace {

constexpr int kWidth = 9, kHeight = 4;

Bytes sample_file() {
    const Bytes rows = sample_bytes(sun_raster_row_bytes(kWidth, 24) * kHeight, 5);
    return sun_raster_file({kWidth, kHeight, 24, 2}, {}, sun_raster_run_length(rows));
}

Bytes packed_pixels(GdkPixbuf* pixbuf) {
    Bytes out;
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    const int row = gdk_pixbuf_get_width(pixbuf) * gdk_pixbuf_get_n_channels(pixbuf);
    for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
        const guchar* p = pixels + static_cast<std::size_t>(y) * gdk_pixbuf_get_rowstride(pixbuf);
        out.insert(out.end(), p, p + row);
    }
    return out;
}

std::vector<std::string> string_list(gchar** list) {
    std::vector<std::string> out;
    for (gchar** p = list; p != nullptr && *p != nullptr; ++p) out.emplace_back(*p);
    g_strfreev(list);
    return out;
}

TEST(SunHost, NewFromFileLoadsThePixels) {
    ScratchDir dir;
    const std::string path = dir.path("sample.ras");
    write_file(path, sample_file());
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    ASSERT_NE(pixbuf, nullptr) << error->message;
    EXPECT_EQ(packed_pixels(pixbuf), sun_module().load(sample_file()).pixels);
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), kWidth);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), kHeight);
    g_object_unref(pixbuf);
}

TEST(SunHost, LoaderWrittenInSmallPiecesGivesTheSamePixels) {
    const Bytes file = sample_file();
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    for (std::size_t at = 0; at < file.size(); at += 3) {
        const std::size_t n = std::min<std::size_t>(3, file.size() - at);
        ASSERT_TRUE(gdk_pixbuf_loader_write(loader, file.data() + at, n, &error)) << error->message;
    }
    ASSERT_TRUE(gdk_pixbuf_loader_close(loader, &error)) << error->message;
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    ASSERT_NE(pixbuf, nullptr);
    EXPECT_EQ(packed_pixels(pixbuf), sun_module().load(file).pixels);
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    ASSERT_NE(format, nullptr);
    gchar* name = gdk_pixbuf_format_get_name(format);
    EXPECT_STREQ(name, "ras");
    g_free(name);
    g_object_unref(loader);
}

TEST(SunHost, FileInfoNamesTheFormatAndSize) {
    ScratchDir dir;
    const std::string path = dir.path("sample.ras");
    write_file(path, sample_file());
    gint width = 0, height = 0;
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), &width, &height);
    ASSERT_NE(format, nullptr);
    gchar* name = gdk_pixbuf_format_get_name(format);
    EXPECT_STREQ(name, "ras");
    g_free(name);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);

    // The signature holds at the very start only.
    const std::string shifted = dir.path("shifted.ras");
    Bytes moved = {'x'};
    const Bytes file = sample_file();
    moved.insert(moved.end(), file.begin(), file.end());
    write_file(shifted, moved);
    EXPECT_EQ(gdk_pixbuf_get_file_info(shifted.c_str(), nullptr, nullptr), nullptr);
}

TEST(SunHost, FormatListHasRasWithItsDescription) {
    GSList* formats = gdk_pixbuf_get_formats();
    GdkPixbufFormat* ras = nullptr;
    for (GSList* l = formats; l != nullptr; l = l->next) {
        auto* f = static_cast<GdkPixbufFormat*>(l->data);
        if (f->name != nullptr && std::string(f->name) == "ras") ras = f;
    }
    g_slist_free(formats);
    ASSERT_NE(ras, nullptr) << "ras missing from the host's formats";
    EXPECT_EQ(string_list(gdk_pixbuf_format_get_mime_types(ras)),
              (std::vector<std::string>{"image/x-cmu-raster", "image/x-sun-raster"}));
    EXPECT_EQ(string_list(gdk_pixbuf_format_get_extensions(ras)), std::vector<std::string>{"ras"});
    EXPECT_EQ(ras->flags, static_cast<guint32>(GDK_PIXBUF_FORMAT_THREADSAFE));
    EXPECT_FALSE(gdk_pixbuf_format_is_writable(ras));
    EXPECT_FALSE(gdk_pixbuf_format_is_disabled(ras));
    gchar* license = gdk_pixbuf_format_get_license(ras);
    EXPECT_STREQ(license, "LGPL");
    g_free(license);
    gchar* description = gdk_pixbuf_format_get_description(ras);
    EXPECT_STREQ(description, "The Sun raster image format");
    g_free(description);
}

}  // namespace
}  // namespace extrakit::testing
