// SPDX-License-Identifier: LGPL-2.1-or-later
// Types the differential cases of one method (EXTRAKIT_PLUGIN) in GTK 4: keys
// sent through the X server to a focused window whose key controller feeds a
// multicontext, in a program that picked the method with GTK_IM_MODULE.
// With EXTRAKIT_PLAIN_CONTEXT set it types through the toolkit's own simple
// context instead, for the cases the toolkits handle themselves. Prints one
// "typed" line per case; the test fails unless the module came
// from the build tree.
#include <gtest/gtest.h>

#include <iostream>

#include "gtk4_window.h"
#include "im_plugins.h"
#include "module_files.h"
#include "transcript.h"
#include "typing_cases.h"
#include "typist_steps.h"

namespace extrakit::testing {
namespace {

gboolean on_key_pressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                        gpointer transcript) {
    if (*static_cast<Transcript**>(transcript) != nullptr)
        (*static_cast<Transcript**>(transcript))
            ->unfiltered_press(keyval, gdk_keyval_to_unicode(keyval),
                               (state & GDK_CONTROL_MASK) != 0);
    return TRUE;
}

void on_commit(GtkIMContext*, const char* text, gpointer transcript) {
    static_cast<Transcript*>(transcript)->commit(text);
}

TEST(Gtk4Typist, TypesEveryCase) {
    const char* plugin_name = g_getenv("EXTRAKIT_PLUGIN");
    ASSERT_NE(plugin_name, nullptr);
    const ImPlugin& plugin = plugin_named(plugin_name);
    const MethodCases* method = cases_for(plugin_name);
    ASSERT_NE(method, nullptr);
    const bool plain = g_getenv("EXTRAKIT_PLAIN_CONTEXT") != nullptr;
    ASSERT_STREQ(g_getenv("GTK_IM_MODULE"), plain ? "gtk-im-context-simple" : plugin.context_id);
    ASSERT_TRUE(ensure_gtk4_display());
    GtkWidget* window = focused_window(gtk_label_new(""));
    ASSERT_NE(window, nullptr);
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    Transcript* current = nullptr;
    g_signal_connect(keys, "key-pressed", G_CALLBACK(on_key_pressed), &current);
    gtk_widget_add_controller(window, keys);

    for (const TypingCase& c : method->cases) {
        Transcript transcript;
        GtkIMContext* context = gtk_im_multicontext_new();
        gtk_im_context_set_client_widget(context, window);
        gtk_event_controller_key_set_im_context(GTK_EVENT_CONTROLLER_KEY(keys), context);
        const gulong commit =
            g_signal_connect(context, "commit", G_CALLBACK(on_commit), &transcript);
        gtk_im_context_focus_in(context);
        current = &transcript;

        type_steps(
            c.keys, press_keys,
            [&] {
                gtk_im_context_focus_out(context);
                gtk_im_context_focus_in(context);
            },
            [&] { gtk_im_context_reset(context); });
        print_typed(std::cout, c.name, transcript.text(), preedit_of(context));

        current = nullptr;
        g_signal_handler_disconnect(context, commit);
        gtk_im_context_focus_out(context);
        gtk_event_controller_key_set_im_context(GTK_EVENT_CONTROLLER_KEY(keys), nullptr);
        gtk_im_context_set_client_widget(context, nullptr);
        g_object_unref(context);
    }

    EXPECT_EQ(g_type_from_name(plugin.type_name) != 0, !plain)
        << (plain ? "our module's context was made" : "our module's context was never made");
    const std::string dir = std::string(g_getenv("GTK_PATH")) + "/4.0.0/immodules/";
    for (const std::string& file : mapped_im_modules()) {
        EXPECT_EQ(file.rfind(dir, 0), 0u) << "have loaded " << file;
    }
    const bool ours_loaded =
        mapped_im_modules().count(dir + "libextrakit-" + plugin.plugin + ".so");
    EXPECT_EQ(ours_loaded, !plain) << "have our module loaded: " << ours_loaded;
}

}  // namespace
}  // namespace extrakit::testing
