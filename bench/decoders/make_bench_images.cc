// SPDX-License-Identifier: LGPL-2.1-or-later
// Writes the decoder benchmark's input files: every Sun raster variant the
// decoder reads, WBMP, and the netpbm files that third-party encoders
// (pnmtorast, pbmtowbmp) turn into further inputs. The pictures come from
// picture_content, the Sun raster and WBMP layout from the tests' raster_files.
// Usage: make_bench_images KIND[:short|:long|:mixed] WIDTH HEIGHT OUT
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "picture_content.h"
#include "raster_files.h"

namespace {

using extrakit::bench::Bytes;
namespace raster_files = extrakit::raster_files;
using RowMaker = std::function<void(int y, std::uint8_t* row)>;

struct RasLayout {
    int depth;
    bool run_length;
    Bytes map;  // three planes; empty for none
};

Bytes encode_ras_file(int width, int height, const RasLayout& layout, const RowMaker& make_row) {
    const std::size_t row_bytes = raster_files::sun_raster_row_bytes(width, layout.depth);
    Bytes rows(row_bytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) make_row(y, &rows[row_bytes * static_cast<std::size_t>(y)]);
    const std::uint32_t type = layout.run_length ? raster_files::kSunRasterRunLength : 1u;
    return raster_files::sun_raster_from_rows({width, height, layout.depth, type}, layout.map,
                                              rows);
}

// Packs one byte per pixel (0 or 1) into bytes, leftmost pixel in bit 7.
void pack_bits(const std::uint8_t* pixels, int width, bool invert, std::uint8_t* out) {
    std::memset(out, 0, static_cast<std::size_t>(width + 7) / 8);
    for (int x = 0; x < width; ++x)
        if ((pixels[x] != 0) != invert) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

// Rows of a WBMP (type 0) or a raw PBM share the packing; white is 1 in WBMP.
Bytes one_bit_file(const std::string& head, int width, int height, bool white_is_one) {
    Bytes out(head.begin(), head.end());
    const std::size_t row_bytes = static_cast<std::size_t>(width + 7) / 8;
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(width));
    std::size_t at = out.size();
    out.resize(at + row_bytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y, at += row_bytes) {
        extrakit::bench::page_row(width, height, y, ink.data());
        pack_bits(ink.data(), width, white_is_one, &out[at]);
    }
    return out;
}

Bytes ppm_file(int width, int height, bool mapped) {
    const std::string head =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes out(head.begin(), head.end());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4);
    const auto& p = extrakit::bench::photo_palette();
    for (int y = 0; y < height; ++y) {
        if (mapped)
            extrakit::bench::mapped_row(width, height, y, rgba.data());
        else
            extrakit::bench::photo_row(width, height, y, rgba.data());
        for (int x = 0; x < width; ++x) {
            if (mapped) {
                const std::uint8_t i = rgba[static_cast<std::size_t>(x)];
                out.insert(out.end(), {p.red[i], p.green[i], p.blue[i]});
            } else {
                out.insert(out.end(), &rgba[static_cast<std::size_t>(x) * 4],
                           &rgba[static_cast<std::size_t>(x) * 4 + 3]);
            }
        }
    }
    return out;
}

Bytes palette_map() {
    const auto& p = extrakit::bench::photo_palette();
    Bytes map(p.red, p.red + 256);
    map.insert(map.end(), p.green, p.green + 256);
    map.insert(map.end(), p.blue, p.blue + 256);
    return map;
}

// Sun raster rows: blue, green, red (, alpha) for the true-colour depths.
RowMaker true_colour_rows(int width, int height, bool alpha) {
    return [=](int y, std::uint8_t* row) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4);
        extrakit::bench::photo_row(width, height, y, rgba.data());
        for (int x = 0; x < width; ++x, row += alpha ? 4 : 3) {
            const std::uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
            row[0] = p[2];
            row[1] = p[1];
            row[2] = p[0];
            if (alpha) row[3] = p[3];
        }
    };
}

// How run-length files' rows are reshaped before encoding: as the picture
// gives them, or rewritten in byte runs of a chosen length, so each kind of
// run-length code can be timed on its own.
enum class Runs { kPicture, kShort, kLong, kMixed };

