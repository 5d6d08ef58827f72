// SPDX-License-Identifier: LGPL-2.1-or-later
#include "picture_content.h"

#include <algorithm>
#include <cstdlib>

namespace extrakit::bench {
namespace {

// Position hash: the same pixel gets the same noise whatever the row order.
std::uint32_t hash(std::uint32_t x, std::uint32_t y) {
    // Each coordinate is multiplied by its own odd constant before the two are mixed, so swapping
    // x and y gives different noise; the shift-xor and multiply rounds then spread high bits into
    // the low bits that callers mask off.
    std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// A slow triangle wave between 0 and 255: broad gradients without floats.
int wave(int t) {
    // The double modulo keeps m in 0..509 for negative t as well: t = -10 gives m = 500 and a
    // result of 9.
    const int m = ((t % 510) + 510) % 510;
    return m < 255 ? m : 509 - m;
}

std::uint8_t clamp_byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// 4x4 Bayer matrix, 0..15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// 6 × 7 × 6 gives a cube of 252 colours, which leaves four entries of the 256.
constexpr int kRedLevels = 6, kGreenLevels = 7, kBlueLevels = 6;

int dithered_level(int value, int levels, int threshold) {
    // The value is scaled to the level range in sixteenths and the threshold adds 0 to 15
    // sixteenths of a level before truncation. For value 128 with six levels, threshold 0 gives 2
    // and threshold 8 gives 3.
    return std::min(levels - 1, (value * (levels - 1) * 16 + threshold * 255) / (255 * 16));
}

Palette make_palette() {
    Palette p{};
    int i = 0;
    // The entries are laid out as (r × 7 + g) × 6 + b, the formula mapped_row uses to build its
    // indexes.
    for (int r = 0; r < kRedLevels; ++r)
        for (int g = 0; g < kGreenLevels; ++g)
            for (int b = 0; b < kBlueLevels; ++b, ++i) {
                p.red[i] = static_cast<std::uint8_t>(r * 255 / (kRedLevels - 1));
                p.green[i] = static_cast<std::uint8_t>(g * 255 / (kGreenLevels - 1));
                p.blue[i] = static_cast<std::uint8_t>(b * 255 / (kBlueLevels - 1));
            }
    for (; i < 256; ++i)
        p.red[i] = p.green[i] = p.blue[i] = static_cast<std::uint8_t>(64 * (i - 251));
    return p;
}

}  // namespace

void photo_row(int width, int height, int y, std::uint8_t* rgba) {
    // The dark frame takes width/32 columns on each side and the sky the top eighth of rows. The
    // alpha patch is a disc of radius height/4 at the centre.
    const int frame = width / 32;
    const bool sky = y < height / 8;
    const int cx = width / 2, cy = height / 2, radius = height / 4;
    for (int x = 0; x < width; ++x, rgba += 4) {
        const std::uint32_t n = hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
        if (x < frame || x >= width - frame) {
            rgba[0] = rgba[1] = rgba[2] = 0;  // the dark frame
        } else if (sky) {
            rgba[0] = rgba[1] = rgba[2] = 255;  // blown-out sky
        } else {
            // Three separate 4-bit fields of the hash give each channel its own noise, from -8 to
            // 7.
            const int noise[3] = {static_cast<int>(n & 15) - 8, static_cast<int>(n >> 4 & 15) - 8,
                                  static_cast<int>(n >> 8 & 15) - 8};
            rgba[0] = clamp_byte(wave(x * 3 / 4 + y / 3) * 3 / 4 + 40 + noise[0]);
            rgba[1] = clamp_byte(wave(x / 2 - y / 2 + 100) * 2 / 3 + 50 + noise[1]);
            rgba[2] = clamp_byte(wave(y * 2 / 3 + x / 5 + 300) / 2 + 90 + noise[2]);
        }
        // The squares are computed in long so that large images cannot overflow int. Alpha ramps
        // from 64 at the centre to 255 at the rim. When the radius is 0, r2 is 0, every pixel is
        // opaque, and the division is never reached.
        const long dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy, r2 = long{radius} * radius;
        rgba[3] = d2 >= r2 ? 255 : clamp_byte(64 + static_cast<int>(191 * d2 / r2));
    }
}

const Palette& photo_palette() {
    // Built once, on the first call.
    static const Palette palette = make_palette();
    return palette;
}

void mapped_row(int width, int height, int y, std::uint8_t* indexes) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4);
    photo_row(width, height, y, rgba.data());
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
        const int t = kBayer[y & 3][x & 3];
        const int r = dithered_level(p[0], kRedLevels, t);
        const int g = dithered_level(p[1], kGreenLevels, t);
        const int b = dithered_level(p[2], kBlueLevels, t);
        // The largest index is (5 × 7 + 6) × 6 + 5 = 251, so it stays inside the cube.
        indexes[x] = static_cast<std::uint8_t>((r * kGreenLevels + g) * kBlueLevels + b);
    }
}

void grey_row(int width, int height, int y, std::uint8_t* grey) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4);
    photo_row(width, height, y, rgba.data());
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
        // The weights add up to 256, so white stays 255 after the shift.
        grey[x] = static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
    }
}

void page_row(int width, int height, int y, std::uint8_t* ink) {
    // Every pixel starts as paper, so the margin rows that return early are blank.
    std::fill(ink, ink + width, 0);
    const int margin_x = width / 12, margin_y = height / 16;
    if (y < margin_y || y >= height - margin_y) return;
    // The pitch is at least 16 rows, so glyph is at least 8 and glyph / 4 in the stem test is
    // never zero.
    const int pitch = std::max(16, height / 96), glyph = pitch / 2;
    const int line = y / pitch, in_line = y % pitch;
    const bool picture_rows = y >= height / 3 && y < height / 2;
    std::vector<std::uint8_t> grey;
    if (picture_rows) {
        grey.resize(static_cast<std::size_t>(width));
        grey_row(width, height, y, grey.data());
    }
    for (int x = margin_x; x < width - margin_x; ++x) {
        if (picture_rows && x >= width / 2) {
            // A pixel gets ink where its grey falls below a Bayer threshold of 8 to 248, so darker
            // pixels get more ink.
            ink[x] = grey[static_cast<std::size_t>(x)] < 16 * kBayer[y & 3][x & 3] + 8;
            continue;
        }
        if (in_line >= glyph + glyph / 4) continue;  // space between lines
        const std::uint32_t shape =
            hash(static_cast<std::uint32_t>(x / glyph), static_cast<std::uint32_t>(line));
        if (shape % 7 == 0) continue;  // a space between words
        const int gx = x % glyph, gy = in_line * 4 / (glyph + glyph / 4);
        // Stems come from bits 3 to 6, one for each quarter of the cell, and are two pixels wide.
        // Bars come from bits 8 to 11, chosen by gy, which ranges 0 to 3.
        const bool stem = (shape >> (3 + gx * 4 / glyph)) & 1 && gx % (glyph / 4) < 2;
        const bool bar = (shape >> (8 + gy)) & 1 && in_line % (glyph / 3 + 1) < 2;
        // The last two columns of each cell stay blank, which separates neighbouring glyphs.
        ink[x] = (stem || bar) && gx < glyph - 2;
    }
}

}  // namespace extrakit::bench
