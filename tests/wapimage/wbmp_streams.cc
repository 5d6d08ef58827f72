// SPDX-License-Identifier: LGPL-2.1-or-later
#include "wbmp_streams.h"

#include <algorithm>

#include "seeded_bytes.h"

namespace extrakit::testing {

// wbmp_row_bytes(width) bytes for each of the height rows, all taken from one seeded sequence.
Bytes random_rows(int width, int height, std::uint32_t seed) {
    return seeded_bytes(raster_files::wbmp_row_bytes(width) * static_cast<std::size_t>(height),
                        seed);
}

// An override replaces the shortest encoding in the stream, while width and height keep the values
// a decoder must report.
Bytes WbmpStream::bytes() const {
    const auto shortest = [](int value) {
        return raster_files::wbmp_integer(static_cast<std::uint32_t>(value));
    };
    return raster_files::wbmp_stream({type, header, width_bytes.value_or(shortest(width)),
                                      height_bytes.value_or(shortest(height)), rows, trailing});
}

// Counted back from the end, so it stays right for any header or integer length.
std::size_t WbmpStream::rows_begin() const {
    return bytes().size() - rows.size() - trailing.size();
}

WbmpStream random_image(int width, int height, std::uint32_t seed) {
    WbmpStream s;
    s.name = std::to_string(width) + "x" + std::to_string(height);
    s.width = width;
    s.height = height;
    s.rows = random_rows(width, height, seed);
    return s;
}

// The pixels start at zero, so black is the default. Bit 7 of each byte is the leftmost pixel. For
// width 11, x = 9 reads byte y * 2 + 1, bit 6.
Bytes want_pixels(const WbmpStream& stream) {
    Bytes pixels(static_cast<std::size_t>(stream.width) * stream.height * 3, 0);
    for (int y = 0; y < stream.height; ++y)
        for (int x = 0; x < stream.width; ++x) {
            // The bounds check lets streams whose rows stop short leave pixels black.
            const std::size_t at = y * stream.row_size() + x / 8;
            if (at < stream.rows.size() && (stream.rows[at] >> (7 - x % 8)) & 1)
                std::fill_n(pixels.begin() + (static_cast<std::size_t>(y) * stream.width + x) * 3,
                            3, 255);
        }
    return pixels;
}

// Each cut ends one call and the last call ends at size. Trace for 12x2 (row size 2) cut at begin
// + 3: the first call reports rows 0-1 and row 1 stays pending. The second call reports row 1
// alone.
std::vector<Area> want_updates(const WbmpStream& stream, const std::vector<std::size_t>& cuts) {
    const std::size_t size = stream.bytes().size();
    const std::size_t begin = stream.rows_begin();
    const std::size_t full_end = begin + stream.row_size() * stream.height;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(size);
    std::vector<Area> updates;
    std::size_t start = 0;
    bool rows_pending = true;
    // Row whose data holds byte `offset` of the stream (height once all are read).
    const auto row_at = [&](std::size_t offset) {
        return static_cast<int>((offset - begin) / stream.row_size());
    };
    for (std::size_t end : ends) {
        // Clamping keeps each call end at or after the previous one and within the stream.
        end = std::clamp(end, start, size);
        // Calls that end before the rows report nothing. A call ending exactly at begin reports
        // row 0, and reports stop after the call that reaches full_end.
        if (end >= begin && rows_pending) {
            const int first = row_at(std::max(start, begin));
            const int last = std::min(row_at(end), stream.height - 1);
            updates.push_back({0, first, stream.width, last - first + 1});
            rows_pending = end < full_end;
        }
        start = end;
    }
    return updates;
}

// Looked up by plug-in name through decoder_module.
const DecoderModule& wbmp_module() { return decoder_module("wapimage"); }

}  // namespace extrakit::testing