// Run lengths: short ones of 2 to 4 bytes (dithered or noisy pictures, where
// runs of 2 stay literals), long ones of 64 to 256, or the two in turn with
// literal stretches between them.
std::size_t next_run(Runs runs, std::size_t at) {
    const std::size_t step = at * 2654435761u >> 7;
    switch (runs) {
        case Runs::kShort:
            return 2 + step % 3;
        case Runs::kLong:
            return 64 + step % 193;
        default:
            return step % 4 == 0 ? 64 + step % 193 : step % 4 == 1 ? 1 : 2 + step % 3;
    }
}

// Rewrites a row (of any depth) into runs of its own bytes.
void reshape_runs(Runs runs, std::uint8_t* row, std::size_t bytes) {
    for (std::size_t at = 0; at < bytes;) {
        const std::size_t end = std::min(bytes, at + next_run(runs, at));
        std::memset(row + at, row[at], end - at);
        at = end;
    }
}

RowMaker with_runs(Runs runs, std::size_t row_bytes, RowMaker make_row) {
    if (runs == Runs::kPicture) return make_row;
    return [=](int y, std::uint8_t* row) {
        make_row(y, row);
        reshape_runs(runs, row, row_bytes);
    };
}

// KIND may end in ":short", ":long" or ":mixed" to reshape a run-length file's runs.
bool make(const std::string& kind_and_runs, int w, int h, Bytes* out) {
    using namespace extrakit::bench;
    const std::size_t colon = kind_and_runs.find(':');
    const std::string kind = kind_and_runs.substr(0, colon);
    const std::string runs_name = colon == std::string::npos ? "" : kind_and_runs.substr(colon + 1);
    const Runs runs = runs_name == "short"   ? Runs::kShort
                      : runs_name == "long"  ? Runs::kLong
                      : runs_name == "mixed" ? Runs::kMixed
                                             : Runs::kPicture;
    const bool rle = kind.ends_with("rle");
    const auto ras_file = [&](int width, int height, const RasLayout& layout, RowMaker make_row) {
        const std::size_t row_bytes = raster_files::sun_raster_row_bytes(width, layout.depth);
        return encode_ras_file(width, height, layout,
                               with_runs(runs, row_bytes, std::move(make_row)));
    };
    if (kind.starts_with("ras24") || kind.starts_with("ras32")) {
        const bool alpha = kind.starts_with("ras32");
        *out = ras_file(w, h, {alpha ? 32 : 24, rle, {}}, true_colour_rows(w, h, alpha));
    } else if (kind.starts_with("ras8map")) {
        *out = ras_file(w, h, {8, rle, palette_map()},
                        [=](int y, std::uint8_t* row) { mapped_row(w, h, y, row); });
    } else if (kind.starts_with("ras8grey")) {
        *out =
            ras_file(w, h, {8, rle, {}}, [=](int y, std::uint8_t* row) { grey_row(w, h, y, row); });
    } else if (kind.starts_with("ras1")) {
        *out = ras_file(w, h, {1, rle, {}}, [=](int y, std::uint8_t* row) {
            std::vector<std::uint8_t> ink(static_cast<std::size_t>(w));
            page_row(w, h, y, ink.data());
            pack_bits(ink.data(), w, false, row);  // bit 1 is black in the default map
        });
    } else if (kind == "wbmp") {
        raster_files::WbmpParts head;
        head.width = raster_files::wbmp_integer(static_cast<std::uint32_t>(w));
        head.height = raster_files::wbmp_integer(static_cast<std::uint32_t>(h));
        const Bytes bytes = raster_files::wbmp_stream(head);
        *out = one_bit_file(std::string(bytes.begin(), bytes.end()), w, h, true);
    } else if (kind == "pbm-page") {
        *out =
            one_bit_file("P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n", w, h, false);
    } else if (kind == "ppm-photo" || kind == "ppm-mapped") {
        *out = ppm_file(w, h, kind == "ppm-mapped");
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s KIND WIDTH HEIGHT OUT\n", argv[0]);
        return 2;
    }
    Bytes file;
    if (!make(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), &file)) {
        std::fprintf(stderr, "%s: unknown kind %s\n", argv[0], argv[1]);
        return 2;
    }
    FILE* out = std::fopen(argv[4], "wb");
    if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[4]);
        return 1;
    }
    return 0;
}
