// SPDX-License-Identifier: LGPL-2.1-or-later
// The load contract as the host sees it: when the image appears, which
// callbacks come and how often, and every header refusal with its code and
// message. What both plug-ins share is in tests/decoders.

#include "corpus.h"
#include "raster_files.h"

#include <gtest/gtest.h>

namespace extrakit::testing {

using raster_files::sun_raster_header;

namespace {

// Each refusal must carry one of these messages, compared in full.
constexpr const char* kBogus = "RAS image has bogus header data";
constexpr const char* kUnknown = "RAS image has unknown type";
constexpr const char* kVariation = "unsupported RAS image variation";
constexpr const char* kMemory = "Not enough memory to load RAS image";

struct HeaderCase {
    const char* name;
    raster_files::SunRasterHeader fields;
    GdkPixbufError want_code;
    const char* want_message;
};

// Fields run width, height, depth, type, map type, map length. The pairs show the order of checks:
// bad dimensions or a map over 768 bytes are bogus even with a bad depth. A bad depth is reported
// before a bad type, and an unsupported type or map type is a variation.
const HeaderCase kRefusedHeaders[] = {
    {"width_zero", {0, 1, 8}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogus},
    {"height_zero", {1, 0, 8}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogus},
    {"width_top_bit_set", {INT32_MIN, 1, 8}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogus},
    {"height_negative", {1, -1, 8}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogus},
    {"maplength_769", {1, 1, 8, 1, 1, 769}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogus},
    {"maplength_top_bit_set", {1, 1, 8, 1, 1, 0x80000000u}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogus},
    {"bogus_wins_over_depth", {0, 1, 16}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogus},
    {"depth_16_even_with_bad_type", {1, 1, 16, 7}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kUnknown},
    {"depth_0", {1, 1, 0}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kUnknown},
    {"depth_4", {1, 1, 4}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kUnknown},
    {"type_3", {1, 1, 24, 3}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kVariation},
    {"type_top_bit_set", {1, 1, 24, 0x80000000u}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kVariation},
    {"maptype_2", {1, 1, 8, 1, 2}, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kVariation},
    // Rows whose byte count an int cannot hold, even before padding is added.
    {"row_bytes_over_int32_depth32",
     {0x20000000, 1, 32},
     GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY,
     kMemory},
    {"row_bytes_over_int32_depth24",
     {0x2AAAAAAB, 1, 24},
     GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY,
     kMemory},
    {"row_bytes_over_int32_by_padding",
     {INT32_MAX, 1, 8},
     GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY,
     kMemory},
};

// A refused header must fail with an error set, never call prepared or create an image, and still
// give a true stop result. In the memory cases, 0x20000000 four-byte pixels make 2^31 row bytes
// and 0x2AAAAAAB three-byte pixels make 0x80000001. INT32_MAX one-byte pixels reach 2^31 once
// padded to even.
TEST(SunContract, RefusesBadHeadersWithCodeAndMessage) {
    for (const HeaderCase& c : kRefusedHeaders) {
        SCOPED_TRACE(c.name);
        const LoadLog have = sun_module().load(sun_raster_header(c.fields));
        EXPECT_TRUE(have.failed);
        EXPECT_TRUE(have.error_set);
        EXPECT_EQ(have.error_code, c.want_code) << "have/want code";
        EXPECT_EQ(have.error_message, c.want_message);
        EXPECT_EQ(have.prepared_calls, 0);
        EXPECT_EQ(have.width, 0) << "no image may be created";
        EXPECT_TRUE(have.stop_result);
    }
}

// 768 bytes, 256 entries per plane, is accepted while 769 is refused; a 1x1 header alone is enough
// to reach prepared.
TEST(SunContract, AcceptsTheLargestMap) {
    const LoadLog have = sun_module().load(sun_raster_header({1, 1, 8, 1, 1, 768}));
    EXPECT_FALSE(have.failed);
    EXPECT_EQ(have.prepared_calls, 1);
}

// A Sun header is eight 32-bit fields, 32 bytes. Fed byte by byte, 31 bytes cause nothing, and the
// 32nd brings prepared with the size but no row updates, since no rows follow.
TEST(SunContract, NothingHappensBeforeThe32ndHeaderByte) {
    const Bytes header = sun_raster_header({5, 2, 24});
    const LoadLog before = sun_module().load_in_pieces(Bytes(header.begin(), header.end() - 1), 1);
    EXPECT_FALSE(before.failed);
    EXPECT_EQ(before.prepared_calls, 0);
    EXPECT_TRUE(before.updates.empty());
    EXPECT_TRUE(before.stop_result);

    const LoadLog at = sun_module().load_in_pieces(header, 1);
    EXPECT_EQ(at.prepared_calls, 1);
    EXPECT_TRUE(at.updates.empty());
    EXPECT_EQ(at.width, 5);
    EXPECT_EQ(at.height, 2);
}

// Every known and generated file, fed one byte at a time and in one piece, must report prepared
// once before any update. Then comes one full-width update per row, top to bottom.
TEST(SunContract, ReportsPreparedOnceThenEachRowOnceInOrder) {
    for (const TestFile& f : all_test_files()) {
        SCOPED_TRACE(f.name);
        for (std::size_t piece : {std::size_t{1}, f.file.size()}) {
            const LoadLog have = sun_module().load_in_pieces(f.file, piece);
            EXPECT_EQ(have.prepared_calls, 1);
            EXPECT_FALSE(have.updated_before_prepared);
            EXPECT_EQ(have.updates, all_rows(have.width, have.height));
            EXPECT_FALSE(have.failed);
            EXPECT_TRUE(have.stop_result);
        }
    }
}

// A size callback asking for zero size ends the load as failed, with no error set and before
// prepared is called.
TEST(SunContract, ZeroSizeFromTheSizeCallbackStopsWithoutErrorOrImage) {
    const LoadLog have = sun_module().load(known_images().front().file, {}, /*zero_size=*/true);
    EXPECT_TRUE(have.failed);
    EXPECT_FALSE(have.error_set);
    EXPECT_EQ(have.prepared_calls, 0);
    EXPECT_TRUE(have.updates.empty());
    EXPECT_EQ(have.width, 0);
    EXPECT_TRUE(have.stop_result);
}

}  // namespace
}  // namespace extrakit::testing
