// Writes the decoder benchmark's input files: every Sun raster variant the
// decoder reads, WBMP, and the netpbm files that third-party encoders
// (pnmtorast, pbmtowbmp) turn into further inputs.
// Usage: make_bench_images KIND WIDTH HEIGHT OUT
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "picture_content.h"

namespace {

using extrakit::bench::Bytes;
using RowMaker = std::function<void(int y, std::uint8_t* row)>;

struct RasLayout {
    int depth;
    bool run_length;
    Bytes map;  // three planes; empty for none
};

void put_be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// 0x80 n v stands for n + 1 copies of v, 0x80 0x00 for one 0x80.
Bytes run_length_encode(const Bytes& data) {
    Bytes out;
    out.reserve(data.size() + data.size() / 64);
    for (std::size_t i = 0; i < data.size();) {
        std::size_t run = 1;
        while (i + run < data.size() && run < 256 && data[i + run] == data[i]) ++run;
        if (run == 1 && data[i] == 0x80) {
            out.insert(out.end(), {0x80, 0x00});
        } else if (run >= 3 || data[i] == 0x80) {
            out.insert(out.end(), {0x80, static_cast<std::uint8_t>(run - 1), data[i]});
        } else {
            out.insert(out.end(), run, data[i]);
        }
        i += run;
    }
    return out;
}

std::size_t ras_row_bytes(int width, int depth) {
    const std::size_t bytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
    return bytes + (bytes & 1);
}

Bytes ras_file(int width, int height, const RasLayout& layout, const RowMaker& make_row) {
    const std::size_t row_bytes = ras_row_bytes(width, layout.depth);
    Bytes data(row_bytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) make_row(y, &data[row_bytes * static_cast<std::size_t>(y)]);
    if (layout.run_length) data = run_length_encode(data);
    Bytes out;
    for (std::uint32_t v : {0x59A66A95u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                            static_cast<std::uint32_t>(layout.depth), static_cast<std::uint32_t>(data.size()),
                            layout.run_length ? 2u : 1u, layout.map.empty() ? 0u : 1u,
                            static_cast<std::uint32_t>(layout.map.size())})
        put_be32(out, v);
    out.insert(out.end(), layout.map.begin(), layout.map.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void put_mbi(Bytes& out, std::uint32_t v) {
    int shift = 28;
    while (shift > 0 && (v >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7) out.push_back(static_cast<std::uint8_t>(0x80 | (v >> shift & 0x7F)));
    out.push_back(static_cast<std::uint8_t>(v & 0x7F));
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
    const std::string head = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes out(head.begin(), head.end());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4);
    const auto& p = extrakit::bench::photo_palette();
    for (int y = 0; y < height; ++y) {
        if (mapped) extrakit::bench::mapped_row(width, height, y, rgba.data());
        else extrakit::bench::photo_row(width, height, y, rgba.data());
        for (int x = 0; x < width; ++x) {
            if (mapped) {
                const std::uint8_t i = rgba[static_cast<std::size_t>(x)];
                out.insert(out.end(), {p.red[i], p.green[i], p.blue[i]});
            } else {
                out.insert(out.end(), &rgba[static_cast<std::size_t>(x) * 4], &rgba[static_cast<std::size_t>(x) * 4 + 3]);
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

bool make(const std::string& kind, int w, int h, Bytes* out) {
    using namespace extrakit::bench;
    const bool rle = kind.ends_with("rle");
    if (kind.starts_with("ras24") || kind.starts_with("ras32")) {
        const bool alpha = kind.starts_with("ras32");
        *out = ras_file(w, h, {alpha ? 32 : 24, rle, {}}, true_colour_rows(w, h, alpha));
    } else if (kind.starts_with("ras8map")) {
        *out = ras_file(w, h, {8, rle, palette_map()}, [=](int y, std::uint8_t* row) { mapped_row(w, h, y, row); });
    } else if (kind == "ras8grey") {
        *out = ras_file(w, h, {8, false, {}}, [=](int y, std::uint8_t* row) { grey_row(w, h, y, row); });
    } else if (kind.starts_with("ras1")) {
        *out = ras_file(w, h, {1, rle, {}}, [=](int y, std::uint8_t* row) {
            std::vector<std::uint8_t> ink(static_cast<std::size_t>(w));
            page_row(w, h, y, ink.data());
            pack_bits(ink.data(), w, false, row);  // bit 1 is black in the default map
        });
    } else if (kind == "wbmp") {
        Bytes head{0, 0};
        put_mbi(head, static_cast<std::uint32_t>(w));
        put_mbi(head, static_cast<std::uint32_t>(h));
        *out = one_bit_file(std::string(head.begin(), head.end()), w, h, true);
    } else if (kind == "pbm-page") {
        *out = one_bit_file("P4\n" + std::to_string(w) + " " + std::to_string(h) + "\n", w, h, false);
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
    if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::perror(argv[4]);
        return 1;
    }
    return 0;
}
