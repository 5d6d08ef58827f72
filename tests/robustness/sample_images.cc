/*
 * Builds seeded Sun raster and WBMP files for robustness tests. A PixelSource yields bytes with
 * repeated runs. sun_raster draws the pixel bytes first and run-length encodes them for type 2. It
 * then writes the magic, seven big-endian header fields, map bytes from the same source, and the
 * data. wbmp writes a type byte, filler, the dimensions as multi-byte integers and then the rows.
 * sample_images walks fixed shape grids at a given scale.
 */
#include "sample_images.h"

#include <cstddef>

namespace extrakit::samples {
namespace {

// Deterministic bytes with runs of repeats, so run-length coding has work.
class PixelSource {
public:
    explicit PixelSource(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // Returns values below limit, so limit must be nonzero; a limit of 255 gives bytes 0..254.
    std::uint8_t next(std::uint8_t limit) {
        if (repeat_ == 0) {
            value_ = static_cast<std::uint8_t>(step() % limit);
            // After each fresh value, one draw in four sets repeat_ to 0..299, and the value then
            // comes back that many more times.
            repeat_ = step() % 4 == 0 ? step() % 300 : 0;
        } else {
            --repeat_;
        }
        return value_;
    }

private:
    // One xorshift step with shifts 13, 17 and 5; each call advances state_ and returns it.
    std::uint32_t step() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::uint32_t state_;
    std::uint32_t repeat_ = 0;
    std::uint8_t value_ = 0;
};

// Appends v most significant byte first, the order the header fields use.
void put_be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// 0x80 n v stands for n + 1 copies of v; a lone 0x80 is 0x80 0x00.
Bytes run_length_encode(const Bytes& raw) {
    Bytes out;
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t n = 1;
        while (i + n < raw.size() && raw[i + n] == raw[i] && n < 256) ++n;
        // A run of three or more, or any repeat of 0x80, becomes a triple: 5 5 5 5 gives 0x80 0x03
        // 0x05, and 0x80 0x80 gives 0x80 0x01 0x80. The cap of 256 keeps n - 1 within the count
        // byte.
        if (n >= 3 || (raw[i] == 0x80 && n >= 2)) {
            out.insert(out.end(), {0x80, static_cast<std::uint8_t>(n - 1), raw[i]});
        } else if (raw[i] == 0x80) {
            out.insert(out.end(), {0x80, 0x00});
            n = 1;
        } else {
            // One or two other bytes are copied as they are, since a triple would not be shorter.
            out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(i),
                       raw.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        i += n;
    }
    return out;
}

// Writes v as seven-bit groups, high group first, with 0x80 set on all but the last byte;
// padded_groups leading 0x80 bytes add groups with no value bits.
void put_multibyte(Bytes& out, std::uint32_t v, int padded_groups) {
    for (int i = 0; i < padded_groups; ++i) out.push_back(0x80);
    // Starting at 28 covers all 32 bits and leading zero groups are skipped, so 130 gives 0x81
    // 0x02 and 0 gives a single 0x00.
    int shift = 28;
    while (shift > 0 && (v >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7) out.push_back(static_cast<std::uint8_t>(0x80 | ((v >> shift) & 0x7F)));
    out.push_back(static_cast<std::uint8_t>(v & 0x7F));
}

}  // namespace

Bytes sun_raster(const SunRasterShape& shape) {
    // Row bytes come from width and depth, and 1-bit rows round up to whole bytes. Every row is
    // then padded to even length: width 10 at depth 1 gives 2, width 13 at depth 24 gives 39 then
    // 40.
    std::size_t row = static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.depth) / 8;
    if (shape.depth == 1) row = (static_cast<std::size_t>(shape.width) + 7) / 8;
    row += row & 1;
    PixelSource source(shape.seed);
    const int map_length = 3 * shape.map_entries;
    // For 8-bit images with 1 to 255 entries, pixel values stay below the entry count. 256 does
    // not fit the uint8_t, so such maps use the 0..254 range like the rest.
    const auto index_limit = static_cast<std::uint8_t>(
        shape.depth == 8 && shape.map_entries > 0 && shape.map_entries < 256 ? shape.map_entries : 0);
    Bytes raw;
    for (std::size_t i = 0; i < row * static_cast<std::size_t>(shape.height); ++i)
        raw.push_back(index_limit != 0 ? source.next(index_limit) : source.next(255));

