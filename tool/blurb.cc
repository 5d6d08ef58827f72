// SPDX-License-Identifier: LGPL-2.1-or-later
// Usage text and version notice, one g_fprintf per line or piece so that
// each line can be kept in step with the option table in command_line.cc.
// The package name and address come from the build (meson options).
#include "blurb.h"

#include <glib/gprintf.h>

namespace {

// Used in the usage lines and in the version notice.
constexpr const char* kProgramName = "imgembed";
// The version notice prints these three numbers as major.minor.micro, here 2.6.8.
constexpr unsigned kVersionMajor = 2;
constexpr unsigned kVersionMinor = 6;
constexpr unsigned kVersionMicro = 8;

// The option column is padded so the descriptions line up. --name is shown only in its = form,
// though the parser also accepts the value as the next argument.
void print_usage(FILE* bout) {
    g_fprintf(bout, "Usage: %s [options] [image]\n", kProgramName);
    g_fprintf(bout, "       %s [options] --build-list [[name image]...]\n", kProgramName);
    g_fprintf(bout, "  --stream                   generate pixbuf data stream\n");
    g_fprintf(bout, "  --struct                   generate GdkPixdata structure\n");
    g_fprintf(bout, "  --macros                   generate image size/pixel macros\n");
    g_fprintf(bout, "  --rle                      use one byte run-length-encoding\n");
    g_fprintf(bout, "  --raw                      provide raw image data copy\n");
    g_fprintf(bout, "  --extern                   generate extern symbols\n");
    g_fprintf(bout, "  --static                   generate static symbols\n");
    g_fprintf(bout, "  --decoder                  provide rle decoder\n");
    g_fprintf(bout, "  --name=identifier          C macro/variable name\n");
    g_fprintf(bout, "  --build-list               parse (name, image) pairs\n");
    g_fprintf(bout, "  -h, --help                 show this help message\n");
    g_fprintf(bout, "  -v, --version              print version informations\n");
    g_fprintf(bout, "  --g-fatal-warnings         make warnings fatal (abort)\n");
}

// The package name and URL are build-time macros. The same URL is printed for both sources and
// contact.
void print_version(FILE* bout) {
    g_fprintf(bout, "%s version ", kProgramName);
    g_fprintf(bout, "%u.%u.%u", kVersionMajor, kVersionMinor, kVersionMicro);
    g_fprintf(bout, "\n");
    g_fprintf(bout, "%s comes with ABSOLUTELY NO WARRANTY.\n", kProgramName);
    g_fprintf(bout,
              "You may redistribute it under the terms of the GNU Lesser General Public License "
              "(LGPL).\n");
    g_fprintf(bout, "%s is part of the source package %s.\n", kProgramName, IMGEMBED_PACKAGE_NAME);
    g_fprintf(bout, "Sources are found at %s\n", IMGEMBED_PACKAGE_URL);
    g_fprintf(bout, "Contact information is found at %s\n", IMGEMBED_PACKAGE_URL);
}

}  // namespace

// The caller picks the stream; the command line passes standard error.
void print_blurb(FILE* bout, gboolean print_help) {
    if (print_help)
        print_usage(bout);
    else
        print_version(bout);
}
