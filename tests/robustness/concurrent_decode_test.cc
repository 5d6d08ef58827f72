// SPDX-License-Identifier: LGPL-2.1-or-later
// Both decoders tell gdk-pixbuf they are thread-safe, so the host lets many
// images decode at once. This decodes a few dozen different images of every
// variant on 8 threads through GdkPixbufLoader and compares each with a
// decode of the same file on one thread; the tsan setup runs it under
// ThreadSanitizer.

#include "decoder_host.h"
#include "packed_pixels.h"
#include "sample_images.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using extrakit::samples::SampleImage;

constexpr int kThreads = 8;
constexpr int kRounds = 4;  // every thread walks the whole list, from its own start

struct Decoded {
    std::string error;  // empty when the image came out
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> pixels;  // rows packed without stride padding
    bool operator==(const Decoded&) const = default;
};

Decoded decode_with_loader(const SampleImage& image) {
    Decoded out;
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(image.format.c_str(), &error);
    constexpr std::size_t kPiece = 61;
    for (std::size_t at = 0; loader != nullptr && error == nullptr && at < image.bytes.size();
         at += kPiece) {
        const std::size_t n = std::min(kPiece, image.bytes.size() - at);
        gdk_pixbuf_loader_write(loader, image.bytes.data() + at, n, &error);
    }
    if (loader != nullptr && error == nullptr) gdk_pixbuf_loader_close(loader, &error);
    GdkPixbuf* pixbuf = loader != nullptr ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (error != nullptr || pixbuf == nullptr) {
        out.error = error != nullptr ? error->message : "no image";
    } else {
        out.width = gdk_pixbuf_get_width(pixbuf);
        out.height = gdk_pixbuf_get_height(pixbuf);
        out.channels = gdk_pixbuf_get_n_channels(pixbuf);
        out.pixels = extrakit::testing::packed_pixels(pixbuf);
    }
    g_clear_error(&error);
    if (loader != nullptr) g_object_unref(loader);
    return out;
}

std::vector<SampleImage> many_images() {
    auto images = extrakit::samples::sample_images(3, 11);
    for (auto& more : extrakit::samples::sample_images(4, 12)) images.push_back(std::move(more));
    return images;
}

TEST(ConcurrentDecode, EightThreadsGiveTheSingleThreadedPixels) {
    const auto images = many_images();
    std::vector<Decoded> want;
    for (const auto& image : images) {
        want.push_back(decode_with_loader(image));
        ASSERT_EQ(want.back().error, "") << image.name;
    }
    // One slot per image, round and thread: no two threads write the same one.
    std::vector<Decoded> have(images.size() * kRounds * kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t k = 0; k < images.size() * kRounds; ++k) {
                const std::size_t i = (k + static_cast<std::size_t>(t) * 7) % images.size();
                have[(k * kThreads + static_cast<std::size_t>(t))] = decode_with_loader(images[i]);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (std::size_t k = 0; k < images.size() * kRounds; ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(t) * 7) % images.size();
            const Decoded& got = have[k * kThreads + static_cast<std::size_t>(t)];
            EXPECT_TRUE(got == want[i]) << images[i].name << " on thread " << t << ": have error \""
                                        << got.error << "\", " << got.width << "x" << got.height;
        }
    }
    std::printf("%zu images, %d threads, %zu decodes\n", images.size(), kThreads, have.size());
}

// The loader must have used this build's plug-ins: its pixels are the ones
// the plug-in gives when driven directly.
TEST(ConcurrentDecode, TheHostUsesTheseDecoders) {
    const auto& ras = extrakit::testing::decoder_module("sunimage");
    const auto& wbmp = extrakit::testing::decoder_module("wapimage");
    for (const auto& image : extrakit::samples::sample_images()) {
        const auto direct = (image.format == "ras" ? ras : wbmp).load(image.bytes);
        const Decoded via_host = decode_with_loader(image);
        EXPECT_EQ(via_host.error, "") << image.name;
        EXPECT_TRUE(via_host.pixels == direct.pixels)
            << image.name << ": have other pixels than the plug-in's";
    }
}

}  // namespace
