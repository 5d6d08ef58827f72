// SPDX-License-Identifier: LGPL-2.1-or-later
// The strongest check of imgembed: the C text it prints for every shape is
// compiled with the system C compiler into a program that rebuilds each
// image and prints its pixels, which must equal the source image's pixels,
// alpha included.
#include <cctype>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "test_images.h"
#include "tool_runner.h"

namespace extrakit::testing {
namespace {

// How a source reaches imgembed: as a PNG, or converted by netpbm into a
// format that only the build tree's own loaders read.
enum class Container { kPng, kSunRaster, kSunRasterRle, kWbmp };

// name becomes part of file names and C identifiers; image holds the pixels the rebuilt program
// must show; container chooses the netpbm conversion, if any.
struct Source {
    const char* name;
    KnownImage image;
    Container container = Container::kPng;
};

// At most a handful of colours, so netpbm writes an 8-bit colour-mapped
// raster, and runs long enough for its run-length encoding to matter.
KnownImage make_palette_image(int width, int height) {
    // Index (x / 9 + y) % 6 gives runs of nine pixels in one colour, shifted by one colour on each
    // row. On row 0, x 0 to 8 is black and x 9 to 17 is white; on row 1, x 0 to 8 is white.
    static constexpr std::uint8_t kColours[][3] = {{0, 0, 0},     {255, 255, 255}, {200, 30, 40},
                                                   {20, 160, 60}, {30, 60, 220},   {128, 128, 0}};
    KnownImage image{width, height, 3, {}};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const auto& c = kColours[(x / 9 + y) % 6];
            image.pixels.insert(image.pixels.end(), c, c + 3);
        }
    return image;
}

// Black and white only, as WBMP holds one bit per pixel.
KnownImage make_bilevel_image(int width, int height) {
    KnownImage image{width, height, 3, {}};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.pixels.insert(image.pixels.end(), 3, (x * (y + 1) / 5) % 2 ? 255 : 0);
    return image;
}

// The netpbm pipeline that turns the PNG read by pngtopnm into the source's container.
std::string conversion(Container container) {
    // Each pipeline reads PNM on standard input and writes to standard output. SetUp skips PNG
    // sources, so "cat" is never run.
    switch (container) {
        case Container::kSunRaster:
            return "pnmtorast";
        case Container::kSunRasterRle:
            return "pnmtorast -rle";
        case Container::kWbmp:
            return "ppmtopgm | pgmtopbm -threshold | pbmtowbmp";
        case Container::kPng:
            break;
    }
    return "cat";
}

// Both Sun raster variants use ".ras", so the file's own header has to tell the loader whether it
// is run-length encoded.
const char* extension(Container container) {
    switch (container) {
        case Container::kSunRaster:
        case Container::kSunRasterRle:
            return ".ras";
        case Container::kWbmp:
            return ".wbmp";
        case Container::kPng:
            break;
    }
    return ".png";
}

// Runs longer than one RLE run (127), rows padded to four bytes and not,
// and every alpha level; Sun raster (24-bit, and 8-bit run-length) and
// WBMP files written by netpbm and read through the build tree's loaders.
std::vector<Source> make_sources() {
    // The rows show the padding cases: rgb_odd is 5 x 3 = 15 bytes a row, not a multiple of four,
    // and rgb_wide is 300 x 3 = 900 bytes, which is.
    return {
        {"rgb_wide", make_known_image(300, 3, false)},
        {"rgb_odd", make_known_image(5, 3, false)},
        {"rgba_wide", make_known_image(260, 2, true)},
        {"rgba_small", make_known_image(9, 5, true)},
        {"ras_rgb", make_known_image(33, 4, false), Container::kSunRaster},
        {"ras_rle", make_palette_image(301, 3), Container::kSunRasterRle},
        {"wbmp_odd", make_bilevel_image(37, 5), Container::kWbmp},
    };
}

// One imgembed option set: shape is an option name without its leading "--".
struct Combo {
    std::string shape;
    bool rle;
    bool decoder;
    bool is_static;

