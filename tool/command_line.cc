// SPDX-License-Identifier: LGPL-2.1-or-later
// Option scanning and vector compaction for imgembed. There is no end of
// options: every argument after the program name is tested, and whatever
// matches nothing stays as a positional argument.
#include "command_line.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include <gdk-pixbuf/gdk-pixdata.h>

#include "blurb.h"
#include "settings.h"

namespace {

struct Flag {
    const char* text;  // matched against the whole argument
    void (*apply)();
};

void make_warnings_fatal() {
    const auto fatal_mask = g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_FATAL_MASK));
    g_log_set_always_fatal(
        static_cast<GLogLevelFlags>(fatal_mask | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
}

[[noreturn]] void print_blurb_and_exit(gboolean print_help) {
    print_blurb(stderr, print_help);
    exit(0);
}

constexpr std::array kFlags{
    Flag{"--macros", [] { gen_type = GDK_PIXDATA_DUMP_MACROS; }},
    Flag{"--struct", [] { gen_type = GDK_PIXDATA_DUMP_PIXDATA_STRUCT; }},
    Flag{"--stream", [] { gen_type = GDK_PIXDATA_DUMP_PIXDATA_STREAM; }},
    Flag{"--rle", [] { use_rle = TRUE; }},
    Flag{"--raw", [] { use_rle = FALSE; }},
    Flag{"--extern", [] { gen_ctype &= ~guint32{GDK_PIXDATA_DUMP_STATIC}; }},
    Flag{"--static", [] { gen_ctype |= GDK_PIXDATA_DUMP_STATIC; }},
    Flag{"--decoder", [] { with_decoder = TRUE; }},
    Flag{"--build-list", [] { build_list = TRUE; }},
    Flag{"-h", [] { print_blurb_and_exit(TRUE); }},
    Flag{"--help", [] { print_blurb_and_exit(TRUE); }},
    Flag{"-v", [] { print_blurb_and_exit(FALSE); }},
    Flag{"--version", [] { print_blurb_and_exit(FALSE); }},
    Flag{"--g-fatal-warnings", make_warnings_fatal},
};

constexpr const char kNameOption[] = "--name";
constexpr size_t kNameLength = sizeof kNameOption - 1;

bool is_name_option(const char* arg) {
    return strncmp(arg, kNameOption, kNameLength) == 0 &&
           (arg[kNameLength] == '=' || arg[kNameLength] == '\0');
}

// The settings only borrow the name: the copy of the latest --name is owned
// here and released when another --name replaces it.
gchar* owned_name = nullptr;

void set_name(const char* value) {
    g_free(owned_name);
    owned_name = g_strdup(value);
    image_name = owned_name;
}

// "--name=value" or "--name value"; a trailing bare "--name" is dropped.
// Returns the last position consumed, so the value is never examined.
gint take_name(gchar** argv, gint n, gint i) {
    const char* arg = argv[i];
    argv[i] = nullptr;
    if (arg[kNameLength] == '=') {
        set_name(arg + kNameLength + 1);
        return i;
    }
    if (i + 1 < n) {
        set_name(argv[i + 1]);
        argv[i + 1] = nullptr;
        return i + 1;
    }
    return i;
}

// Returns the last position consumed.
gint apply_option(gchar** argv, gint n, gint i) {
    if (is_name_option(argv[i])) return take_name(argv, n, i);
    for (const Flag& flag : kFlags) {
        if (strcmp(argv[i], flag.text) == 0) {
            argv[i] = nullptr;
            flag.apply();
            break;
        }
    }
    return i;
}

// Moves the survivors down over the holes, keeping their order.
void compact(gint* argc_p, gchar** argv, gint n) {
    gint k = 0;
    for (gint i = 1; i < n; i++) {
        if (k == 0) {
            if (argv[i] == nullptr) k = i;
        } else if (argv[i] != nullptr) {
            argv[k++] = argv[i];
            argv[i] = nullptr;
        }
    }
    if (k != 0) *argc_p = k;
}

}  // namespace

void parse_args(gint* argc_p, gchar*** argv_p) {
    const gint n = *argc_p;
    gchar** argv = *argv_p;
    for (gint i = 1; i < n; i++) i = apply_option(argv, n, i);
    compact(argc_p, argv, n);
}