    Bytes out = {0x59, 0xA6, 0x6A, 0x95};
    const Bytes data = shape.type == 2 ? run_length_encode(raw) : raw;
    // The length field holds the stored data size, encoded or not; the map type is 1 only when
    // entries exist, with three bytes per entry.
    for (std::uint32_t v : {static_cast<std::uint32_t>(shape.width), static_cast<std::uint32_t>(shape.height),
                            static_cast<std::uint32_t>(shape.depth), static_cast<std::uint32_t>(data.size()),
                            static_cast<std::uint32_t>(shape.type), shape.map_entries > 0 ? 1u : 0u,
                            static_cast<std::uint32_t>(map_length)})
        put_be32(out, v);
    // Map bytes are drawn after all pixels, so a seed's pixel bytes do not depend on the map size.
    for (int i = 0; i < map_length; ++i) out.push_back(source.next(255));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes wbmp(const WbmpShape& shape) {
    // Type byte 0, then extra_header_bytes of 0x80, then a 0x00 before the dimensions.
    Bytes out = {0x00};
    for (int i = 0; i < shape.extra_header_bytes; ++i) out.push_back(0x80);
    out.push_back(0x00);
    put_multibyte(out, static_cast<std::uint32_t>(shape.width), shape.padded_groups);
    put_multibyte(out, static_cast<std::uint32_t>(shape.height), shape.padded_groups);
    PixelSource source(shape.seed);
    const std::size_t row = (static_cast<std::size_t>(shape.width) + 7) / 8;
    // Rows take ceil(width / 8) bytes each; any trailing bytes come after them from the same
    // source.
    for (std::size_t i = 0; i < row * static_cast<std::size_t>(shape.height); ++i) out.push_back(source.next(255));
    for (int i = 0; i < shape.trailing_bytes; ++i) out.push_back(source.next(255));
    return out;
}

std::vector<SampleImage> sample_images(int scale, std::uint32_t seed) {
    std::vector<SampleImage> images;
    // Sun files cover four depths, three types and two or three map sizes, 27 in all, before six
    // WBMP shapes. Widths vary with depth % 7, such as 9 * scale + 3 at depth 24, and heights vary
    // with type.
    for (int depth : {1, 8, 24, 32}) {
        // Maps of 24- and 32-bit files are read and not used; 768 bytes is the largest map.
        const std::vector<int> map_entries = depth == 8 ? std::vector<int>{0, 16, 256} : std::vector<int>{0, 2};
        for (int type : {0, 1, 2}) {
            for (int entries : map_entries) {
                const int width = 9 * scale + depth % 7;
                const int height = 5 * scale + type;
                // Each image's seed is seed plus its position in the list, so images never share a
                // seed.
                const auto variant_seed = seed + static_cast<std::uint32_t>(images.size());
                images.push_back({"ras-d" + std::to_string(depth) + "-t" + std::to_string(type) + "-map" +
                                      std::to_string(entries) + "-" + std::to_string(width) + "x" +
                                      std::to_string(height),
                                  "ras", sun_raster({width, height, depth, type, entries, variant_seed})});
            }
        }
    }
    const WbmpShape wbmp_shapes[] = {
        {10 * scale, 2 * scale, 0, 0, 0, 0},   {8 * scale, 3 * scale, 0, 0, 0, 0},
        {13 * scale, 7 * scale, 2, 0, 0, 0},   {130 * scale, 3, 0, 1, 0, 0},
        {1, 1, 0, 0, 16, 0},                   {17 * scale, 4 * scale, 1, 2, 5, 0},
    };
    for (WbmpShape shape : wbmp_shapes) {
        shape.seed = seed + static_cast<std::uint32_t>(images.size());
        images.push_back({"wbmp-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + "-h" +
                              std::to_string(shape.extra_header_bytes) + "-p" + std::to_string(shape.padded_groups) +
                              "-t" + std::to_string(shape.trailing_bytes),
                          "wbmp", wbmp(shape)});
    }
    return images;
}

}  // namespace extrakit::samples