    // Gives a C identifier prefix. For example, "struct" with rle, decoder and not static gives
    // "struct_rle_dec_ex".
    std::string id() const {
        return shape + (rle ? "_rle" : "_raw") + (decoder ? "_dec" : "") +
               (is_static ? "_st" : "_ex");
    }
    // For the same combo this gives {"--struct", "--rle", "--extern", "--decoder"}. The decoder
    // flag is added only when set.
    std::vector<std::string> options() const {
        std::vector<std::string> options{"--" + shape, rle ? "--rle" : "--raw",
                                         is_static ? "--static" : "--extern"};
        if (decoder) options.push_back("--decoder");
        return options;
    }
};

// Each shape yields 2 x 2 x 2 = 8 combos, so two shapes make 16 imgembed runs over 7 sources each.
std::vector<Combo> combos_of(const std::vector<std::string>& shapes) {
    std::vector<Combo> combos;
    for (const std::string& shape : shapes)
        for (bool rle : {true, false})
            for (bool decoder : {true, false})
                for (bool is_static : {true, false})
                    combos.push_back({shape, rle, decoder, is_static});
    return combos;
}

// The cast to unsigned char keeps std::toupper defined for bytes above 127. The result names the
// macros a dump defines.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// C text at the head of the generated program. show prints one line per image: name, width, height
// and channels, then only the first width * channels bytes of each row in hex, skipping rowstride
// padding. rle_decode repeats one pixel count - 128 times when the high bit is set and otherwise
// copies count literal pixels. For example, with bpp 3, 0x83 ff 00 00 gives three pixels ff0000.
const char kPrelude[] = R"(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <glib.h>

static void show(const char *name, int width, int height, int channels, int rowstride,
                 const guint8 *pixels)
{
    printf("%s %d %d %d ", name, width, height, channels);
    for (int y = 0; y < height; y++)
        for (int i = 0; i < width * channels; i++)
            printf("%02x", pixels[y * rowstride + i]);
    putchar('\n');
}

/* Room for a last run that overshoots the final row. */
static guint8 *new_buffer(int rowstride, int height)
{
    return malloc((size_t)rowstride * height + 4 * 128);
}

/* The one-byte run-length format, for dumps printed without a decoder. */
static void rle_decode(guint8 *out, const guint8 *rle, unsigned n_pixels, unsigned bpp)
{
    const guint8 *end = out + n_pixels * bpp;
    while (out < end) {
        unsigned count = *rle++;
        if (count & 128) {
            for (count -= 128; count > 0; count--, out += bpp)
                memcpy(out, rle, bpp);
            rle += bpp;
        } else {
            memcpy(out, rle, count * bpp);
            out += count * bpp;
            rle += count * bpp;
        }
    }
}
)";

// Added only when linking gdk-pixbuf. A NULL pixbuf prints "name failed", so a load that fails
// shows up as a mismatched line and not a crash. bytes_per_pixel reads 4 or 3 from the pixdata's
// colour type.
const char kPixbufHelpers[] = R"(
#include <gdk-pixbuf/gdk-pixdata.h>

static void show_pixbuf(const char *name, GdkPixbuf *pixbuf)
{
    if (pixbuf == NULL) {
        printf("%s failed\n", name);
        return;
    }
    show(name, gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf),
         gdk_pixbuf_get_n_channels(pixbuf), gdk_pixbuf_get_rowstride(pixbuf),
         gdk_pixbuf_get_pixels(pixbuf));
    g_object_unref(pixbuf);
}

static int bytes_per_pixel(const GdkPixdata *pixdata)
{
    return (pixdata->pixdata_type & GDK_PIXDATA_COLOR_TYPE_MASK) == GDK_PIXDATA_COLOR_TYPE_RGBA ? 4 : 3;
}
)";

