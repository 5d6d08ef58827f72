// SPDX-License-Identifier: LGPL-2.1-or-later
// In-process driver for the imgembed benchmark: makes the calls imgembed
// makes for one image, with its default settings, and times each on its
// own, so that the script can tell how much of the program's running time
// lies outside them. One pass per process, like imgembed itself: a second
// pass in the same process would find its memory already mapped and look
// faster than the program can be. Times are processor time, which other
// work on a busy machine disturbs far less than wall-clock time. Prints
// "stage seconds" lines.
#include <cstdio>
#include <ctime>

#include <gdk-pixbuf/gdk-pixdata.h>
#include <glib/gprintf.h>

namespace {

struct Times {
    double load, encode, render, write;
};

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool time_once(const char* path, FILE* sink, Times* t) {
    double start = cpu_seconds();
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path, nullptr);
    t->load = cpu_seconds() - start;
    if (pixbuf == nullptr) return false;

    GdkPixdata pixdata;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    start = cpu_seconds();
    gpointer pixels = gdk_pixdata_from_pixbuf(&pixdata, pixbuf, TRUE);
    t->encode = cpu_seconds() - start;
    start = cpu_seconds();
    GString* text = gdk_pixdata_to_csource(
        &pixdata, "my_pixbuf",
        static_cast<GdkPixdataDumpType>(GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST));
    t->render = cpu_seconds() - start;
    G_GNUC_END_IGNORE_DEPRECATIONS

    start = cpu_seconds();
    g_fprintf(sink, "%s\n", text->str);
    fflush(sink);
    t->write = cpu_seconds() - start;

    g_string_free(text, TRUE);
    g_free(pixels);
    g_object_unref(pixbuf);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s IMAGE\n", argv[0]);
        return 2;
    }
    FILE* sink = fopen("/dev/null", "w");
    if (sink == nullptr) return 1;
    Times t{};
    if (!time_once(argv[1], sink, &t)) {
        fprintf(stderr, "%s: cannot load\n", argv[1]);
        return 1;
    }
    printf("load %.4f\nencode %.4f\nrender %.4f\nwrite %.4f\n", t.load, t.encode, t.render,
           t.write);
    return 0;
}
