// SPDX-License-Identifier: LGPL-2.1-or-later
// parse_args as a unit: an argument vector goes in, the compacted vector,
// its count and the six settings come out. Help and version end the
// process, so they are tested through the program (program_test.cc).
#include <string>
#include <vector>

#include <gdk-pixbuf/gdk-pixdata.h>
#include <gtest/gtest.h>

#include "command_line.h"
#include "settings.h"

namespace {

// Mirrors the globals from settings.h with their defaults. fatal_warnings comes from GLib's fatal
// mask, not from a global.
struct Settings {
    guint32 gen_type = GDK_PIXDATA_DUMP_PIXDATA_STREAM;
    guint32 gen_ctype = GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST;
    gboolean use_rle = TRUE;
    gboolean with_decoder = FALSE;
    std::string image_name = "my_pixbuf";
    gboolean build_list = FALSE;
    bool fatal_warnings = false;
    bool operator==(const Settings&) const = default;
};

// gtest finds this by argument lookup. gen_ctype is printed in hex, so flag combinations stay
// readable.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "{type " << s.gen_type << ", ctype 0x" << std::hex << s.gen_ctype << std::dec
               << ", rle " << s.use_rle << ", decoder " << s.with_decoder << ", name \""
               << s.image_name << "\", list " << s.build_list << ", fatal " << s.fatal_warnings
               << "}";
}

// args leave out the program name; want_args are the arguments expected to survive, in order.
struct Case {
    const char* name;
    std::vector<std::string> args;  // behind the program name
    std::vector<std::string> want_args;
    Settings want;
};

// Designated initialisers in the cases override only the fields they name and keep these defaults
// for the rest.
const Settings kInitial{};

// "near misses stay" shows that only exact spellings are taken as options. "trailing name dropped"
// shows that --name with no value is removed and the name stays unchanged.
const std::vector<Case> kCases = {
    {"no arguments", {}, {}, kInitial},
    {"image only", {"a.png"}, {"a.png"}, kInitial},
    {"macros", {"--macros"}, {}, {.gen_type = GDK_PIXDATA_DUMP_MACROS}},
    {"later kind wins",
     {"--stream", "--macros", "--struct"},
     {},
     {.gen_type = GDK_PIXDATA_DUMP_PIXDATA_STRUCT}},
    {"struct then stream", {"--struct", "--stream"}, {}, kInitial},
    {"raw", {"--raw"}, {}, {.use_rle = FALSE}},
    {"raw then rle", {"--raw", "--rle"}, {}, kInitial},
    {"extern", {"--extern"}, {}, {.gen_ctype = GDK_PIXDATA_DUMP_CONST}},
    {"static then extern", {"--static", "--extern"}, {}, {.gen_ctype = GDK_PIXDATA_DUMP_CONST}},
    {"extern then static", {"--extern", "--static"}, {}, kInitial},
    {"decoder with raw", {"--decoder", "--raw"}, {}, {.use_rle = FALSE, .with_decoder = TRUE}},
    {"decoder twice", {"--decoder", "--decoder"}, {}, {.with_decoder = TRUE}},
    {"name and value", {"--name", "logo", "a.png"}, {"a.png"}, {.image_name = "logo"}},
    {"name= and value", {"--name=logo", "a.png"}, {"a.png"}, {.image_name = "logo"}},
    {"name value looks like option",
     {"--raw", "--name", "--rle", "a.png"},
     {"a.png"},
     {.use_rle = FALSE, .image_name = "--rle"}},
    {"name value is --name", {"--name", "--name", "a.png"}, {"a.png"}, {.image_name = "--name"}},
    {"trailing name dropped", {"a.png", "--name"}, {"a.png"}, kInitial},
    {"empty name", {"--name=", "a.png"}, {"a.png"}, {.image_name = ""}},
    {"later name wins", {"--name=one", "--name", "two"}, {}, {.image_name = "two"}},
    {"name not valid C", {"--name=a b.c"}, {}, {.image_name = "a b.c"}},
    {"near misses stay",
     {"--namex", "--rle=1", "--RAW", "--", "-", "--name-", "--decoder "},
     {"--namex", "--rle=1", "--RAW", "--", "-", "--name-", "--decoder "},
     kInitial},
    {"unknown dash option and image", {"-x", "a.png"}, {"-x", "a.png"}, kInitial},
    {"options between positionals",
     {"a", "--raw", "b", "--struct", "c", "--extern"},
     {"a", "b", "c"},
     {.gen_type = GDK_PIXDATA_DUMP_PIXDATA_STRUCT,
      .gen_ctype = GDK_PIXDATA_DUMP_CONST,
      .use_rle = FALSE}},
    {"first slot kept, later holes",
     {"a", "b", "--raw", "--raw", "c"},
     {"a", "b", "c"},
     {.use_rle = FALSE}},
    {"build list with option inside a pair",
     {"--build-list", "one", "--raw", "one.png", "two", "two.png"},
     {"one", "one.png", "two", "two.png"},
     {.use_rle = FALSE, .build_list = TRUE}},
    {"build list last", {"x", "x.png", "--build-list"}, {"x", "x.png"}, {.build_list = TRUE}},
    {"fatal warnings", {"--g-fatal-warnings", "a.png"}, {"a.png"}, {.fatal_warnings = true}},
};

