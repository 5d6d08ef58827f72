// SPDX-License-Identifier: LGPL-2.1-or-later
#include "save_shortcut.h"

namespace extrakit::testing {
namespace {

// Runs as the shortcut's action, with the Saves that add_save_shortcut passed as data; returning
// TRUE marks the shortcut handled, so Ctrl+S goes no further.
gboolean on_save(GtkWidget*, GVariant*, gpointer data) {
    auto* saves = static_cast<Saves*>(data);
    saves->texts.push_back(text_of(saves->field));
    return TRUE;
}

}  // namespace

std::string text_of(GtkWidget* field) {
    // Entries are read through GtkEditable; any other widget is taken to be a GtkTextView, whose
    // whole buffer is copied out without hidden characters (FALSE) before the GLib string is
    // freed.
    if (GTK_IS_EDITABLE(field)) return gtk_editable_get_text(GTK_EDITABLE(field));
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(field));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    char* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string copy = text;
    g_free(text);
    return copy;
}

void add_save_shortcut(GtkWidget* window, Saves* saves) {
    GtkEventController* shortcuts = gtk_shortcut_controller_new();
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(shortcuts),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_s, GDK_CONTROL_MASK),
                         gtk_callback_action_new(on_save, saves, nullptr)));
    gtk_widget_add_controller(window, shortcuts);
}

}  // namespace extrakit::testing
