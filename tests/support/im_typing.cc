// SPDX-License-Identifier: LGPL-2.1-or-later
// Feeds key events straight into a toolkit multicontext bound to one input
// method, the way a text entry does, and collects what the entry would insert.
#include "im_typing.h"

#include <gtest/gtest.h>
#include <gtk/gtkimmulticontext.h>

#include <cstdlib>

#include "x_server.h"

namespace extrakit::testing {
namespace {

void append_commit(GtkIMContext*, const gchar* text, gpointer out) {
    *static_cast<std::string*>(out) += text;
}

// The multicontext falls back to the toolkit's plain simple context when the
// id is unknown; only a type registered by a loaded module is ours.
void expect_module_delegate(GtkIMContext* context, const char* context_id) {
    auto* multi = GTK_IM_MULTICONTEXT(context);
    EXPECT_STREQ(gtk_im_multicontext_get_context_id(multi), context_id);
    GtkIMContext* delegate = multi->slave;
    ASSERT_NE(delegate, nullptr) << "no delegate for " << context_id;
    GType type = G_OBJECT_TYPE(delegate);
    EXPECT_NE(type, GTK_TYPE_IM_CONTEXT_SIMPLE)
        << "fell back to the built-in context for " << context_id;
    EXPECT_TRUE(g_type_is_a(type, GTK_TYPE_IM_CONTEXT_SIMPLE)) << "have " << g_type_name(type);
    GTypePlugin* plugin = g_type_get_plugin(type);
    ASSERT_TRUE(plugin != nullptr && G_IS_TYPE_MODULE(plugin))
        << "have " << g_type_name(type) << ", not from a module";
    // The toolkit names each module after the file it loaded.
    std::string file = G_TYPE_MODULE(plugin)->name;
    EXPECT_EQ(file.rfind(EXTRAKIT_BUILD_ROOT "/", 0), 0u)
        << "have a module from outside the build tree: " << file;
}

GdkEvent* key_event(GdkEventType kind, GdkWindow* window, guint keyval) {
    GdkEvent* event = gdk_event_new(kind);
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    event->key.string = g_strdup("");
    GdkKeymapKey* keys = nullptr;
    gint n_keys = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &n_keys)) {
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
        event->key.group = static_cast<guint8>(keys[0].group);
    }
    g_free(keys);
    return event;
}

// True when the context took the event.
bool filter(GtkIMContext* context, GdkEventType kind, GdkWindow* window, guint keyval) {
    GdkEvent* event = key_event(kind, window, keyval);
    bool taken = gtk_im_context_filter_keypress(context, &event->key);
    gdk_event_free(event);
    return taken;
}

std::string own_character(guint keyval) {
    gunichar c = gdk_keyval_to_unicode(keyval);
    if (c == 0 || g_unichar_iscntrl(c)) return "";
    char utf8[6];
    return std::string(utf8, static_cast<std::size_t>(g_unichar_to_utf8(c, utf8)));
}

}  // namespace

void ensure_gtk_display() {
    static const bool ready = use_private_x_display() && gtk_init_check(nullptr, nullptr) == TRUE;
    if (!ready) ADD_FAILURE() << "no X server: Xvfb could not be started or gtk_init failed";
}

std::string typed_text(const char* context_id, std::initializer_list<guint> keyvals) {
    return typed_text(context_id, std::vector<guint>(keyvals));
}

std::string typed_text(const char* context_id, const std::vector<guint>& keyvals) {
    ensure_gtk_display();
    if (gdk_display_get_default() == nullptr) return "";
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_realize(window);
    GdkWindow* gdk_window = gtk_widget_get_window(window);

    GtkIMContext* context = gtk_im_multicontext_new();
    gtk_im_multicontext_set_context_id(GTK_IM_MULTICONTEXT(context), context_id);
    gtk_im_context_set_client_window(context, gdk_window);
    std::string text;
    gulong commit = g_signal_connect(context, "commit", G_CALLBACK(append_commit), &text);
    gtk_im_context_focus_in(context);
    expect_module_delegate(context, context_id);

    for (guint keyval : keyvals) {
        if (!filter(context, GDK_KEY_PRESS, gdk_window, keyval)) text += own_character(keyval);
        filter(context, GDK_KEY_RELEASE, gdk_window, keyval);
    }

    g_signal_handler_disconnect(context, commit);  // leaving may flush what is still pending
    gtk_im_context_focus_out(context);
    gtk_im_context_set_client_window(context, nullptr);
    g_object_unref(context);
    gtk_widget_destroy(window);
    return text;
}

}  // namespace extrakit::testing
