// SPDX-License-Identifier: LGPL-2.1-or-later
// Headers that claim huge images: decoded sizes just below and above 2 GiB
// and 4 GiB, and widths, heights and row sizes at the limits of an int, for
// every Sun raster depth and encoding and for WBMP. Each is fed through the
// plug-in's vtable (header alone in one call; header, colour map and a few
// rows in small pieces) and through gdk-pixbuf itself, with real allocation
// under an address-space limit. Each must end in an image of the claimed
// size, or in the out-of-memory error where no image can be made; never in a
// signal, and with resident memory far below the claimed image.

#include "decoder_host.h"
#include "memory_limit.h"
#include "raster_files.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace extrakit::testing {
namespace {

namespace rf = raster_files;

// Every image the table expects to be made is at most 8 GiB, plus a row
// buffer of at most 2 GiB; the far claim needs hundreds of TiB.
constexpr std::uint64_t kAddressBudget = 16 * kGiB;
// Far below every claimed image; what a few rows and the loaders themselves touch.
constexpr std::uint64_t kResidentAllowance = 96 * kMiB;
constexpr std::size_t kFewRowsBytes = 48 * 1024;

class AddressLimit : public ::testing::Environment {
public:
    void SetUp() override {
        if (!limit_address_space(kAddressBudget))
            std::printf("address space not limited (sanitizer build)\n");
    }
};
[[maybe_unused]] const auto* const kLimit = ::testing::AddGlobalTestEnvironment(new AddressLimit);

enum class Format { kSunRaster, kWbmp };

struct Claim {
    std::string name;
    Format format;
    int depth;  // Sun raster only
    bool run_length;
    std::int32_t width, height;
};

int channels(const Claim& c) { return c.format == Format::kSunRaster && c.depth == 32 ? 4 : 3; }

std::int64_t image_bytes(std::int64_t width, std::int64_t height, int channels) {
    const std::int64_t stride = (width * channels + 3) / 4 * 4;
    return (height - 1) * stride + width * channels;
}

std::int64_t file_row_bytes(const Claim& c) {
    if (c.format == Format::kWbmp) return (std::int64_t{c.width} + 7) / 8;
    const std::int64_t w = c.width;
    const std::int64_t unpadded = c.depth == 1 ? (w + 7) / 8 : w * (c.depth / 8);
    return unpadded + (unpadded & 1);
}

// gdk-pixbuf makes no image whose row an int cannot hold, and the Sun raster
// decoder takes no file row an int cannot count; past those, only the
// address-space limit (or a sanitizer's allocator) refuses.
bool image_expected(const Claim& c) {
    if (std::int64_t{c.width} > (INT_MAX - 3) / channels(c)) return false;
    if (file_row_bytes(c) > INT_MAX) return false;
    return image_bytes(c.width, c.height, channels(c)) + file_row_bytes(c) <=
           static_cast<std::int64_t>(kAddressBudget);
}

// The tallest image of this width whose decoded size stays below `limit`.
std::int32_t rows_below(std::int64_t limit, std::int32_t width, int channels) {
    const std::int64_t stride = (std::int64_t{width} * channels + 3) / 4 * 4;
    return static_cast<std::int32_t>((limit - 1 - std::int64_t{width} * channels) / stride + 1);
}

struct Shape {
    const char* name;
    std::int32_t width;
    // 0: the height is found from the size mark below, for the image's channels.
    std::int32_t height;
    std::int64_t mark;
    int beyond;  // rows added past the mark: 0 stays below it
};

constexpr std::int64_t k2GiB = std::int64_t{1} << 31;
constexpr std::int64_t k4GiB = std::int64_t{1} << 32;

const Shape kShapes[] = {
    {"below2GiB", 32768, 0, k2GiB, 0},
    {"above2GiB", 32768, 0, k2GiB, 1},
    {"below4GiB", 32768, 0, k4GiB, 0},
    {"above4GiB", 32768, 0, k4GiB, 1},
    {"square46341", 46341, 46341, 0, 0},
    {"wide100000x7200", 100000, 7200, 0, 0},
    {"tallest", 1, INT_MAX, 0, 0},
    {"widestRgb", (INT_MAX - 3) / 3, 1, 0, 0},
    {"widestRgba", (INT_MAX - 3) / 4, 1, 0, 0},
    {"oneWiderRgba", (INT_MAX - 3) / 4 + 1, 1, 0, 0},
    {"oneWiderRgb", (INT_MAX - 3) / 3 + 1, 1, 0, 0},
    {"widest", INT_MAX, 1, 0, 0},
    {"farBeyondMemory", 65536, INT_MAX, 0, 0},
};

std::vector<Claim> claims() {
    std::vector<Claim> all;
    auto add = [&](Claim c, const Shape& s) {
        c.width = s.width;
        c.height = s.mark == 0 ? s.height : rows_below(s.mark, s.width, channels(c)) + s.beyond;
        all.push_back(c);
    };
    for (const Shape& s : kShapes) {
        for (int depth : {1, 8, 24, 32}) {
            for (bool run_length : {false, true}) {
                add({std::string(s.name) + "_ras" + std::to_string(depth) +
                         (run_length ? "rle" : ""),
                     Format::kSunRaster, depth, run_length, 0, 0},
                    s);
            }
        }
        add({std::string(s.name) + "_wbmp", Format::kWbmp, 0, false, 0, 0}, s);
    }
    return all;
}

// What the first delivered pixel's first sample reads: the rows below are
// white (1 bit, default map), map entry 1 (8 bit), or bytes of 0x5A.
constexpr guchar kMapValue = 0x77;
constexpr guchar kSampleByte = 0x5A;

guchar first_sample(const Claim& c) {
    if (c.format == Format::kWbmp || c.depth == 1) return 255;
    return c.depth == 8 ? kMapValue : kSampleByte;
}

// The header, the colour map (8 bit only) and `row_data` bytes of rows.
Bytes file_for(const Claim& c, std::size_t row_data) {
    if (c.format == Format::kWbmp) {
        rf::WbmpParts parts;
        parts.width = rf::wbmp_integer(static_cast<std::uint32_t>(c.width));
        parts.height = rf::wbmp_integer(static_cast<std::uint32_t>(c.height));
        parts.rows = Bytes(row_data, 0xFF);
        return rf::wbmp_stream(parts);
    }
    const guchar fill = c.depth == 1 ? 0x00 : c.depth == 8 ? 0x01 : kSampleByte;
    const Bytes map = c.depth == 8 ? Bytes(768, kMapValue) : Bytes{};
    const Bytes rows(row_data, fill);
    rf::SunRasterHeader header{c.width, c.height, c.depth};
    if (c.run_length) header.type = rf::kSunRasterRunLength;
    return rf::sun_raster_file(header, map, c.run_length ? rf::sun_raster_run_length(rows) : rows);
}

// A few rows, or as much of the first row as kFewRowsBytes allows.
std::size_t few_rows(const Claim& c) {
    return static_cast<std::size_t>(std::min<std::int64_t>(3 * file_row_bytes(c), kFewRowsBytes));
}

std::int64_t complete_rows(const Claim& c, std::size_t row_data) {
    return std::min<std::int64_t>(static_cast<std::int64_t>(row_data) / file_row_bytes(c),
                                  c.height);
}

struct Outcome {
    bool image = false;  // an image of the claimed size came back
    int error_code = -1;
    std::string error_message;
    std::uint64_t resident_growth = 0;
    bool delivered_ok = true;  // the first pixel of a complete row, when there is one
    bool last_pixel_zero = true;
};

void inspect(GdkPixbuf* image, const Claim& c, std::int64_t rows, std::uint64_t resident_before,
             Outcome& out) {
    out.resident_growth = resident_bytes() - std::min(resident_bytes(), resident_before);
    out.image = gdk_pixbuf_get_width(image) == c.width &&
                gdk_pixbuf_get_height(image) == c.height &&
                gdk_pixbuf_get_n_channels(image) == channels(c);
    const guchar* pixels = gdk_pixbuf_get_pixels(image);
    if (rows > 0) out.delivered_ok = pixels[0] == first_sample(c);
    if (rows < c.height) {
        const std::int64_t size = image_bytes(c.width, c.height, channels(c));
        out.last_pixel_zero = pixels[size - 1] == 0 && pixels[size - channels(c)] == 0;
    }
}

struct Watch {
    GdkPixbuf* image = nullptr;
    int prepared = 0;
};

Outcome through_vtable(const DecoderModule& module, const Claim& c, const Bytes& file,
                       std::size_t piece, std::int64_t rows) {
    Outcome out;
    Watch watch;
    const std::uint64_t before = resident_bytes();
    GError* error = nullptr;
    const GdkPixbufModule& vtable = module.vtable();
    gpointer context = vtable.begin_load(
        nullptr,
        [](GdkPixbuf* image, GdkPixbufAnimation*, gpointer data) {
            auto* w = static_cast<Watch*>(data);
            ++w->prepared;
            w->image = GDK_PIXBUF(g_object_ref(image));
        },
        [](GdkPixbuf*, int, int, int, int, gpointer) {}, &watch, &error);
    for (std::size_t at = 0; at < file.size(); at += piece) {
        const auto n = static_cast<guint>(std::min(piece, file.size() - at));
        if (!vtable.load_increment(context, file.data() + at, n, &error)) break;
    }
    if (error != nullptr) {
        out.error_code = error->code;
        out.error_message = error->message;
        g_clear_error(&error);
    }
    EXPECT_TRUE(vtable.stop_load(context, &error));
    EXPECT_LE(watch.prepared, 1);
    if (watch.image != nullptr) {
        inspect(watch.image, c, rows, before, out);
        g_object_unref(watch.image);
    }
    return out;
}

std::string host_path(const Claim& c) {
    static const ScratchDir dir;
    return dir.path("claim" + std::string(c.format == Format::kWbmp ? ".wbmp" : ".ras"));
}

Outcome through_host(const Claim& c, const Bytes& file, std::int64_t rows) {
    const std::string path = host_path(c);
    write_file(path, file);
    Outcome out;
    const std::uint64_t before = resident_bytes();
    GError* error = nullptr;
    GdkPixbuf* image = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (error != nullptr) {
        EXPECT_EQ(error->domain, GDK_PIXBUF_ERROR);
        out.error_code = error->code;
        out.error_message = error->message;
        g_clear_error(&error);
    }
    if (image != nullptr) {
        inspect(image, c, rows, before, out);
        g_object_unref(image);
    }
    return out;
}

class HugeHeader : public ::testing::TestWithParam<Claim> {};

TEST_P(HugeHeader, GivesTheImageOrTheOutOfMemoryErrorWithoutCommittingIt) {
    const Claim& c = GetParam();
    const DecoderModule& ras = decoder_module("sunimage");
    const DecoderModule& wbmp = decoder_module("wapimage");
    const DecoderModule& module = c.format == Format::kWbmp ? wbmp : ras;
    const bool want_image = image_expected(c);
    const char* const want_message = c.format == Format::kWbmp
                                         ? "Not enough memory to load image"
                                         : "Not enough memory to load RAS image";
    struct Road {
        const char* name;
        std::size_t row_data;
        std::size_t piece;  // 0: through gdk_pixbuf_new_from_file
    };
    const Road roads[] = {
        {"header alone, one call", 0, SIZE_MAX},
        {"header and a few rows, 7-byte pieces", few_rows(c), 7},
        {"header and a few rows, gdk_pixbuf_new_from_file", few_rows(c), 0},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const Bytes file = file_for(c, road.row_data);
        const std::int64_t rows = complete_rows(c, road.row_data);
        const Outcome have = road.piece == 0 ? through_host(c, file, rows)
                                             : through_vtable(module, c, file, road.piece, rows);
        if (want_image) {
            EXPECT_TRUE(have.image)
                << "have error " << have.error_code << " \"" << have.error_message << "\"";
            EXPECT_EQ(have.error_code, -1);
            EXPECT_LT(have.resident_growth, kResidentAllowance)
                << "the claimed image is " << image_bytes(c.width, c.height, channels(c))
                << " bytes";
            EXPECT_TRUE(have.delivered_ok) << "the first delivered pixel is wrong";
            EXPECT_TRUE(have.last_pixel_zero) << "a never-delivered pixel is not cleared";
        } else {
            EXPECT_FALSE(have.image);
            EXPECT_EQ(have.error_code, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY);
            // gdk-pixbuf names the file in front of the decoder's message.
            const std::string prefix =
                road.piece == 0 ? "Failed to load image \u201C" + host_path(c) + "\u201D: " : "";
            EXPECT_EQ(have.error_message, prefix + want_message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Claims, HugeHeader, ::testing::ValuesIn(claims()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace extrakit::testing