// C statements that rebuild the image dumped under `id` and show it; the
// run-length decoder a dump carries is used (and shown) where it applies.
std::string rebuild(const Combo& combo, const std::string& id) {
    // decode is either the decoder macro the dump itself carries, such as
    // STRUCT_RLE_DEC_EX_RAS_RLE_RUN_LENGTH_DECODE, or the prelude's rle_decode.
    const std::string label = "\"" + id + "\"";
    const std::string decode = combo.decoder ? upper(id) + "_RUN_LENGTH_DECODE" : "rle_decode";
    std::ostringstream c;
    // Stream dumps are loaded from the byte array, with its size taken by sizeof and pixels not
    // copied.
    if (combo.shape == "stream") {
        c << "    show_pixbuf(" << label << ", gdk_pixbuf_new_from_inline(sizeof " << id << ", "
          << id << ", FALSE, NULL));\n";
    } else if (combo.shape == "struct") {
        c << "    show_pixbuf(" << label << ", gdk_pixbuf_from_pixdata(&" << id
          << ", TRUE, NULL));\n";
        // Only a run-length struct with a decoder is also decoded by hand into a buffer and shown
        // under "<id>.decoded". The pixel count is rowstride * height / bpp.
        if (combo.rle && combo.decoder)
            c << "    { int bpp = bytes_per_pixel(&" << id << ");\n"
              << "      guint8 *buf = new_buffer(" << id << ".rowstride, " << id << ".height);\n"
              << "      " << decode << "(buf, " << id << ".pixel_data, " << id << ".rowstride * "
              << id << ".height / bpp, bpp);\n"
              << "      show(\"" << id << ".decoded\", " << id << ".width, " << id
              << ".height, bpp, " << id << ".rowstride, buf); free(buf); }\n";
    } else if (!combo.rle) {
        // Raw macros are shown straight from the dumped pixel data, with no buffer.
        const std::string m = upper(id);
        c << "    show(" << label << ", " << m << "_WIDTH, " << m << "_HEIGHT, " << m
          << "_BYTES_PER_PIXEL, " << m << "_ROWSTRIDE, " << m << "_PIXEL_DATA);\n";
    } else {
        // Run-length macros are decoded from _RLE_PIXEL_DATA into a fresh buffer, shown, then
        // freed.
        const std::string m = upper(id);
        c << "    { guint8 *buf = new_buffer(" << m << "_ROWSTRIDE, " << m << "_HEIGHT);\n"
          << "      " << decode << "(buf, " << m << "_RLE_PIXEL_DATA, " << m << "_ROWSTRIDE * " << m
          << "_HEIGHT / " << m << "_BYTES_PER_PIXEL, " << m << "_BYTES_PER_PIXEL);\n"
          << "      show(" << label << ", " << m << "_WIDTH, " << m << "_HEIGHT, " << m
          << "_BYTES_PER_PIXEL, " << m << "_ROWSTRIDE, buf); free(buf); }\n";
    }
    return c.str();
}

// Matches show's format because KnownImage pixels are packed without padding. A 1 x 1 RGB pixel
// (255, 0, 16) labelled "x" gives "x 1 1 3 ff0010".
std::string want_line(const std::string& label, const KnownImage& image) {
    std::ostringstream line;
    line << label << ' ' << image.width << ' ' << image.height << ' ' << image.channels << ' ';
    static const char kHex[] = "0123456789abcdef";
    for (std::uint8_t byte : image.pixels) line << kHex[byte >> 4] << kHex[byte & 15];
    return line.str();
}

// at stops at the first unequal character or at the shorter length. Up to 24 characters from there
// are quoted from each side.
std::string first_difference(const std::string& have, const std::string& want) {
    std::size_t at = 0;
    while (at < have.size() && at < want.size() && have[at] == want[at]) at++;
    return "first difference at character " + std::to_string(at) + ": have \"" +
           have.substr(at, 24) + "\" want \"" + want.substr(at, 24) + "\"";
}

// SetUp writes every source and converts it; check then dumps, compiles and compares, all inside
// the one scratch directory dir_.
class CsourceRoundtrip : public ::testing::Test {
protected:
    void SetUp() override {
        sources_ = make_sources();
        for (const Source& source : sources_) {
            const std::string png = dir_.path(std::string(source.name) + ".png");
            save_png(source.image, png);
            if (source.container == Container::kPng) continue;
            // The shell pipeline decodes the PNG with pngtopnm and writes the converted file at
            // path(source). The ASSERT stops the test before check runs if any conversion fails.
            const RunResult converted =
                run_program({"sh", "-c",
                             "pngtopnm '" + png + "' | " + conversion(source.container) + " > '" +
                                 path(source) + "'"});
            ASSERT_EQ(converted.status, 0) << source.name << ": " << converted.err;
        }
    }
    // The file imgembed actually reads: the PNG itself, or the converted file with its own
    // extension.
    std::string path(const Source& source) const {
        return dir_.path(std::string(source.name) + extension(source.container));
    }