class ParseArgs : public ::testing::TestWithParam<Case> {
protected:
    // parse_args writes globals shared by every case, so each case starts from the defaults.
    void SetUp() override { reset_settings(); }
};

// Reads the fatal mask and puts the process default back, so a case that
// made warnings fatal leaves none behind.
bool take_fatal_warnings() {
    // Sets the mask back to G_LOG_FATAL_MASK and returns true only if the previous mask had both
    // warnings and criticals fatal.
    const auto mask = g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_FATAL_MASK));
    const auto wanted = G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL;
    return (mask & wanted) == wanted;
}

TEST_P(ParseArgs, CompactsVectorAndSetsSettings) {
    const Case& c = GetParam();
    // storage owns the strings and slots is an argv over them with a null end. original keeps the
    // pointers to check the name copy later.
    std::vector<std::string> storage{"imgembed"};
    storage.insert(storage.end(), c.args.begin(), c.args.end());
    std::vector<gchar*> slots;
    for (std::string& arg : storage) slots.push_back(arg.data());
    slots.push_back(nullptr);
    const std::vector<gchar*> original = slots;

    gint argc = static_cast<gint>(storage.size());
    gchar** argv = slots.data();
    parse_args(&argc, &argv);

    // parse_args gets a pointer to argv, but the test requires the same array back.
    EXPECT_EQ(argv, slots.data()) << "the vector must be edited in place";
    std::vector<std::string> have_args;
    // A null slot below argc prints "(null)", so a hole shows up as a mismatch.
    for (gint i = 1; i < argc; i++) have_args.push_back(argv[i] != nullptr ? argv[i] : "(null)");
    EXPECT_EQ(have_args, c.want_args);
    EXPECT_EQ(argc, static_cast<gint>(c.want_args.size()) + 1);
    EXPECT_STREQ(argv[0], "imgembed");
    // Every slot from the new count through the end must be null. For "a b --raw --raw c", argc is
    // 4 and slots 4 to 6 must be null.
    for (std::size_t i = static_cast<std::size_t>(argc); i < slots.size(); i++)
        EXPECT_EQ(slots[i], nullptr) << "slot " << i << " behind the new count";

    const Settings have{
        gen_type, gen_ctype, use_rle, with_decoder, image_name, build_list, take_fatal_warnings()};
    EXPECT_EQ(have, c.want) << "have " << have << "\nwant " << c.want;
    // Compares against the start of each original argument only.
    for (gchar* arg : original)
        EXPECT_NE(static_cast<const void*>(image_name), static_cast<const void*>(arg))
            << "a --name value must be a private copy";
}

// gtest names allow only letters, digits and underscores, so "name= and value" becomes
// "name__and_value".
INSTANTIATE_TEST_SUITE_P(Cases, ParseArgs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; p++)
                                 name += g_ascii_isalnum(*p) ? *p : '_';
                             return name;
                         });

}  // namespace
