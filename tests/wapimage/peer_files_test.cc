// SPDX-License-Identifier: LGPL-2.1-or-later
// Files written by third-party encoders (ImageMagick, netpbm) at test time,
// decoded by the plug-in and compared with netpbm's own reading of them.
#include <gtest/gtest.h>

#include "pnm.h"
#include "scratch.h"
#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

// Each test gets its own scratch directory, so image.wbmp, peer.pbm and in.pbm vanish with the
// fixture.
class PeerFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch_.path(name); }

    // Runs `command` in the scratch directory through the shell.
    bool run(const std::string& command) const {
        // scratch_.path("") names the directory itself, quoted for the shell. HasFailure counts
        // every earlier failure of the test, so after one failed case every later run() returns
        // false too.
        run_command("cd " + quoted(scratch_.path("")) + " && " + command);
        return !HasFailure();
    }

    Bytes read(const std::string& name) const { return read_file(path(name)); }

    ScratchDir scratch_;
};

struct PeerCase {
    const char* name;
    // The command must leave image.wbmp in the scratch directory; the test appends the wbmptopbm
    // step itself.
    const char* make_wbmp;  // shell command writing image.wbmp
};

// Widths such as 37, 11, 13 and 101 are not multiples of 8, so the last byte of each of their rows
// is only partly used.
const PeerCase kPeerCases[] = {
    {"ImageMagick 37x21 gray50 pattern",
     "/usr/bin/convert -size 37x21 pattern:gray50 wbmp:image.wbmp"},
    {"ImageMagick 64x16 hexagons", "/usr/bin/convert -size 64x16 pattern:hexagons wbmp:image.wbmp"},
    {"ImageMagick 101x9 dithered gradient",
     "/usr/bin/convert -size 101x9 gradient:white-black -monochrome wbmp:image.wbmp"},
    {"ImageMagick 1x1 black", "/usr/bin/convert -size 1x1 xc:black wbmp:image.wbmp"},
    {"netpbm 11x3 gray from pbmmake", "pbmmake -gray 11 3 | pbmtowbmp > image.wbmp"},
    {"netpbm text from pbmtext", "pbmtext 'Wbmp 7' | pbmtowbmp > image.wbmp"},
    {"netpbm 13x2 written P4",
     "printf 'P4\\n13 2\\n\\xA5\\x5A\\x0F\\xF0' | pbmtowbmp > image.wbmp"},
    {"netpbm 300x40 ImageMagick plasma via pbm",
     "/usr/bin/convert -seed 3 -size 300x40 plasma:fractal -monochrome pbm:in.pbm && "
     "pbmtowbmp in.pbm > image.wbmp"},
};

TEST_F(PeerFiles, DecodeLikeWbmptopbm) {
    for (const PeerCase& c : kPeerCases) {
        SCOPED_TRACE(c.name);
        // A failed command ends the whole test here, and the remaining cases are not run.
        ASSERT_TRUE(run(std::string(c.make_wbmp) + " && wbmptopbm image.wbmp > peer.pbm"));
        // wbmptopbm's reading is the reference. Its rgb bytes are compared byte for byte with the
        // plug-in's pixels, so both must be laid out the same way.
        const Pnm want = read_pnm(read("peer.pbm"));
        EXPECT_EQ(want.kind, '4');
        const Bytes wbmp = read("image.wbmp");
        const LoadLog whole = wbmp_module().load(wbmp);
        EXPECT_FALSE(whole.failed) << whole.error_message;
        EXPECT_EQ(whole.width, want.width);
        EXPECT_EQ(whole.height, want.height);
        EXPECT_EQ(whole.pixels, want.rgb);
        // The same file fed in pieces of 7 bytes must give the same pixels as the whole load.
        const LoadLog pieces = wbmp_module().load(wbmp, piece_cuts(wbmp.size(), 7));
        EXPECT_EQ(pieces.pixels, want.rgb);
    }
}

}  // namespace
}  // namespace extrakit::testing
