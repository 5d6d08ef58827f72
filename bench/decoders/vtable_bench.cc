// SPDX-License-Identifier: LGPL-2.1-or-later
// In-process timings for one input file: the plug-in's own load operations
// reached through its module record, fed the whole file in one call and in
// 4 KiB pieces, against physical anchors of the same size as the decoded
// image: writing fresh memory (asking for huge pages as the plug-ins do, and
// without), copying into fresh memory, and memcpy between warm buffers. The file is read into
// memory first; the image is released after the clock stops, as is the anchor's memory. Prints
// "name best_ms median_ms" lines, after the image's size. Usage: vtable_bench MODULE FILE RUNS
#include <gmodule.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image_memory.h"
#include "now_ms.h"

namespace {

using extrakit::testing::now_ms;

constexpr gsize kPieceSize = 4096;

struct Load {
    GdkPixbuf* image = nullptr;
    long rows_reported = 0;
};

void on_prepared(GdkPixbuf* pixbuf, GdkPixbufAnimation*, gpointer data) {
    static_cast<Load*>(data)->image = GDK_PIXBUF(g_object_ref(pixbuf));
}

// The host's own updated callback does little more than count.
void on_updated(GdkPixbuf*, int, int, int, int height, gpointer data) {
    static_cast<Load*>(data)->rows_reported += height;
}

// Decodes `file` in pieces of `piece` bytes; the caller owns the image.
bool decode(const GdkPixbufModule& module, const std::string& file, gsize piece, Load* load) {
    gpointer context = module.begin_load(nullptr, on_prepared, on_updated, load, nullptr);
    const auto* bytes = reinterpret_cast<const guchar*>(file.data());
    bool ok = true;
    for (gsize at = 0; ok && at < file.size(); at += piece)
        ok = module.load_increment(context, bytes + at,
                                   static_cast<guint>(std::min(piece, file.size() - at)), nullptr);
    module.stop_load(context, nullptr);
    return ok && load->image != nullptr;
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
    GModule* plugin = g_module_open(argv[1], G_MODULE_BIND_LOCAL);
    void (*fill_vtable)(GdkPixbufModule*) = nullptr;
    if (plugin == nullptr ||
        !g_module_symbol(plugin, "fill_vtable", reinterpret_cast<gpointer*>(&fill_vtable))) {
        std::fprintf(stderr, "%s: %s\n", argv[1], g_module_error());
        return 1;
    }
    GdkPixbufModule module{};
    fill_vtable(&module);
    const std::string file = read_file(argv[2]);
    const int runs = std::max(1, std::atoi(argv[3]));

    Load first;
    if (file.empty() || !decode(module, file, file.size(), &first)) {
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
            Load load;
            const double start = now_ms();
            const bool ok = decode(module, file, piece, &load);
            timing->ms.push_back(now_ms() - start);
            const bool same = ok && std::memcmp(gdk_pixbuf_read_pixels(load.image),
                                                gdk_pixbuf_read_pixels(first.image), size) == 0;
            if (load.image != nullptr) g_object_unref(load.image);
            if (!same || load.rows_reported < gdk_pixbuf_get_height(first.image)) {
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
    g_object_unref(first.image);
    return 0;
}
