// SPDX-License-Identifier: LGPL-2.1-or-later
// Writes the seed corpus of one harness: every sample image of the format,
// each with a few control trailers (whole, byte by byte, random pieces with
// empty calls, zero size) so the fuzzer starts from every road.
// Usage: make_seeds ras|wbmp <directory>

#include "raster_files.h"
#include "sample_images.h"
#include "seeded_bytes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Trailer {
    const char* name;
    std::uint8_t largest_piece;
    std::uint8_t flags;
};

constexpr Trailer kTrailers[] = {
    {"whole", 0, 0},
    {"bytewise", 1, 0},
    {"pieces", 7, 2 | (5 << 2)},
    {"zerosize", 0, 1},
};

namespace rf = extrakit::raster_files;

// Headers claiming images around the 2 GiB and 4 GiB marks and at the limits
// of an int, alone or with a few bytes of rows, so the fuzzer starts next to
// the sizes where image arithmetic breaks.
std::vector<extrakit::samples::SampleImage> huge_claims(const std::string& format) {
    struct Claim {
        std::int32_t width, height;
        int depth;  // Sun raster; 8 and 24 run-length encoded
    };
    constexpr Claim kClaims[] = {
        {32768, 21846, 24}, {32768, 43691, 1},   {46341, 46341, 8},
        {100000, 7200, 32}, {1, 0x7FFFFFFF, 24}, {715827881, 1, 8},
        {536870911, 1, 32}, {536870912, 1, 32},  {0x7FFFFFFF, 1, 1},
    };
    std::vector<extrakit::samples::SampleImage> claims;
    for (const Claim& c : kClaims) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        if (format == "wbmp") {
            rf::WbmpParts parts;
            parts.width = rf::wbmp_integer(static_cast<std::uint32_t>(c.width));
            parts.height = rf::wbmp_integer(static_cast<std::uint32_t>(c.height));
            parts.rows = rf::Bytes(24, 0xA5);
            claims.push_back({"wbmp-claim-" + size, "wbmp", rf::wbmp_stream(parts)});
            continue;
        }
        rf::SunRasterHeader header{c.width, c.height, c.depth};
        header.type = c.depth % 16 == 8 ? rf::kSunRasterRunLength : 1;
        const rf::Bytes map = c.depth == 8 ? rf::Bytes(12, 0x3C) : rf::Bytes{};
        claims.push_back({"ras-claim-d" + std::to_string(c.depth) + "-" + size, "ras",
                          rf::sun_raster_file(header, map, rf::Bytes(24, 0xA5))});
    }
    return claims;
}

// Run-length files whose rows are wide enough for the decoder's block path
// (several hundred bytes), yet only two rows long, with short runs, escapes
// and 0x80 counts and values among the codes.
std::vector<extrakit::samples::SampleImage> wide_rows() {
    std::vector<extrakit::samples::SampleImage> wide;
    for (int depth : {8, 24, 32}) {
        const int width = 1200 / (depth / 8) + 1;
        rf::Bytes rows(rf::sun_raster_row_bytes(width, depth) * 2);
        extrakit::testing::SeededRandom random(static_cast<std::uint32_t>(depth));
        for (std::size_t at = 0; at < rows.size();) {
            const std::uint32_t pick = random.next();
            const auto value = static_cast<std::uint8_t>(pick % 8 == 0 ? 0x80 : pick >> 8);
            const std::size_t run = std::min<std::size_t>(1 + (pick >> 16) % 20, rows.size() - at);
            std::fill_n(rows.begin() + static_cast<std::ptrdiff_t>(at), run, value);
            at += run;
        }
        wide.push_back(
            {"ras-wide-d" + std::to_string(depth), "ras",
             rf::sun_raster_from_rows({width, 2, depth, rf::kSunRasterRunLength},
                                      depth == 8 ? rf::Bytes(768, 0x5A) : rf::Bytes{}, rows)});
    }
    return wide;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ras|wbmp <directory>\n", argv[0]);
        return 2;
    }
    const std::string format = argv[1];
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    int written = 0;
    auto images = extrakit::samples::sample_images();
    const auto claims = huge_claims(format);
    images.insert(images.end(), claims.begin(), claims.end());
    const auto wide = wide_rows();
    images.insert(images.end(), wide.begin(), wide.end());
    for (const auto& image : images) {
        if (image.format != format) continue;
        for (const Trailer& trailer : kTrailers) {
            std::ofstream out(dir / (image.name + "-" + trailer.name), std::ios::binary);
            out.write(reinterpret_cast<const char*>(image.bytes.data()),
                      static_cast<std::streamsize>(image.bytes.size()));
            out.put(static_cast<char>(trailer.largest_piece));
            out.put(static_cast<char>(trailer.flags));
            if (!out) return 1;
            ++written;
        }
    }
    return written > 0 ? 0 : 1;
}
