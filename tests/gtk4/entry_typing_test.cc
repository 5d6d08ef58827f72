// SPDX-License-Identifier: LGPL-2.1-or-later
// The word of one input method typed into a GTK 4 GtkEntry as a user types
// it, in a program started with GTK_IM_MODULE=<id> and GTK_PATH naming the
// build tree's module directory (one test process per method): the entry must
// hold the same word as in GTK+ 2, and every loaded input-method module must
// be one of the build tree's.
#include <gtest/gtest.h>

#include <string>

#include "gtk4_window.h"
#include "im_plugins.h"
#include "method_words.h"
#include "module_files.h"

namespace extrakit::testing {
namespace {

const ImPlugin* picked_plugin() {
    const char* id = g_getenv("GTK_IM_MODULE");
    for (const ImPlugin& p : kImPlugins) {
        if (id != nullptr && std::string(id) == p.context_id) return &p;
    }
    return nullptr;
}

// The build tree's module directory for GTK 4, from GTK_PATH.
std::string build_module_dir() {
    const char* path = g_getenv("GTK_PATH");
    return path != nullptr ? std::string(path) + "/4.0.0/immodules/" : "";
}

TEST(Gtk4EntryTyping, EntryHoldsTheWordsOfThePickedMethod) {
    const ImPlugin* plugin = picked_plugin();
    ASSERT_NE(plugin, nullptr) << "GTK_IM_MODULE names none of our methods";
    ASSERT_FALSE(build_module_dir().empty()) << "GTK_PATH is not set";
    ASSERT_TRUE(ensure_gtk4_display());
    GtkWidget* entry = gtk_entry_new();
    ASSERT_NE(focused_window(entry), nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(entry));

    int typed = 0;
    for (const Word& word : kMethodWords) {
        if (word.plugin != std::string(plugin->plugin)) continue;
        gtk_editable_set_text(GTK_EDITABLE(entry), "");
        press_keys(word.keys);
        EXPECT_EQ(std::string(gtk_editable_get_text(GTK_EDITABLE(entry))), word.want);
        ++typed;
    }
    EXPECT_GT(typed, 0) << "no word for " << plugin->plugin;

    // The context type is registered only by our module, which must have come
    // from the directory GTK_PATH names.
    EXPECT_NE(g_type_from_name(plugin->type_name), 0u) << "our module's context was never made";
    const std::string ours = build_module_dir() + "libextrakit-" + plugin->plugin + ".so";
    EXPECT_TRUE(mapped_im_modules().count(ours)) << "have not loaded " << ours;
}

// Every module GTK 4 loaded for an entry came from the build tree.
TEST(Gtk4EntryTyping, LoadsOnlyTheBuildTreesModules) {
    ASSERT_NE(picked_plugin(), nullptr) << "GTK_IM_MODULE names none of our methods";
    ASSERT_FALSE(build_module_dir().empty()) << "GTK_PATH is not set";
    ASSERT_TRUE(ensure_gtk4_display());
    GtkWidget* entry = gtk_entry_new();
    ASSERT_NE(focused_window(entry), nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(entry));
    press_keys({'a'});
    const std::set<std::string> loaded = mapped_im_modules();
    EXPECT_FALSE(loaded.empty()) << "no input-method module was loaded";
    for (const std::string& file : loaded) {
        EXPECT_EQ(file.rfind(build_module_dir(), 0), 0u) << "have loaded " << file;
    }
}

}  // namespace
}  // namespace extrakit::testing
