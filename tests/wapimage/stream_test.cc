// SPDX-License-Identifier: LGPL-2.1-or-later
// Every hand-made stream fed whole: the integer forms, header and type bytes,
// trailing bytes, early ends and each error with its code and message.
#include <gtest/gtest.h>

#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

TEST(WbmpStreams, FedWhole) {
    for (const StreamCase& c : stream_cases()) {
        SCOPED_TRACE(c.stream.name);
        const LoadLog log = wbmp_module().load(c.stream.bytes());
        EXPECT_EQ(log.failed, !c.want_error.empty());
        EXPECT_EQ(log.error_message, c.want_error);
        if (!c.want_error.empty()) {
            EXPECT_EQ(log.error_code, c.want_code);
        }
        EXPECT_TRUE(log.stop_result);
        EXPECT_EQ(log.prepared_calls, c.image ? 1 : 0);
        if (!c.image) {
            EXPECT_TRUE(log.updates.empty());
            continue;
        }
        EXPECT_EQ(log.width, c.stream.width);
        EXPECT_EQ(log.height, c.stream.height);
        EXPECT_EQ(log.pixels, want_pixels(c.stream));
        EXPECT_EQ(log.updates, want_updates(c.stream, {}));
    }
}

// A 16-byte unfinished integer waits whole in the carry-over buffer; the
// host sees TRUE until any further byte arrives, whenever that is.
TEST(WbmpStreams, SixteenByteIntegerRefusesTheNextByte) {
    Bytes stream = {0x00, 0x00};
    stream.insert(stream.end(), 16, 0x80);
    const std::size_t integer_end = stream.size();
    stream.push_back(0x05);
    for (std::size_t cut : {integer_end, integer_end - 5, integer_end + 1}) {
        const LoadLog log = wbmp_module().load(stream, {cut});
        EXPECT_TRUE(log.failed) << "cut at " << cut;
        EXPECT_EQ(log.error_message, "Couldn't save the rest") << "cut at " << cut;
    }
    const LoadLog log = wbmp_module().load(Bytes(stream.begin(), stream.end() - 1));
    EXPECT_FALSE(log.failed);
}

// Trailing bytes accumulate over calls; the call that would bring the total
// past 16 is refused as a whole, also when it completes the image.
TEST(WbmpStreams, TrailingBytesOverCalls) {
    WbmpStream s = random_image(12, 2, 31);
    const std::size_t image_end = s.bytes().size();
    struct Case {
        const char* name;
        std::size_t trailing;
        std::vector<std::size_t> cuts;  // as offsets past the last row
        bool want_failed;
    };
    const Case cases[] = {
        {"16 in one call with the last row", 16, {}, false},
        {"16 over three calls", 16, {5, 11}, false},
        {"10 then 7", 17, {10}, true},
        {"16 then 1", 17, {16}, true},
        {"17 with the last row", 17, {}, true},
        {"1 then 16", 17, {1}, true},
    };
    for (const Case& c : cases) {
        s.trailing.assign(c.trailing, 0x42);
        std::vector<std::size_t> cuts;
        for (std::size_t cut : c.cuts) cuts.push_back(image_end + cut);
        const LoadLog log = wbmp_module().load(s.bytes(), cuts);
        EXPECT_EQ(log.failed, c.want_failed) << c.name;
        EXPECT_EQ(log.error_message, c.want_failed ? "Couldn't save the rest" : "") << c.name;
        EXPECT_EQ(log.pixels, want_pixels(s)) << c.name;
        EXPECT_EQ(log.updates, (std::vector<Area>{{0, 0, 12, 2}})) << c.name;
    }
}

}  // namespace
}  // namespace extrakit::testing
