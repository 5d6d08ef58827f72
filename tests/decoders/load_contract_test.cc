// SPDX-License-Identifier: LGPL-2.1-or-later
// The load contract both decoder plug-ins keep, whatever the host's cuts,
// over each plug-in's corpus of test files: fed whole, in every piece size
// from 1 to 64, and split in two at every position, a file gives the same
// image, error and prepared call; the updated reports are the plug-in's own
// (one per row for Sun raster, one per call for WBMP). Every prefix decodes
// without a failure and shows what arrived, zero elsewhere. This program is
// linked with junk_allocations, so a zero the decoder did not make shows.
// Every load also runs the host's contract checks (plugin_host.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "corpus.h"
#include "decoder_host.h"
#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

struct CorpusFile {
    std::string name;
    Bytes bytes;
    // The updated reports for these cuts; unset: those of the whole file, whatever the cuts.
    std::function<std::vector<Area>(const std::vector<std::size_t>& cuts)> updates_for;
};

// What the contract tests need to know of a plug-in.
struct DecoderCorpus {
    const char* plugin;
    bool reports_rows_in_progress;  // a reported row may still be short of bytes
    std::vector<CorpusFile> (*files)();
};

std::vector<CorpusFile> sun_files() {
    std::vector<CorpusFile> out;
    for (TestFile& f : all_test_files()) out.push_back({f.name, std::move(f.file), {}});
    return out;
}

std::vector<CorpusFile> wbmp_files() {
    std::vector<CorpusFile> out;
    for (const StreamCase& c : stream_cases()) {
        CorpusFile f{c.stream.name, c.stream.bytes(), {}};
        if (c.image)
            f.updates_for = [s = c.stream](const auto& cuts) { return want_updates(s, cuts); };
        out.push_back(std::move(f));
    }
    return out;
}

const DecoderCorpus kCorpora[] = {
    {"sunimage", false, sun_files},
    {"wapimage", true, wbmp_files},
};

void PrintTo(const DecoderCorpus& c, std::ostream* out) { *out << c.plugin; }

class LoadContract : public ::testing::TestWithParam<DecoderCorpus> {
protected:
    const DecoderModule& module() const { return decoder_module(GetParam().plugin); }

    // An empty corpus would prove nothing.
    static std::vector<CorpusFile> files() {
        std::vector<CorpusFile> all = GetParam().files();
        EXPECT_GE(all.size(), 10u) << "files in the corpus";
        return all;
    }

    // `have`, fed with `cuts`, against the whole file's load.
    static void expect_same_load(const CorpusFile& f, const LoadLog& have, const LoadLog& whole,
                                 const std::vector<std::size_t>& cuts) {
        EXPECT_EQ(have.failed, whole.failed);
        EXPECT_EQ(have.error_set, whole.error_set);
        EXPECT_EQ(have.error_code, whole.error_code);
        EXPECT_EQ(have.error_message, whole.error_message);
        EXPECT_EQ(have.prepared_calls, whole.prepared_calls);
        EXPECT_FALSE(have.updated_before_prepared);
        EXPECT_TRUE(have.stop_result);
        EXPECT_EQ(have.width, whole.width);
        EXPECT_EQ(have.height, whole.height);
        EXPECT_EQ(have.has_alpha, whole.has_alpha);
        EXPECT_EQ(have.pixels, whole.pixels) << "have/want pixels";
        EXPECT_EQ(have.updates, f.updates_for ? f.updates_for(cuts) : whole.updates);
    }
};

TEST_P(LoadContract, EveryPieceSizeGivesTheWholeFileLoad) {
    for (const CorpusFile& f : files()) {
        const LoadLog whole = module().load(f.bytes);
        for (std::size_t piece = 1; piece <= 64; ++piece) {
            SCOPED_TRACE(f.name + ", pieces of " + std::to_string(piece));
            const std::vector<std::size_t> cuts = piece_cuts(f.bytes.size(), piece);
            expect_same_load(f, module().load(f.bytes, cuts), whole, cuts);
            if (HasFailure()) return;
        }
    }
}

TEST_P(LoadContract, EverySplitInTwoGivesTheWholeFileLoad) {
    for (const CorpusFile& f : files()) {
        const LoadLog whole = module().load(f.bytes);
        for (std::size_t at = 0; at <= f.bytes.size(); ++at) {
            SCOPED_TRACE(f.name + ", split at " + std::to_string(at));
            expect_same_load(f, module().load(f.bytes, {at}), whole, {at});
            if (HasFailure()) return;
        }
    }
}

// Reported rows hold what arrived (a row in progress, where the plug-in
// reports one, each arrived byte and zero for the rest); rows never
// reported hold zero, not the junk the allocator left.
TEST_P(LoadContract, EveryPrefixShowsWhatArrivedAndZerosElsewhere) {
    for (const CorpusFile& f : files()) {
        const LoadLog whole = module().load(f.bytes);
        if (whole.failed)
            continue;  // a prefix of a refused file may be refused sooner or not at all
        for (std::size_t size = 0; size < f.bytes.size(); ++size) {
            SCOPED_TRACE(f.name + ", first " + std::to_string(size) + " bytes");
            const LoadLog have = module().load(Bytes(f.bytes.begin(), f.bytes.begin() + size));
            ASSERT_FALSE(have.failed) << have.error_message;
            ASSERT_TRUE(have.stop_result);
            ASSERT_LE(have.prepared_calls, 1);
            if (have.prepared_calls == 0) {
                EXPECT_TRUE(have.updates.empty());
                continue;
            }
            ASSERT_EQ(have.width, whole.width);
            ASSERT_EQ(have.height, whole.height);
            std::size_t reported = 0;  // rows 0 to reported - 1
            for (const Area& a : have.updates) {
                EXPECT_EQ(a.x, 0);
                EXPECT_EQ(a.width, whole.width);
                EXPECT_LE(a.y, static_cast<int>(reported)) << "a row skipped";
                reported = std::max(reported, static_cast<std::size_t>(a.y + a.height));
            }
            const std::size_t row = whole.pixels.size() / static_cast<std::size_t>(whole.height);
            const std::size_t exact =
                GetParam().reports_rows_in_progress && reported > 0 ? reported - 1 : reported;
            const auto at = [&](std::size_t r) { return static_cast<std::ptrdiff_t>(r * row); };
            EXPECT_TRUE(std::equal(have.pixels.begin(), have.pixels.begin() + at(exact),
                                   whole.pixels.begin()))
                << "reported rows";
            for (std::size_t i = exact * row; i < reported * row; ++i)
                ASSERT_TRUE(have.pixels[i] == whole.pixels[i] || have.pixels[i] == 0)
                    << "byte " << i << " of the row in progress";
            EXPECT_TRUE(std::all_of(have.pixels.begin() + at(reported), have.pixels.end(),
                                    [](std::uint8_t b) { return b == 0; }))
                << "rows never reported";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, LoadContract, ::testing::ValuesIn(kCorpora),
                         [](const auto& info) { return std::string(info.param.plugin); });

}  // namespace
}  // namespace extrakit::testing