    // Dumps every source under every combo (one list-mode run per combo),
    // compiles one program over all dumps and compares what it shows.
    void check(const std::vector<std::string>& shapes, bool with_gdk_pixbuf) {
        // The pkg-config arguments follow the helpers: the gdk-pixbuf build links the library,
        // while the macros build takes only GLib's compile flags.
        std::string program = std::string(kPrelude) + (with_gdk_pixbuf ? kPixbufHelpers : "");
        const std::string pkg_config_args =
            with_gdk_pixbuf ? "--cflags --libs gdk-pixbuf-2.0" : "--cflags glib-2.0";
        std::string body;
        std::map<std::string, std::string> want;
        for (const Combo& combo : combos_of(shapes)) {
            std::vector<std::string> args = combo.options();
            // After --build-list, the arguments are name and path pairs, so each source adds its
            // id and then its file.
            args.push_back("--build-list");
            for (const Source& source : sources_) {
                const std::string id = combo.id() + "_" + source.name;
                args.insert(args.end(), {id, path(source)});
                body += rebuild(combo, id);
                want[id] = want_line(id, source.image);
                // This combo prints two lines per source, so two lines are expected from it.
                if (combo.shape == "struct" && combo.rle && combo.decoder)
                    want[id + ".decoded"] = want_line(id + ".decoded", source.image);
            }
            // Each combo's output is saved as "<id>.h" and included by the one program, so
            // identifiers across all headers must not clash.
            const RunResult dumped = run_imgembed(args);
            ASSERT_EQ(dumped.status, 0) << dumped.err;
            const std::string header = dir_.path(combo.id() + ".h");
            write_file(header, dumped.out);
            program += "#include \"" + header + "\"\n";
        }
        // body holds every rebuild call. main returns 0, so a non-zero status means the program
        // crashed.
        program += "\nint main(void)\n{\n" + body + "    return 0;\n}\n";
        const std::string source_path = dir_.path("rebuild.c");
        const std::string binary = dir_.path("rebuild");
        write_file(source_path, program);

        const RunResult compiled =
            run_program({"sh", "-c",
                         "cc -Wno-deprecated-declarations -o '" + binary + "' '" + source_path +
                             "' $(pkg-config " + pkg_config_args + ")"});
        ASSERT_EQ(compiled.status, 0) << "the printed C text must compile:\n" << compiled.err;
        const RunResult shown = run_program({binary});
        ASSERT_EQ(shown.status, 0) << shown.err;

        // Lines are keyed by the text before the first space, which is the label. A "failed" line
        // therefore lands under its own id and fails the comparison.
        std::map<std::string, std::string> have;
        std::istringstream lines(shown.out);
        for (std::string line; std::getline(lines, line);)
            have[line.substr(0, line.find(' '))] = line;
        for (const auto& [id, want_text] : want) {
            ASSERT_TRUE(have.contains(id)) << id << " was not rebuilt";
            // EXPECT_TRUE keeps the whole hex strings out of the message and shows only
            // first_difference.
            EXPECT_TRUE(have[id] == want_text)
                << id << ": " << first_difference(have[id], want_text);
        }
        // Catches labels the program printed that no source expects.
        EXPECT_EQ(have.size(), want.size());
    }

    ScratchDir dir_;
    std::vector<Source> sources_;
};

// 16 combos over 7 sources: 112 dumps, plus the decoded struct lines.
TEST_F(CsourceRoundtrip, StreamAndStructRebuildThroughGdkPixbuf) {
    check({"stream", "struct"}, true);
}

// Macros need only GLib's type names: the program links no library.
TEST_F(CsourceRoundtrip, MacrosRebuildWithoutGdkPixbufLibrary) { check({"macros"}, false); }

}  // namespace
}  // namespace extrakit::testing
