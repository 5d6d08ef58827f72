// SPDX-License-Identifier: LGPL-2.1-or-later
// imgembed as a user meets it: streams and exit status for usage, version,
// single images, list mode and output that cannot be written.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include <glib.h>
#include <gtest/gtest.h>

#include "test_images.h"
#include "tool_oracle.h"
#include "tool_runner.h"

namespace extrakit::testing {
namespace {

// The exact usage text the tool must write to stderr. The tests compare the whole of stderr
// against it, so a change to any option line or its spacing fails every usage case.
const std::string kUsage =
    "Usage: imgembed [options] [image]\n"
    "       imgembed [options] --build-list [[name image]...]\n"
    "  --stream                   generate pixbuf data stream\n"
    "  --struct                   generate GdkPixdata structure\n"
    "  --macros                   generate image size/pixel macros\n"
    "  --rle                      use one byte run-length-encoding\n"
    "  --raw                      provide raw image data copy\n"
    "  --extern                   generate extern symbols\n"
    "  --static                   generate static symbols\n"
    "  --decoder                  provide rle decoder\n"
    "  --name=identifier          C macro/variable name\n"
    "  --build-list               parse (name, image) pairs\n"
    "  -h, --help                 show this help message\n"
    "  -v, --version              print version informations\n"
    "  --g-fatal-warnings         make warnings fatal (abort)\n";

// Splits on line feeds with getline, so a trailing line feed adds no empty last entry: "a\nb\n"
// gives two lines, and empty text gives none.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One RGB and one RGBA image in a scratch directory, for the whole suite.
class Program : public ::testing::Test {
protected:
    // Runs once before any test in the suite. The images go through gdk-pixbuf, so the tool and
    // the oracle later read the very same files: 40x6 RGB, 9x5 RGBA and 48x48 RGBA.
    static void SetUpTestSuite() {
        scratch_ = new ScratchDir;
        save_png(make_known_image(40, 6, false), rgb());
        save_png(make_known_image(9, 5, true), rgba());
        save_png(make_known_image(48, 48, true), large());
    }
    // Frees the suite's ScratchDir, which lives from SetUpTestSuite until here. The path helpers
    // below are only usable between the two calls.
    static void TearDownTestSuite() { delete scratch_; }
    static std::string rgb() { return scratch_->path("rgb.png"); }
    static std::string rgba() { return scratch_->path("rgba.png"); }
    // Its C text is larger than a stream buffer, so writes fail inside the printing.
    static std::string large() { return scratch_->path("large.png"); }
    // SetUpTestSuite never writes this file, so every load of it fails; the tests use it for the
    // load-failure paths.
    static std::string missing() { return scratch_->path("missing.png"); }

