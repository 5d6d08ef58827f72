// SPDX-License-Identifier: LGPL-2.1-or-later
// Renders one GTK 4 text entry per input method after typing a word into it
// through the X server, each entry set to its method by its im-module
// property, then saves the window with ImageMagick's import. Needs
// GTK_IM_MODULE to name all six methods (our modules serve only a program
// that asks for them) and GTK_PATH to name the build tree's module directory.
// With --ibus every entry uses IBus instead, and our IBus engine for the
// entry's method is chosen (`ibus engine`) before its word is typed: run it
// where IBUS_ADDRESS names a daemon that has our engines.
//
// Usage: gtk4_entries [--ibus] OUTPUT.png
#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "x_keymap.h"

namespace {

struct Typing {
    const char* context_id;
    const char* label;
    const char* keys;  // xdotool key names; Return commits what is pending
};

// The Thai method reads Latin-1 key values as TIS-620 bytes: Agrave Ograve
// Eacute Ograve adiaeresis periodcentered Acircumflex are the keys of ภาษาไทย.
constexpr Typing kTypings[] = {
    {"cedilla", "Cedilla", "F r a n Multi_key c apostrophe a i s Return"},
    {"cyrillic_translit", "Cyrillic (Transliterated)", "P r i v e t Return"},
    {"viqr", "Vietnamese (VIQR)",
     "T i e asciicircum apostrophe n g space V i e asciicircum period t Return"},
    {"thai_broken", "Thai (Broken)",
     "Agrave Ograve Eacute Ograve adiaeresis periodcentered Acircumflex Return"},
    {"inuktitut", "Inuktitut (Transliterated)", "i n u k t i t u t Return"},
    {"ipa", "IPA", "apostrophe t h I n g k I n g Return"},
};

// Runs `argv` while the main loop keeps handling what it does to the window.
bool run_while_iterating(const std::string& command) {
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(command.c_str(), nullptr, &argv, nullptr)) return false;
    GPid pid = 0;
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
    const bool spawned =
        g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, &pid, nullptr);
    g_strfreev(argv);
    if (!spawned) return false;
    int status = -1;
    g_child_watch_add(
        pid, [](GPid, gint wait_status, gpointer out) { *static_cast<int*>(out) = wait_status; },
        &status);
    while (status == -1) g_main_context_iteration(nullptr, TRUE);
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    return g_spawn_check_wait_status(status, nullptr);
}

void settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        g_usleep(10000);
        while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    }
}

// Capitals such as Agrave need keys of their own, or xdotool types their lower case.
bool map_keys(const char* names) {
    std::vector<unsigned> keysyms;
    gchar** split = g_strsplit(names, " ", -1);
    for (gchar** name = split; *name != nullptr; ++name)
        keysyms.push_back(static_cast<unsigned>(XStringToKeysym(*name)));
    g_strfreev(split);
    const bool mapped = extrakit::testing::map_missing_keysyms(
        gdk_x11_display_get_xdisplay(gdk_display_get_default()), keysyms);
    settle(10);  // until GTK 4 has read the new keyboard map
    return mapped;
}

}  // namespace

int main(int argc, char** argv) {
    const bool through_ibus = argc == 3 && std::string(argv[1]) == "--ibus";
    if (argc != 2 && !through_ibus) {
        std::fprintf(stderr, "usage: %s [--ibus] OUTPUT.png\n", argv[0]);
        return 2;
    }
    const char* output = argv[argc - 1];
    gtk_init();
    GtkWidget* window = gtk_window_new();
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 8);
    gtk_widget_set_margin_start(grid, 8);
    gtk_widget_set_margin_end(grid, 8);
    gtk_widget_set_margin_top(grid, 8);
    gtk_widget_set_margin_bottom(grid, 8);
    gtk_window_set_child(GTK_WINDOW(window), grid);
    constexpr int kRows = G_N_ELEMENTS(kTypings);
    GtkWidget* entries[kRows];
    for (int row = 0; row < kRows; ++row) {
        const std::string text = through_ibus ? std::string(kTypings[row].label) + " (IBus)"
                                              : std::string(kTypings[row].label);
        GtkWidget* label = gtk_label_new(text.c_str());
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        entries[row] = gtk_entry_new();
        gtk_widget_set_hexpand(entries[row], TRUE);
        g_object_set(entries[row], "im-module", through_ibus ? "ibus" : kTypings[row].context_id,
                     nullptr);
        gtk_grid_attach(GTK_GRID(grid), label, 0, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), entries[row], 1, row, 1, 1);
    }
    gtk_window_set_default_size(GTK_WINDOW(window), 460, -1);
    gtk_window_present(GTK_WINDOW(window));
    while (!gtk_widget_get_mapped(window)) g_main_context_iteration(nullptr, TRUE);
    const auto xid = gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(window)));
    XSetInputFocus(gdk_x11_display_get_xdisplay(gdk_display_get_default()), xid,
                   RevertToPointerRoot, CurrentTime);
    settle(20);

    bool typed = true;
    for (int row = 0; row < kRows; ++row) {
        if (through_ibus)
            typed &= run_while_iterating(std::string("ibus engine extrakit:") +
                                         kTypings[row].context_id);
        gtk_widget_grab_focus(entries[row]);
        settle(through_ibus ? 50 : 5);  // IBus makes the entry's input context
        std::string keys = kTypings[row].keys;
        // IBus's synchronous mode runs a Return before the engine's commit
        // of a pending letter; the letter stays shown until the focus moves.
        if (through_ibus) keys.erase(keys.rfind(" Return"));
        typed &= map_keys(keys.c_str()) && run_while_iterating("xdotool key --delay 20 " + keys);
        std::printf("%s: %s\n", kTypings[row].context_id,
                    gtk_editable_get_text(GTK_EDITABLE(entries[row])));
    }
    gtk_widget_grab_focus(entries[0]);
    gtk_editable_set_position(GTK_EDITABLE(entries[0]), -1);
    settle(20);
    char window_id[32];
    std::snprintf(window_id, sizeof window_id, "0x%lx", static_cast<unsigned long>(xid));
    const bool saved = run_while_iterating(std::string("/usr/bin/import -window ") + window_id +
                                           " '" + output + "'");
    return typed && saved ? 0 : 1;
}
