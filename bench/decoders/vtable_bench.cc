// SPDX-License-Identifier: LGPL-2.1-or-later
// In-process timings for one input file: the plug-in's own load operations,
// driven by the test tree's decoder host (plugin_host.h), fed the whole file in one call and in
// 4 KiB pieces, against physical anchors of the same size as the decoded
// image: writing fresh memory (asking for huge pages as the plug-ins do, and
// without), copying into fresh memory, and memcpy between warm buffers. The file is read into
// memory first; the image is released after the clock stops, as is the anchor's memory. Prints
// "name best_ms median_ms" lines, after the image's size. Usage: vtable_bench MODULE FILE RUNS

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image_memory.h"
#include "now_ms.h"
#include "plugin_host.h"

namespace {

namespace testing = extrakit::testing;
using testing::now_ms;

constexpr gsize kPieceSize = 4096;

// Through the tests' own host, contract checks and all, minus the copy of
// each piece into a buffer of its own. The caller owns the record's image.
testing::HostRecord decode(const GdkPixbufModule& module, const std::string& file, gsize piece) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    testing::HostOptions options;
    options.exact_pieces = false;
    return testing::drive_decoder(module, bytes, file.size(),
                                  testing::piece_cuts(file.size(), piece), options);
}

bool decoded(const testing::HostRecord& record) {
    return !record.failed && record.image != nullptr && record.broken.empty();
}

long rows_reported(const testing::HostRecord& record) {
    long rows = 0;
    for (const testing::Area& a : record.updates) rows += a.height;
    return rows;
}

struct Timing {
    std::vector<double> ms;
    void print(const char* name) {
        std::sort(ms.begin(), ms.end());
        std::printf("%s %.2f %.2f\n", name, ms.front(), ms[ms.size() / 2]);
    }
};

// Fresh memory of `size` bytes written once, as a decoder writes its image:
// filled, or copied from `from` when given (reading as much as a plain file).
double fresh_write_ms(gsize size, bool huge_pages, const guchar* from = nullptr) {
    const double start = now_ms();
    auto* memory = static_cast<guchar*>(g_malloc(size));
    if (huge_pages) extrakit::decoders::advise_huge_pages(memory, size);
    if (from != nullptr)
        std::memcpy(memory, from, size);
    else
        std::memset(memory, 0x5A, size);  // not 0: nothing may turn this into calloc
    const double ms = now_ms() - start;
    const guchar want = from != nullptr ? from[size / 2] : 0x5A;
    if (*static_cast<volatile guchar*>(memory + size / 2) != want) std::abort();
    g_free(memory);
    return ms;
}

std::string read_file(const char* path) {
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path, &contents, &length, nullptr)) return {};
    std::string out(contents, length);
    g_free(contents);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MODULE FILE RUNS\n", argv[0]);
        return 2;
    }
    std::string why;
    const auto plugin = testing::PluginModule::open(argv[1], &why);
    if (!plugin) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    const GdkPixbufModule& module = plugin->vtable();
    const std::string file = read_file(argv[2]);
    const int runs = std::max(1, std::atoi(argv[3]));

    const testing::HostRecord first = decode(module, file, file.size());
    if (file.empty() || !decoded(first)) {
        std::fprintf(stderr, "%s: not decoded\n", argv[2]);
        return 1;
    }
    const gsize size = gdk_pixbuf_get_byte_length(first.image);
    std::printf("size %d %d %zu\n", gdk_pixbuf_get_width(first.image),
                gdk_pixbuf_get_height(first.image), size);

    std::vector<guchar> warm_from(size, 0x33), warm_to(size, 0x44);
    Timing whole, pieces, write_huge, write_plain, copy_fresh, copy;
    for (int i = 0; i < runs; ++i) {
        for (auto [piece, timing] :
             {std::pair{file.size(), &whole}, std::pair{kPieceSize, &pieces}}) {
            const double start = now_ms();
            const testing::HostRecord load = decode(module, file, piece);
            timing->ms.push_back(now_ms() - start);
            const bool same =
                decoded(load) && std::memcmp(gdk_pixbuf_read_pixels(load.image),
                                             gdk_pixbuf_read_pixels(first.image), size) == 0;
            if (!same || rows_reported(load) < gdk_pixbuf_get_height(first.image)) {
                std::fprintf(stderr, "%s: pieces of %zu gave another image\n", argv[2], piece);
                return 1;
            }
        }
        write_huge.ms.push_back(fresh_write_ms(size, true));
        write_plain.ms.push_back(fresh_write_ms(size, false));
        copy_fresh.ms.push_back(fresh_write_ms(size, true, warm_from.data()));
        const double start = now_ms();
        std::memcpy(warm_to.data(), warm_from.data(), size);
        copy.ms.push_back(now_ms() - start);
    }
    whole.print("vtable_whole");
    pieces.print("vtable_4k");
    write_huge.print("fresh_write_thp");
    write_plain.print("fresh_write_4k_pages");
    copy_fresh.print("fresh_copy_thp");
    copy.print("memcpy_warm");
    return 0;
}
