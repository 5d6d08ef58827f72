// SPDX-License-Identifier: LGPL-2.1-or-later
// What an image's memory costs from the heap and from a mapping of its own,
// at the sizes around the point where the decoders switch from one to the
// other: allocate, ask for huge pages, write every byte once (as a decode
// does), free, with a small block allocated after it as a host would. The
// heap recycles the same block round after round, its best case. Prints
// "KiB heap_us mapping_us mapping/heap" per size: medians over 15
// alternating batches, the ratio the median of the per-batch ratios.
// Usage: image_memory_cost
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image_memory.h"
#include "now_ms.h"

namespace {

using extrakit::testing::now_ms;

unsigned char* take(std::size_t bytes, bool mapping) {
    if (!mapping) return static_cast<unsigned char*>(std::calloc(bytes, 1));
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<unsigned char*>(memory);
}

void give_back(unsigned char* memory, std::size_t bytes, bool mapping) {
    if (mapping)
        munmap(memory, bytes);
    else
        std::free(memory);
}

// Microseconds per round over one batch.
double batch_us(std::size_t bytes, bool mapping, int rounds) {
    const double start = now_ms();
    for (int round = 0; round < rounds; ++round) {
        unsigned char* image = take(bytes, mapping);
        if (image == nullptr) std::abort();
        extrakit::decoders::advise_huge_pages(image, bytes);
        void* after = std::malloc(64);
        std::memset(image, round, bytes);
        asm volatile("" : : "r"(image) : "memory");
        give_back(image, bytes, mapping);
        std::free(after);
    }
    return (now_ms() - start) * 1000 / rounds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    for (std::size_t kib : {64, 256, 1024, 2048, 4096, 8192, 16384, 65536}) {
        const std::size_t bytes = kib * 1024;
        const int rounds = kib <= 1024 ? 200 : 20;
        std::vector<double> heap, mapping, ratio;
        // Alternating batches, so that a drifting machine slows both alike.
        for (int batch = 0; batch < 15; ++batch) {
            heap.push_back(batch_us(bytes, false, rounds));
            mapping.push_back(batch_us(bytes, true, rounds));
            ratio.push_back(mapping.back() / heap.back());
        }
        std::printf("%zu %.1f %.1f %.2f\n", kib, median(heap), median(mapping), median(ratio));
    }
}