    static ScratchDir* scratch_;
};
ScratchDir* Program::scratch_ = nullptr;

// One run whose stderr must hold either the usage text or the version notice, never both. Stdout
// stays empty in every case.
struct BlurbCase {
    const char* name;
    std::vector<std::string> args;
    int want_status;
    bool want_usage;  // else the version notice
};

// The cases show that whichever of -h or --version comes first decides the output. Help still
// succeeds after unknown options or extra arguments, and --version returns before any image is
// loaded. In "name swallows the only image", --name takes a.png as its value, which leaves no
// positional argument.
TEST_F(Program, UsageAndVersionGoToStderrOnly) {
    const std::vector<BlurbCase> cases = {
        {"no positional argument", {}, 1, true},
        {"two positional arguments", {"a.png", "b.png"}, 1, true},
        {"unknown option beside the image", {"-x", "a.png"}, 1, true},
        {"name swallows the only image", {"--name", "a.png"}, 1, true},
        {"-h", {"-h"}, 0, true},
        {"--help after junk", {"-x", "a", "b", "--help"}, 0, true},
        {"-h before version", {"-h", "--version"}, 0, true},
        {"-v", {"-v"}, 0, false},
        {"--version before -h", {"--version", "-h"}, 0, false},
        {"--version before an image", {"--version", rgb()}, 0, false},
    };
    for (const BlurbCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult have = run_imgembed(c.args);
        EXPECT_EQ(have.status, c.want_status);
        EXPECT_EQ(have.out, "");
        if (c.want_usage) {
            EXPECT_EQ(have.err, kUsage);
        } else {
            const std::vector<std::string> lines = lines_of(have.err);
            // ASSERT rather than EXPECT, so that a short notice stops the case before lines[0] is
            // read; the message shows the whole of stderr.
            ASSERT_EQ(lines.size(), 6u) << "have:\n" << have.err;
            EXPECT_EQ(lines[0], "imgembed version 2.6.8");
        }
    }
}

// Checks by substring on the second to sixth lines, so the wording around these phrases may change
// without failing the test.
TEST_F(Program, VersionNamesLicencePackageAndAddress) {
    const std::vector<std::string> have = lines_of(run_imgembed({"-v"}).err);
    ASSERT_EQ(have.size(), 6u);
    EXPECT_NE(have[1].find("NO WARRANTY"), std::string::npos) << have[1];
    EXPECT_NE(have[2].find("GNU Lesser General Public License (LGPL)"), std::string::npos)
        << have[2];
    EXPECT_NE(have[3].find(IMGEMBED_PACKAGE_NAME), std::string::npos) << have[3];
    EXPECT_NE(have[4].find(IMGEMBED_PACKAGE_URL), std::string::npos) << have[4];
    EXPECT_NE(have[5].find(IMGEMBED_PACKAGE_URL), std::string::npos) << have[5];
}

// The options placed before the image, and the DumpRequest the oracle must render for them. An
// empty request means the defaults: a stream dump, static and const, RLE on, and the name
// my_pixbuf.
struct DumpCase {
    std::vector<std::string> options;
    DumpRequest want;
};

// The options reach gdk-pixbuf as the encoding, dump type and identifier
// below, and the text comes out with exactly one line feed added.
TEST_F(Program, PrintsLibraryTextForTheSettings) {
    // The cases show that --extern drops STATIC and that the last of --extern or --static wins:
    // "--extern --static --stream" keeps STATIC. --raw turns RLE off, and a later --rle turns it
    // back on. "--name=" gives an empty identifier, and "--name" can take its value as a separate
    // argument that is not checked as a C name.
    const std::vector<DumpCase> cases = {
        {{}, {}},
        {{"--struct"},
         {.dump_type =
              GDK_PIXDATA_DUMP_PIXDATA_STRUCT | GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST}},
        {{"--macros", "--extern"}, {.dump_type = GDK_PIXDATA_DUMP_MACROS | GDK_PIXDATA_DUMP_CONST}},
        {{"--raw", "--decoder"},
         {.use_rle = false,
          .dump_type = GDK_PIXDATA_DUMP_PIXDATA_STREAM | GDK_PIXDATA_DUMP_STATIC |
                       GDK_PIXDATA_DUMP_CONST | GDK_PIXDATA_DUMP_RLE_DECODER}},
        {{"--extern", "--static", "--stream"},
         {.dump_type =
              GDK_PIXDATA_DUMP_PIXDATA_STREAM | GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST}},
        {{"--struct", "--decoder", "--extern", "--raw", "--rle"},
         {.dump_type = GDK_PIXDATA_DUMP_PIXDATA_STRUCT | GDK_PIXDATA_DUMP_CONST |
                       GDK_PIXDATA_DUMP_RLE_DECODER}},
        {{"--macros", "--name=logo"},
         {.dump_type = GDK_PIXDATA_DUMP_MACROS | GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST,
          .name = "logo"}},
        {{"--struct", "--name="},
         {.dump_type =
              GDK_PIXDATA_DUMP_PIXDATA_STRUCT | GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST,
          .name = ""}},
        {{"--name", "no C name!"}, {.name = "no C name!"}},
    };
    // Each of the nine cases runs against both the RGB and the RGBA image, which makes 18 runs.
    for (const std::string& image : {rgb(), rgba()}) {
        for (const DumpCase& c : cases) {
            // The image goes last, so every option comes before the positional argument.
            std::vector<std::string> args = c.options;
            args.push_back(image);
            SCOPED_TRACE(::testing::PrintToString(args));
            const RunResult have = run_imgembed(args);
            EXPECT_EQ(have.status, 0);
            EXPECT_EQ(have.err, "");
            // library_csource returns the library text without the line feed that the tool adds.
            EXPECT_EQ(have.out, library_csource(image, c.want) + "\n");
        }
    }
}

// The message must name the path exactly as it was passed. load_failure_line builds it from the
// same gdk-pixbuf error.
TEST_F(Program, FailedLoadNamesFileAsTyped) {
    const RunResult have = run_imgembed({"--struct", missing()});
    EXPECT_EQ(have.status, 1);
    EXPECT_EQ(have.out, "");
    EXPECT_EQ(have.err, load_failure_line(missing()));
}

// Notices whether anything opened the file while it was watched.
class OpenWatch {
public:
    // The inotify descriptor is nonblocking, so opened() answers at once. A failed init or a
    // failed watch records a test failure but leaves the object in place, and fd_ may then be
    // negative.
    explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ < 0 || inotify_add_watch(fd_, path.c_str(), IN_OPEN) < 0)
            ADD_FAILURE() << "cannot watch " << path << ": " << g_strerror(errno);
    }
    // Closing the inotify descriptor also removes its watch.
    ~OpenWatch() { close(fd_); }
    // Copying is deleted because a copy would close the same descriptor a second time.
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    // Returns true only if at least one IN_OPEN event is queued. With none, the nonblocking read
    // fails instead of waiting, so the result is false. Each call drains up to 4096 bytes of
    // events.
    bool opened() const {
        char events[4096];
        return read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
};

// The expected stdout for one list entry: the default dump type with this name as the identifier,
// plus the tool's line feed. rle = false models --raw.
std::string named(const std::string& name, const std::string& image, bool rle = true) {
    return library_csource(image, {.use_rle = rle, .name = name}) + "\n";
}

struct ListCase {
    const char* name;
    std::vector<std::string> args;
    std::string want_out;
};

// The cases show that a trailing name with no image is dropped without output or error. --name has
// no effect because each pair supplies its own name. --raw placed after the first pair still
// applies to both pairs. The same image listed twice is rendered twice.
TEST_F(Program, ListModeRendersEachPairUnderItsName) {
    const std::vector<ListCase> cases = {
        {"no items", {"--build-list"}, ""},
        {"single name", {"--build-list", "lonely"}, ""},
        {"odd count ends with a name", {"--build-list", "a", rgb(), "b"}, named("a", rgb())},
        {"pairs in order, --name ignored, options anywhere",
         {"--build-list", "--name=ignored", "first", rgb(), "second", "--raw", rgba()},
         named("first", rgb(), false) + named("second", rgba(), false)},
        {"same image twice",
         {"--build-list", "x", rgba(), "y", rgba()},
         named("x", rgba()) + named("y", rgba())},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult have = run_imgembed(c.args);
        EXPECT_EQ(have.status, 0);
        EXPECT_EQ(have.err, "");
        EXPECT_EQ(have.out, c.want_out);
    }
}

// The watches are in place before the run. The first image must be opened, and rgba must never be
// opened, because the tool stops at the missing file. Its output for the first pair stays on
// stdout.
TEST_F(Program, ListModeStopsAtFirstFailedImage) {
    OpenWatch first(rgb());
    OpenWatch later(rgba());
    const RunResult have =
        run_imgembed({"--build-list", "one", rgb(), "two", missing(), "three", rgba()});
    EXPECT_EQ(have.status, 1);
    EXPECT_EQ(have.out, named("one", rgb()));
    EXPECT_EQ(have.err, load_failure_line(missing()));
    EXPECT_TRUE(first.opened()) << "the watch must see the first image being read";
    EXPECT_FALSE(later.opened()) << "the pair behind the failure must never be opened";
}

// Output that never reached its destination must not end with status 0.
TEST_F(Program, UnwritableOutputGivesStatusOne) {
    // Covers small and large images in single and list modes. The large image's text exceeds a
    // stream buffer, so writes fail while the text is being printed and not only when it is
    // flushed.
    const std::vector<std::vector<std::string>> runs = {
        {rgb()},
        {large()},
        {"--build-list", "a", rgb(), "b", rgba()},
        {"--build-list", "a", large(), "b", rgba()},
    };
    // /dev/full fails every write with ENOSPC, and a closed descriptor 1 gives EBADF. Each errno's
    // g_strerror text must appear in the message.
    const std::vector<std::pair<StdoutTo, int>> destinations = {
        {StdoutTo::kDevFull, ENOSPC},
        {StdoutTo::kClosed, EBADF},
    };
    for (const auto& args : runs) {
        for (const auto& [destination, error] : destinations) {
            SCOPED_TRACE(::testing::PrintToString(args) + " errno " + std::to_string(error));
            // In these modes run_program leaves out empty, so only the status and stderr are
            // checked.
            const RunResult have = run_imgembed(args, destination);
            EXPECT_EQ(have.status, 1);
            // All of stderr must be this one line, so the error is reported once even when several
            // writes fail.
            EXPECT_EQ(have.err,
                      std::string("imgembed: failed to write output: ") + g_strerror(error) + "\n");
        }
    }
}

}  // namespace
}  // namespace extrakit::testing
