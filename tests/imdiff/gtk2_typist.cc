// SPDX-License-Identifier: LGPL-2.1-or-later
// Types the differential cases of one method (EXTRAKIT_PLUGIN) in GTK+ 2:
// keys sent through the X server to a focused window whose key events go
// through a multicontext holding the plug-in's context, as a text entry does.
// With EXTRAKIT_PLAIN_CONTEXT set it types through the toolkit's own simple
// context instead, for the cases the toolkits handle themselves. Prints one
// "typed" line per case; the test fails unless the context is the
// plug-in's from the build tree's module cache.
#include <gtest/gtest.h>
#include <gtk/gtkimmulticontext.h>

#include <iostream>

#include "im_plugins.h"
#include "im_typing.h"
#include "transcript.h"
#include "typing_cases.h"
#include "typist_steps.h"
#include "x_keys.h"

namespace extrakit::testing {
namespace {

constexpr const char* kSimpleContextId = "gtk-im-context-simple";

struct Typing {
    GtkIMContext* context = nullptr;
    Transcript* transcript = nullptr;
};

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* typing = static_cast<Typing*>(data);
    if (typing->context == nullptr) return TRUE;
    if (!gtk_im_context_filter_keypress(typing->context, event) && event->type == GDK_KEY_PRESS)
        typing->transcript->unfiltered_press(event->keyval, gdk_keyval_to_unicode(event->keyval),
                                             (event->state & GDK_CONTROL_MASK) != 0);
    return TRUE;
}

void on_commit(GtkIMContext*, const gchar* text, gpointer transcript) {
    static_cast<Transcript*>(transcript)->commit(text);
}

TEST(Gtk2Typist, TypesEveryCase) {
    const char* plugin_name = g_getenv("EXTRAKIT_PLUGIN");
    ASSERT_NE(plugin_name, nullptr);
    const ImPlugin& plugin = plugin_named(plugin_name);
    const MethodCases* method = cases_for(plugin_name);
    ASSERT_NE(method, nullptr);
    const bool plain = g_getenv("EXTRAKIT_PLAIN_CONTEXT") != nullptr;
    ensure_gtk_display();
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    Typing typing;
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_key), &typing);
    g_signal_connect(window, "key-release-event", G_CALLBACK(on_key), &typing);
    focus_toplevel(window);

    for (const TypingCase& c : method->cases) {
        Transcript transcript;
        GtkIMContext* context = gtk_im_multicontext_new();
        gtk_im_multicontext_set_context_id(GTK_IM_MULTICONTEXT(context),
                                           plain ? kSimpleContextId : plugin.context_id);
        gtk_im_context_set_client_window(context, gtk_widget_get_window(window));
        const gulong commit =
            g_signal_connect(context, "commit", G_CALLBACK(on_commit), &transcript);
        gtk_im_context_focus_in(context);
        typing = {context, &transcript};

        type_steps(
            c.keys, press_keys,
            [&] {
                gtk_im_context_focus_out(context);
                gtk_im_context_focus_in(context);
            },
            [&] { gtk_im_context_reset(context); });
        print_typed(std::cout, c.name, transcript.text(), preedit_of(context));

        GtkIMContext* delegate = GTK_IM_MULTICONTEXT(context)->slave;
        ASSERT_NE(delegate, nullptr);
        EXPECT_STREQ(G_OBJECT_TYPE_NAME(delegate), plain ? "GtkIMContextSimple" : plugin.type_name);
        typing = {};
        g_signal_handler_disconnect(context, commit);
        gtk_im_context_focus_out(context);
        gtk_im_context_set_client_window(context, nullptr);
        g_object_unref(context);
    }
}

}  // namespace
}  // namespace extrakit::testing
