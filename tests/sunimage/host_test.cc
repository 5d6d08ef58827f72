// SPDX-License-Identifier: LGPL-2.1-or-later
// The plug-in through gdk-pixbuf itself, found by the build tree's loader
// cache: loading a file and file information. (A loader fed in small pieces:
// tests/decoders/host_listing_test.cc.)

#include "corpus.h"
#include "packed_pixels.h"
#include "raster_files.h"
#include "scratch.h"
#include "seeded_bytes.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

namespace extrakit::testing {

using raster_files::sun_raster_file;
using raster_files::sun_raster_row_bytes;
using raster_files::sun_raster_run_length;

namespace {

// The size the loaded pixbuf and the file information must both report.
constexpr int kWidth = 9, kHeight = 4;

// Returns the same bytes on every call: seeded rows, run-length encoded, under a type-2 header
// with no colour map. The file written to disk and the bytes fed straight to the module are
// therefore identical.
Bytes sample_file() {
    const Bytes rows = seeded_bytes(sun_raster_row_bytes(kWidth, 24) * kHeight, 5);
    return sun_raster_file({kWidth, kHeight, 24, 2}, {}, sun_raster_run_length(rows));
}

TEST(SunHost, NewFromFileLoadsThePixels) {
    ScratchDir dir;
    const std::string path = dir.path("sample.ras");
    write_file(path, sample_file());
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    ASSERT_NE(pixbuf, nullptr) << error->message;
    // The host's pixbuf, packed, must equal what the plug-in gives when fed the same bytes
    // directly, so any difference comes from how the host drives the module.
    EXPECT_EQ(packed_pixels(pixbuf), sun_module().load(sample_file()).pixels);
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), kWidth);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), kHeight);
    g_object_unref(pixbuf);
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
    // A single byte in front moves the signature to offset 1, and the host must then find no
    // format for the file at all.
    Bytes moved = {'x'};
    const Bytes file = sample_file();
    moved.insert(moved.end(), file.begin(), file.end());
    write_file(shifted, moved);
    EXPECT_EQ(gdk_pixbuf_get_file_info(shifted.c_str(), nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace extrakit::testing
