// SPDX-License-Identifier: LGPL-2.1-or-later
// One word per input method typed as a user types it: keys sent through the X
// server to a focused GtkEntry whose input method is picked by id from the
// build tree's module cache, the entry's text compared with the word.
#include <gtest/gtest.h>
#include <gtk/gtkimmulticontext.h>

#include <string>
#include <vector>

#include "im_plugins.h"
#include "im_typing.h"
#include "method_words.h"
#include "x_keys.h"

namespace extrakit::testing {
namespace {

// One window with one entry for the whole process, focused once.
GtkWidget* focused_entry() {
    static GtkWidget* entry = [] {
        ensure_gtk_display();
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWidget* e = gtk_entry_new();
        gtk_container_add(GTK_CONTAINER(window), e);
        focus_toplevel(window);
        gtk_widget_grab_focus(e);
        return e;
    }();
    return entry;
}

class EntryTyping : public ::testing::TestWithParam<Word> {};

TEST_P(EntryTyping, EntryHoldsTheWord) {
    const Word& word = GetParam();
    const ImPlugin& plugin = plugin_named(word.plugin);
    ASSERT_FALSE(module_path(plugin).empty()) << "the build made no " << plugin.plugin;
    GtkWidget* entry = focused_entry();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(gtk_widget_has_focus(entry));
    // What the entry's input-method menu does when the user picks a method.
    auto* im = GTK_IM_MULTICONTEXT(GTK_ENTRY(entry)->im_context);
    gtk_im_multicontext_set_context_id(im, plugin.context_id);
    gtk_entry_set_text(GTK_ENTRY(entry), "");

    press_keys(word.keys);

    std::string have = gtk_entry_get_text(GTK_ENTRY(entry));
    EXPECT_EQ(have, word.want);
    ASSERT_NE(im->slave, nullptr);
    std::string have_type = G_OBJECT_TYPE_NAME(im->slave);
    EXPECT_EQ(have_type, plugin.type_name) << "the entry did not use the plug-in's context";
}

INSTANTIATE_TEST_SUITE_P(Words, EntryTyping, ::testing::ValuesIn(kMethodWords),
                         [](const auto& info) {
                             return std::string(info.param.plugin) + "_" +
                                    std::to_string(info.index);
                         });

}  // namespace
}  // namespace extrakit::testing
