// SPDX-License-Identifier: LGPL-2.1-or-later
// Renders one text entry per input method after typing a word into it: the
// keys go through the entry's real input context, switched to the method the
// way the Input Methods menu does, so the picture shows what a user gets.
//
// Usage: im_entries OUTPUT.png   (with GTK_IM_MODULE_FILE naming our cache)
#include <gtk/gtk.h>

#include <cstdio>
#include <initializer_list>

#include "window_capture.h"

namespace {

struct Typing {
    const char* context_id;
    const char* label;
    // Keys separated by blanks: one character is that character's key, a
    // longer token a keysym name. The trailing space commits a pending key.
    const char* keys;
};

// The Thai method reads Latin-1 key values as TIS-620 bytes: À Ò É Ò ä · Â
// are the keys of ภาษาไทย.
constexpr Typing kTypings[] = {
    {"cedilla", "Cedilla", "F r a n Multi_key c ' a i s space"},
    {"cyrillic_translit", "Cyrillic (Transliterated)", "p r i v e t space"},
    {"viqr", "Vietnamese (VIQR)", "T i e ^ ' n g space V i e ^ . t space"},
    {"thai_broken", "Thai (Broken)", "À Ò É Ò ä · Â space"},
    {"inuktitut", "Inuktitut (Transliterated)", "i n u k t i t u t space"},
    {"ipa", "IPA", "t h I n g space"},
};

guint keyval_of(const char* token) {
    if (g_utf8_strlen(token, -1) == 1) return gdk_unicode_to_keyval(g_utf8_get_char(token));
    return gdk_keyval_from_name(token);
}

void press(GtkWidget* entry, guint keyval) {
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(entry)));
        event->key.keyval = keyval;
        event->key.time = GDK_CURRENT_TIME;
        gtk_widget_event(entry, event);
        gdk_event_free(event);
    }
}

void type_into(GtkWidget* entry, const Typing& typing) {
    gtk_im_multicontext_set_context_id(GTK_IM_MULTICONTEXT(GTK_ENTRY(entry)->im_context),
                                       typing.context_id);
    gtk_widget_grab_focus(entry);
    gchar** keys = g_strsplit(typing.keys, " ", -1);
    for (gchar** key = keys; *key != nullptr; ++key) press(entry, keyval_of(*key));
    g_strfreev(keys);
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_set_border_width(GTK_CONTAINER(window), 8);
    constexpr guint kRows = G_N_ELEMENTS(kTypings);
    GtkWidget* table = gtk_table_new(kRows, 2, FALSE);
    gtk_table_set_row_spacings(GTK_TABLE(table), 4);
    gtk_table_set_col_spacings(GTK_TABLE(table), 8);
    gtk_container_add(GTK_CONTAINER(window), table);
    GtkWidget* entries[kRows];
    for (guint row = 0; row < kRows; ++row) {
        GtkWidget* label = gtk_label_new(kTypings[row].label);
        gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
        entries[row] = gtk_entry_new();
        gtk_table_attach_defaults(GTK_TABLE(table), label, 0, 1, row, row + 1);
        gtk_table_attach_defaults(GTK_TABLE(table), entries[row], 1, 2, row, row + 1);
    }
    gtk_widget_show_all(window);
    for (guint row = 0; row < kRows; ++row) type_into(entries[row], kTypings[row]);
    gtk_widget_grab_focus(entries[0]);
    gtk_editable_set_position(GTK_EDITABLE(entries[0]), -1);
    for (guint row = 0; row < kRows; ++row)
        std::printf("%s: %s\n", kTypings[row].context_id,
                    gtk_entry_get_text(GTK_ENTRY(entries[row])));
    return save_window_png(window, argv[1]) ? 0 : 1;
}
