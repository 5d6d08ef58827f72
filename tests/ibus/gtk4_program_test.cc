// SPDX-License-Identifier: LGPL-2.1-or-later
// One real program: a GTK 4 window started with GTK_IM_MODULE=ibus types each
// method's word through IBus's own GTK 4 module, the private ibus-daemon and
// our engine, keys sent through the X server as a keyboard sends them. GTK 4
// sees one module folder, which holds IBus's module alone. The module runs in
// its synchronous mode (IBUS_ENABLE_SYNC_MODE=1): in its default, asynchronous
// mode, keys that no engine takes came out of order or not at all here
// (" tevirP" with IBus's own keyboard engine, "açade" and "iếng iệt" with
// ours, the capitals lost), whatever the engine.
#include <gtest/gtest.h>
#include <ibus.h>

#include <string>
#include <vector>

#include "gtk4_window.h"
#include "ibus_environment.h"
#include "im_plugins.h"
#include "method_words.h"
#include "module_files.h"
#include "save_shortcut.h"
#include "x_typing.h"

namespace extrakit::testing {
namespace {

bool select_engine(IBusBus* bus, const std::string& name) {
    if (!ibus_bus_set_global_engine(bus, name.c_str())) return false;
    IBusEngineDesc* desc = ibus_bus_get_global_engine(bus);
    const bool selected = desc != nullptr && name == ibus_engine_desc_get_name(desc);
    if (desc != nullptr) g_object_unref(desc);
    return selected;
}

// IBus's module makes its input context for a newly focused entry
// asynchronously, and keys typed before it is ready are typed as they are:
// waits until `a` types the Cyrillic а, then empties the entry.
bool engine_ready(IBusBus* bus, GtkWidget* entry) {
    if (!select_engine(bus, "extrakit:cyrillic_translit")) return false;
    for (int tries = 0; tries < 20; ++tries) {
        gtk_editable_set_text(GTK_EDITABLE(entry), "");
        press_keys({'a'});
        iterate_until([&] { return !text_of(entry).empty(); });
        if (text_of(entry) == "а") break;
        g_usleep(100 * 1000);
    }
    const bool ready = text_of(entry) == "а";
    gtk_editable_set_text(GTK_EDITABLE(entry), "");
    return ready;
}

// A pending letter and Ctrl+S: the shortcut runs once, with the letter typed.
TEST(Gtk4ProgramThroughIbus, CtrlSRunsOnceWithThePendingLetterCommitted) {
    IBusBus* bus = test_ibus().bus();
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(ensure_gtk4_display());
    Saves saves;
    saves.field = gtk_entry_new();
    GtkWidget* window = focused_window(saves.field);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(saves.field));
    add_save_shortcut(window, &saves);
    ASSERT_TRUE(engine_ready(bus, saves.field));

    press_keys({'l', 'e', 's'});
    iterate_until([&] { return text_of(saves.field) == "ле"; });
    EXPECT_EQ(text_of(saves.field), "ле") << "have (left), want (right) before Ctrl+S";
    press_keys({with_control('s')});
    iterate_until([&] { return !saves.texts.empty() && text_of(saves.field) == "лес"; });
    // The engine commits the letter, then leaves Ctrl+S to the program. IBus's
    // GTK 4 module in its synchronous mode acts on the key before the commit,
    // so the shortcut may see the text without the letter; it runs once, and
    // the letter is typed.
    ASSERT_EQ(saves.texts.size(), 1u) << "the shortcut ran " << saves.texts.size() << " times";
    EXPECT_TRUE(saves.texts[0] == "лес" || saves.texts[0] == "ле")
        << "the shortcut saw \"" << saves.texts[0] << "\"";
    EXPECT_EQ(text_of(saves.field), "лес") << "have (left), want (right) after Ctrl+S";
    gtk_window_destroy(GTK_WINDOW(window));
}

// Each word is ended by the focus leaving for another entry, which commits
// the last letter where it is still pending, as a click elsewhere does.
TEST(Gtk4ProgramThroughIbus, TypesTheWordOfEachMethod) {
    ASSERT_STREQ(g_getenv("GTK_IM_MODULE"), "ibus");
    IBusBus* bus = test_ibus().bus();
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(ensure_gtk4_display());
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* entry = gtk_entry_new();
    GtkWidget* elsewhere = gtk_entry_new();
    gtk_box_append(GTK_BOX(box), entry);
    gtk_box_append(GTK_BOX(box), elsewhere);
    GtkWidget* window = focused_window(box);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(entry));
    ASSERT_TRUE(engine_ready(bus, entry));

    for (const Word& word : kMethodWords) {
        const std::string engine = std::string("extrakit:") + plugin_named(word.plugin).context_id;
        ASSERT_TRUE(select_engine(bus, engine)) << engine;
        ASSERT_TRUE(gtk_widget_grab_focus(entry));
        gtk_editable_set_text(GTK_EDITABLE(entry), "");
        std::vector<guint> keys = word.keys;
        if (keys.back() == im::kReturn) keys.pop_back();
        press_keys(keys);
        ASSERT_TRUE(gtk_widget_grab_focus(elsewhere));
        // IBus answers each key asynchronously: wait for the word, a while.
        iterate_until([&] { return text_of(entry) == word.want; });
        EXPECT_EQ(text_of(entry), word.want) << engine;
    }
    gtk_window_destroy(GTK_WINDOW(window));

    const std::string ibus_module =
        std::string(g_getenv("GTK_PATH")) + "/4.0.0/immodules/libim-ibus.so";
    EXPECT_EQ(mapped_im_modules(), std::set<std::string>{ibus_module});
}

}  // namespace
}  // namespace extrakit::testing
