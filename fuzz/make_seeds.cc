// Writes the seed corpus of one harness: every sample image of the format,
// each with a few control trailers (whole, byte by byte, random pieces with
// empty calls, zero size) so the fuzzer starts from every road.
// Usage: make_seeds ras|wbmp <directory>

#include "sample_images.h"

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
    for (const auto& image : extrakit::samples::sample_images()) {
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
