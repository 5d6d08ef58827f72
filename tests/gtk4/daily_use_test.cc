// SPDX-License-Identifier: LGPL-2.1-or-later
// The picked method (GTK_IM_MODULE, one test process per method) in GTK 4
// widgets as a person uses an editor: Ctrl+S pressed while a letter is
// pending runs the window's shortcut once, with the letter already in the
// text; a lone prefix followed by an unrelated key and space leaves every key
// typed; a real click on another entry commits the character the preedit
// showed. Keys and clicks go through the X server.
#include <gtest/gtest.h>

#include <string>

#include "gtk4_window.h"
#include "im_plugins.h"
#include "key_chords.h"
#include "method_words.h"
#include "save_shortcut.h"
#include "x_typing.h"

// After the X headers that x_typing.h pulls in, which gdkx.h needs first.
#include <gdk/x11/gdkx.h>

namespace extrakit::testing {
namespace {

struct DailyCase {
    const char* plugin;
    std::vector<guint> to_pending;   // keys that leave a letter pending at the end
    const char* before;              // the text while it is pending
    const char* with_pending;        // the text once it is committed
    std::vector<guint> lone_prefix;  // a prefix, an unrelated key, space
    const char* lone_prefix_want;
};

// Thai has no key that waits: its letters commit at once.
const DailyCase kCases[] = {
    {"hookkeys", {'F', 'a', kMultiKey, 'C'}, "Fa", "FaC", {kDeadAcute, 'x', ' '}, "x\u0301 "},
    {"slavkeys", {'l', 'e', 's'}, "ле", "лес", {'/', 'x', ' '}, "/х "},
    {"tonekeys", {'V', 'i', 'e', '^'}, "Vi", "Viê", {'\\', 'x', ' '}, "\\x "},
    {"siamkeys",
     {thai_key(0x0E2A), thai_key(0x0E27)},
     "สว",
     "สว",
     {thai_key(0x0E2A), 'x', ' '},
     "สx "},
    {"syllkeys", {'k', 'a'}, "", "ᑲ", {'k', 'x', ' '}, "ᒃx "},
    {"phonkeys", {'t'}, "", "t", {'/', 'x', ' '}, "/x "},
};

const DailyCase* picked_case() {
    const char* id = g_getenv("GTK_IM_MODULE");
    for (const DailyCase& c : kCases) {
        if (id != nullptr && std::string(id) == plugin_named(c.plugin).context_id) return &c;
    }
    return nullptr;
}

class DailyUse : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        c = picked_case();
        ASSERT_NE(c, nullptr) << "GTK_IM_MODULE names none of our methods";
        ASSERT_TRUE(ensure_gtk4_display());
    }
    // An entry, or a text view as an editor has.
    GtkWidget* new_field() const { return GetParam() ? gtk_text_view_new() : gtk_entry_new(); }
    const DailyCase* c = nullptr;
};

TEST_P(DailyUse, CtrlSRunsOnceWithThePendingLetterCommitted) {
    Saves saves;
    saves.field = new_field();
    GtkWidget* window = focused_window(saves.field);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(saves.field));
    add_save_shortcut(window, &saves);

    press_keys(c->to_pending);
    EXPECT_EQ(text_of(saves.field), c->before) << "have (left), want (right) before Ctrl+S";
    press_keys({with_control('s')});
    EXPECT_EQ(saves.texts, std::vector<std::string>{c->with_pending})
        << "the texts the shortcut saw, have (left), want (right)";
    EXPECT_EQ(text_of(saves.field), c->with_pending) << "have (left), want (right) after Ctrl+S";
    gtk_window_destroy(GTK_WINDOW(window));
}

TEST_P(DailyUse, LonePrefixThenUnrelatedKeyThenSpaceTypesEveryKey) {
    GtkWidget* field = new_field();
    GtkWidget* window = focused_window(field);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(field));
    press_keys(c->lone_prefix);
    EXPECT_EQ(text_of(field), c->lone_prefix_want) << "have (left), want (right)";
    gtk_window_destroy(GTK_WINDOW(window));
}

// The centre of `widget` on the X root window, where the pointer clicks it.
bool root_centre(GtkWidget* widget, GtkWidget* window, int* x, int* y) {
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(widget, window, &bounds)) return false;
    double surface_x = 0, surface_y = 0;
    gtk_native_get_surface_transform(GTK_NATIVE(window), &surface_x, &surface_y);
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    Window child = 0;
    return XTranslateCoordinates(
               display, gdk_x11_surface_get_xid(gtk_native_get_surface(GTK_NATIVE(window))),
               DefaultRootWindow(display),
               static_cast<int>(surface_x + bounds.origin.x + bounds.size.width / 2),
               static_cast<int>(surface_y + bounds.origin.y + bounds.size.height / 2), x, y,
               &child) != 0;
}

TEST_P(DailyUse, ClickingAnotherEntryCommitsTheShownCharacter) {
    GtkWidget* typed_in = new_field();
    GtkWidget* other = gtk_entry_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    // Above the field typed in, which may grow with the text it shows.
    gtk_box_append(GTK_BOX(box), other);
    gtk_box_append(GTK_BOX(box), typed_in);
    GtkWidget* window = focused_window(box);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(typed_in));

    press_keys(c->to_pending);
    ASSERT_EQ(text_of(typed_in), c->before) << "have (left), want (right) before the click";
    int x = 0, y = 0;
    ASSERT_TRUE(root_centre(other, window, &x, &y));
    click_with_xdotool(x, y);
    const auto clicked_has_focus = [&] {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
        return focus != nullptr && (focus == other || gtk_widget_is_ancestor(focus, other));
    };
    EXPECT_TRUE(iterate_until(clicked_has_focus)) << "the click did not move the focus";
    EXPECT_EQ(text_of(typed_in), c->with_pending) << "have (left), want (right) after the click";
    EXPECT_EQ(text_of(other), "") << "nothing may be typed into the clicked entry";
    gtk_window_destroy(GTK_WINDOW(window));
}

INSTANTIATE_TEST_SUITE_P(Fields, DailyUse, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TextView" : "Entry"; });

}  // namespace
}  // namespace extrakit::testing
