// SPDX-License-Identifier: LGPL-2.1-or-later
// Hostile input through the plug-ins' vtables: every prefix of every sample
// file, and seeded random mutations of them. Each load must end in a clean
// error or an image with the host's contract kept; the sanitizer and valgrind
// setups add that nothing is read out of bounds or leaked on any of these roads.

#include "decoder_host.h"
#include "memory_limit.h"
#include "sample_images.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

// Mutants may claim images of any size: those that fit this much address
// space are allocated for real (only the pages a file fills cost), the rest
// meet a real allocation failure.
class AddressLimit : public ::testing::Environment {
public:
    void SetUp() override { extrakit::testing::limit_address_space(4 * extrakit::testing::kGiB); }
};
[[maybe_unused]] const auto* const kLimit = ::testing::AddGlobalTestEnvironment(new AddressLimit);

using extrakit::testing::Bytes;
using extrakit::testing::DecoderModule;
using extrakit::testing::LoadLog;

const DecoderModule& module_for(const std::string& format) {
    return extrakit::testing::decoder_module(format == "ras" ? "sunimage" : "wapimage");
}

// Files to sweep: the generated variants, and every decoder regression file.
std::vector<extrakit::samples::SampleImage> sweep_files() {
    auto files = extrakit::samples::sample_images();
    const char* data_dir = std::getenv("EXTRAKIT_TEST_DATA");
    if (data_dir == nullptr) return files;
    for (const auto& entry : std::filesystem::directory_iterator(data_dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ras" && ext != ".wbmp") continue;
        files.push_back({entry.path().filename().string(), ext.substr(1),
                         extrakit::testing::read_file(entry.path().string())});
    }
    return files;
}

void expect_contract(const LoadLog& log, const std::string& what) {
    EXPECT_TRUE(log.stop_result) << what;
    EXPECT_LE(log.prepared_calls, 1) << what;
    EXPECT_FALSE(log.updated_before_prepared) << what;
    EXPECT_EQ(log.failed, log.error_set) << what << ": want an error exactly when a call fails";
    EXPECT_TRUE(!log.error_set || !log.error_message.empty())
        << what << ": an error without a message";
    EXPECT_TRUE(log.prepared_calls > 0 || log.updates.empty())
        << what << ": updates without an image";
    for (const auto& a : log.updates) {
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0 &&
                    a.x + a.width <= log.width && a.y + a.height <= log.height)
            << what << ": have update (" << a.x << ", " << a.y << ", " << a.width << ", "
            << a.height << ") in a " << log.width << "x" << log.height << " image";
    }
}

// Rows known complete: all reported rows except the last, which a WBMP
// report counts while still in progress.
int complete_rows(const LoadLog& log) {
    int end = 0;
    for (const auto& a : log.updates) end = std::max(end, a.y + a.height);
    return std::max(0, end - 1);
}

TEST(HostileInput, SamplesAreGoodFiles) {
    for (const auto& file : extrakit::samples::sample_images()) {
        const LoadLog log = module_for(file.format).load(file.bytes);
        EXPECT_FALSE(log.failed) << file.name << ": have \"" << log.error_message << "\"";
        EXPECT_EQ(log.prepared_calls, 1) << file.name;
        EXPECT_FALSE(log.updates.empty()) << file.name;
    }
}

TEST(HostileInput, EveryPrefixDecodesCleanlyToTheSameRows) {
    std::size_t prefixes = 0;
    for (const auto& file : sweep_files()) {
        const DecoderModule& module = module_for(file.format);
        const LoadLog whole = module.load(file.bytes);
        expect_contract(whole, file.name);
        for (std::size_t n = 0; n <= file.bytes.size(); ++n, ++prefixes) {
            const std::string what = file.name + " cut to " + std::to_string(n) + " bytes";
            const Bytes prefix(file.bytes.begin(),
                               file.bytes.begin() + static_cast<std::ptrdiff_t>(n));
            const LoadLog log = module.load_in_pieces(prefix, 1 + n % 5);
            expect_contract(log, what);
            // Cutting a good file short is never an error.
            EXPECT_TRUE(whole.failed || !log.failed)
                << what << ": have \"" << log.error_message << "\"";
            const std::size_t row = static_cast<std::size_t>(log.width) * log.channels;
            const std::size_t bytes = row * static_cast<std::size_t>(complete_rows(log));
            if (whole.failed || bytes == 0) continue;
            EXPECT_TRUE(std::equal(log.pixels.begin(),
                                   log.pixels.begin() + static_cast<std::ptrdiff_t>(bytes),
                                   whole.pixels.begin()))
                << what << ": have rows that differ from the whole file's";
        }
    }
    RecordProperty("prefixes", static_cast<int>(prefixes));
    std::printf("swept %zu prefixes\n", prefixes);
}

}  // namespace

namespace {

// One to four edits: byte flips, boundary values, a header field replaced,
// bytes inserted or removed.
Bytes mutate(Bytes b, std::mt19937& rng) {
    static constexpr std::uint32_t kFieldValues[] = {
        0, 1, 2, 3, 8, 16, 24, 32, 767, 768, 769, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x40000001};
    static constexpr std::uint8_t kByteValues[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFF};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !b.empty(); ++e) {
        const std::size_t at = rng() % b.size();
        switch (rng() % 5) {
            case 0:
                b[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                b[at] = kByteValues[rng() % std::size(kByteValues)];
                break;
            case 2: {
                const std::size_t field = 4 * (rng() % 8);
                const std::uint32_t v = kFieldValues[rng() % std::size(kFieldValues)];
                for (std::size_t i = 0; i < 4 && field + i < b.size(); ++i)
                    b[field + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
                break;
            }
            case 3:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), rng() % 20,
                         kByteValues[rng() % 6]);
                break;
            default:
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                        b.begin() +
                            static_cast<std::ptrdiff_t>(std::min(b.size(), at + 1 + rng() % 8)));
        }
    }
    return b;
}

TEST(HostileInput, MutatedFilesGiveAnErrorOrAnImageWhateverTheCuts) {
    constexpr int kMutations = 4000;
    std::mt19937 rng(20261212);
    const auto files = sweep_files();
    for (int i = 0; i < kMutations; ++i) {
        const auto& file = files[rng() % files.size()];
        const Bytes bytes = mutate(file.bytes, rng);
        const std::string what = "mutation " + std::to_string(i) + " of " + file.name;
        const DecoderModule& module = module_for(file.format);
        const LoadLog whole = module.load(bytes);
        expect_contract(whole, what);
        std::vector<std::size_t> cuts;
        for (std::size_t at = 1 + rng() % 16; at < bytes.size(); at += 1 + rng() % 16)
            cuts.push_back(at);
        const LoadLog cut = module.load(bytes, cuts);
        expect_contract(cut, what + ", cut");
        // Where the pieces end must not change the outcome.
        EXPECT_EQ(cut.failed, whole.failed) << what;
        EXPECT_EQ(cut.error_message, whole.error_message) << what;
        EXPECT_EQ(cut.prepared_calls, whole.prepared_calls) << what;
        EXPECT_EQ(cut.width, whole.width) << what;
        EXPECT_EQ(cut.height, whole.height) << what;
    }
    std::printf("decoded %d mutations twice each\n", kMutations);
}

}  // namespace
