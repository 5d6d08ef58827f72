// SPDX-License-Identifier: LGPL-2.1-or-later
// Known pixels are generated, saved as PNG through gdk-pixbuf, and kept so
// that whatever comes back can be compared byte for byte.
#include "test_images.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace extrakit::testing {

namespace {

std::uint8_t sample(int x, int y, int channel, int width, int channels) {
    if (channel == 3)  // alpha: opaque runs, then every level in turn
        return x < width / 2 ? 255 : static_cast<std::uint8_t>((x * 53 + y * 29) & 0xff);
    if (x < width / 2) return static_cast<std::uint8_t>(y * 40 + channel * 70);
    return static_cast<std::uint8_t>((x * 37 + y * 11 + channel * 91 + channels) & 0xff);
}

std::uint32_t crc32(const unsigned char* bytes, std::size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < length; i++) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; bit++) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put_be32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; i++)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

}  // namespace

KnownImage make_known_image(int width, int height, bool with_alpha) {
    KnownImage image{width, height, with_alpha ? 4 : 3, {}};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            for (int c = 0; c < image.channels; c++)
                image.pixels.push_back(sample(x, y, c, width, image.channels));
    return image;
}

void save_png(const KnownImage& image, const std::string& path) {
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, image.channels == 4, 8, image.width, image.height);
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    const auto row_bytes = static_cast<std::size_t>(image.width * image.channels);
    for (int y = 0; y < image.height; y++)
        std::memcpy(rows + y * rowstride,
                    image.pixels.data() + static_cast<std::size_t>(y) * row_bytes, row_bytes);
    GError* error = nullptr;
    const gboolean saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
    g_object_unref(pixbuf);
    if (!saved) {
        std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot save " + path + ": " + message);
    }
}

// In place: a by-value string handed back made GCC's LTO see the move of a
// short-string buffer and warn of an overflow that cannot happen.
void claim_png_size(std::string& png, std::uint32_t width, std::uint32_t height) {
    // Signature (8), IHDR length (4), then "IHDR" and 13 bytes of data.
    constexpr std::size_t kType = 12, kWidth = 16, kHeight = 20, kCrc = 29;
    if (png.size() < kCrc + 4 || png.compare(kType, 4, "IHDR") != 0)
        throw std::runtime_error("not a PNG with a leading IHDR");
    put_be32(png, kWidth, width);
    put_be32(png, kHeight, height);
    put_be32(png, kCrc,
             crc32(reinterpret_cast<const unsigned char*>(png.data()) + kType, kCrc - kType));
}

}  // namespace extrakit::testing
