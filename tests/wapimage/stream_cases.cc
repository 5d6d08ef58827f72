// SPDX-License-Identifier: LGPL-2.1-or-later
// The corpus of hand-made streams shared by the syntax and piece tests.
#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

// Expected message when a call brings more bytes than the decoder keeps. 16 trailing bytes pass
// and 17 fail.
constexpr const char* kSaveRest = "Couldn't save the rest";

// The stream is taken by value, so each case gets a renamed copy and the base stream, such as
// small, is left unchanged.
WbmpStream with(WbmpStream s, const std::string& name) {
    s.name = name;
    return s;
}

// A case that makes its image with no error. The code is only filler, because the whole-stream
// test compares codes only when an error is expected.
StreamCase ok(WbmpStream s) { return {std::move(s), true, "", GDK_PIXBUF_ERROR_CORRUPT_IMAGE}; }

// image says whether the height was reached, and the image made, before the load failed.
StreamCase refused(WbmpStream s, bool image, const char* message,
                   GdkPixbufError code = GDK_PIXBUF_ERROR_CORRUPT_IMAGE) {
    return {std::move(s), image, message, code};
}

std::vector<StreamCase> build_cases() {
    // Base stream for the header, type and error cases. Width 11 gives two row bytes.
    const WbmpStream small = random_image(11, 3, 7);
    WbmpStream example;
    example.name = "example 10x2";
    example.width = 10;
    example.height = 2;
    // Each row is (10 + 7) / 8 = 2 bytes. Row 0 is FF C0, so all ten pixels are white. Row 1 is 80
    // 00, so only pixel 0 is white.
    example.rows = {0xFF, 0xC0, 0x80, 0x00};

    // Widths 1, 8, 9, 17, 64 and 100 fall on both sides of byte boundaries in the packed rows. The
    // 3x40 image is a tall one.
    std::vector<StreamCase> cases = {ok(example),
                                     ok(random_image(1, 1, 1)),
                                     ok(random_image(8, 2, 2)),
                                     ok(random_image(9, 4, 3)),
                                     ok(random_image(17, 5, 4)),
                                     ok(random_image(64, 3, 5)),
                                     ok(random_image(100, 6, 6)),
                                     ok(random_image(3, 40, 8))};
    auto add = [&](StreamCase c) { cases.push_back(std::move(c)); };

    // Each with() replaces s with a fresh copy, so overrides from one case never reach the next.
    WbmpStream s = with(random_image(128, 2, 9), "width 81 00 is 128");
    // Bit 7 marks a continuation and the low seven bits accumulate: 0x01 * 128 + 0x00 = 128.
    s.width_bytes = Bytes{0x81, 0x00};
    add(ok(s));
    s = with(random_image(1, 128, 10), "height 81 00 is 128");
    s.height_bytes = Bytes{0x81, 0x00};
    add(ok(s));
    s = with(random_image(10, 2, 11), "width 80 0A is 10");
    // A leading group of 0x80 adds nothing: 0 * 128 + 0x0A = 10.
    s.width_bytes = Bytes{0x80, 0x0A};
    add(ok(s));
    // 15 continuation bytes plus 0x05 make 16 bytes, worth 5. This is the longest integer the
    // corpus accepts.
    s = with(random_image(5, 3, 12), "width of 15 bytes 80 and 05 is 5");
    s.width_bytes = Bytes(15, 0x80);
    s.width_bytes->push_back(0x05);
    s.height_bytes = Bytes{0x80, 0x80, 0x03};
    add(ok(s));
    // Five groups give 35 bits. 0x10 in the top group lands on bit 32, which a 32-bit value drops,
    // leaving 1.
    s = with(random_image(1, 2, 13), "width 90 80 80 80 01 loses the top bits");
    s.width_bytes = Bytes{0x90, 0x80, 0x80, 0x80, 0x01};
    add(ok(s));
    // None of these type bytes stops the load.
    for (int type : {0x05, 0x80, 0xFF}) {
        s = with(small, "type byte " + std::to_string(type));
        s.type = static_cast<std::uint8_t>(type);
        add(ok(s));
    }
    // The fixed header bytes are not checked either.
    s = with(small, "fixed header 80 80 00");
    s.header = {0x80, 0x80, 0x00};
    add(ok(s));
    s = with(small, "fixed header FF FF 7F");
    s.header = {0xFF, 0xFF, 0x7F};
    add(ok(s));
    s = with(small, "16 trailing bytes");
    s.trailing = Bytes(16, 0xEE);
    add(ok(s));
    // The rows end one byte into row 1. The load still succeeds, and want_pixels leaves the
    // unreached pixels black.
    s = with(small, "ends inside row 1");
    s.rows.resize(small.row_size() + 1);
    add(ok(s));
    // The image is still made, with every pixel black.
    s = with(small, "ends right after the height");
    s.rows.clear();
    add(ok(s));
    // 16 continuation bytes and then the end of the stream: no error and no image. Width and
    // height are zeroed because they are never reached.
    s = with(small, "width of 16 bytes with bit 7 set, then nothing");
    s.width_bytes = Bytes(16, 0x80);
    s.height_bytes = Bytes{};
    s.rows.clear();
    s.height = 0;
    s.width = 0;
    add({s, false, "", GDK_PIXBUF_ERROR_CORRUPT_IMAGE});

    s = with(small, "width 0");
    s.width_bytes = Bytes{0x00};
    add(refused(s, false, "Image has zero width"));
    // Groups 0x08, 0, 0, 0, 0 put 0x08 << 28 = 0x80000000, which is negative as a signed 32-bit
    // int. The zero-width message is expected.
    s = with(small, "width 88 80 80 80 00 is negative");
    s.width_bytes = Bytes{0x88, 0x80, 0x80, 0x80, 0x00};
    add(refused(s, false, "Image has zero width"));
    s = with(small, "height 0");
    s.height_bytes = Bytes{0x00};
    add(refused(s, false, "Image has zero height"));
    s = with(small, "height FF FF FF FF 7F is negative");
    // Five 0x7F groups leave 32 one-bits, which is -1 as a signed int. The zero-height message is
    // expected.
    s.height_bytes = Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    add(refused(s, false, "Image has zero height"));
    // 2^30 by 2^30 pixels. This is the only case expecting a code other than CORRUPT_IMAGE.
    s = with(small, "image too large to allocate");
    s.width_bytes = raster_files::wbmp_integer(1u << 30);
    s.height_bytes = raster_files::wbmp_integer(1u << 30);
    add(refused(s, false, "Not enough memory to load image", GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY));
    s = with(small, "17 trailing bytes");
    s.trailing = Bytes(17, 0x00);
    add(refused(s, true, kSaveRest));
    // The byte after 16 continuation bytes is refused rather than read as the integer's end.
    s = with(small, "width of 16 bytes with bit 7 set, then a byte");
    s.width_bytes = Bytes(16, 0x80);
    s.height_bytes = Bytes{0x01};
    s.rows.clear();
    add(refused(s, false, kSaveRest));
    // 0xFF also has bit 7 set, so the height is still unfinished after these 16 bytes.
    s = with(small, "height of 16 bytes with bit 7 set, then a byte");
    s.height_bytes = Bytes(16, 0xFF);
    s.height_bytes->push_back(0x01);
    s.rows.clear();
    add(refused(s, false, kSaveRest));
    return cases;
}

}  // namespace

// Built on first use and shared by every test that reads the corpus.
const std::vector<StreamCase>& stream_cases() {
    static const std::vector<StreamCase> cases = build_cases();
    return cases;
}

}  // namespace extrakit::testing
