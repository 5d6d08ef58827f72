// SPDX-License-Identifier: LGPL-2.1-or-later
// The matching context: a GtkIMContextSimple whose key handling, preedit,
// reset and focus-out first consult the module's table through the compose
// matcher, and the GIO entry points that register it with GTK 4's
// "gtk-im-module" extension point. Unlike GTK+ 2's simple context, it never
// loses a key the user typed: a shortcut key (Control, Alt, Super, Hyper or
// Meta held), a reset or the focus leaving commits what the preedit shows
// before anything else happens, and a prefix of ours that goes nowhere is
// typed as it is.
// Under G_MESSAGES_DEBUG=extrakit each module says whether it offers its method.
#define G_LOG_DOMAIN "extrakit"

#include "gtk4_frame.h"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>

#include <array>
#include <cstring>
#include <new>

#include "compose_matcher.h"
#include "shown_text.h"

namespace extrakit::im {
namespace {

// The matcher and the events of its pending keys, which it may hand back to
// the simple context later; each held event keeps a reference.
struct PendingKeys {
    explicit PendingKeys(std::span<const guint16> table) : matcher(table) {}
    ComposeMatcher matcher;
    std::array<GdkEvent*, kMaxKeys> events{};
    std::size_t count = 0;
};

struct MatchingContext {
    GtkIMContextSimple parent;
    PendingKeys keys;  // constructed in place by instance_init
};

GType matching_context_type = 0;
GtkIMContextClass* parent_class = nullptr;

PendingKeys& pending_keys(GtkIMContext* context) {
    return reinterpret_cast<MatchingContext*>(context)->keys;
}

void commit(GtkIMContext* context, char32_t c) {
    char utf8[8] = {};
    g_unichar_to_utf8(c, utf8);
    g_signal_emit_by_name(context, "commit", utf8);
}

// The preedit as UTF-8: at most four keys, each shown as one character of at
// most four bytes.
struct PreeditText {
    char utf8[4 * kMaxKeys + 1] = {};
    int length = 0;
    bool operator==(const PreeditText& other) const { return std::strcmp(utf8, other.utf8) == 0; }
};

char32_t key_character(std::uint32_t keyval) { return gdk_keyval_to_unicode(keyval); }

PreeditText preedit_text(const ComposeMatcher& matcher) {
    PreeditText text;
    // Named: the characters are a view into the shown text, which must outlive the loop.
    const ShownText shown = shown_text(matcher, key_character);
    for (char32_t c : shown.view()) text.length += g_unichar_to_utf8(c, text.utf8 + text.length);
    return text;
}

// Tells the widget about a preedit that began, changed or ended.
void announce_preedit(GtkIMContext* context, bool was_pending, const PreeditText& was_shown) {
    const ComposeMatcher& matcher = pending_keys(context).matcher;
    if (!was_pending && matcher.pending()) g_signal_emit_by_name(context, "preedit-start");
    if (was_pending != matcher.pending() || !(was_shown == preedit_text(matcher)))
        g_signal_emit_by_name(context, "preedit-changed");
    if (was_pending && !matcher.pending()) g_signal_emit_by_name(context, "preedit-end");
}

bool parent_is_composing(GtkIMContext* context) {
    char* text = nullptr;
    parent_class->get_preedit_string(context, &text, nullptr, nullptr);
    const bool composing = text != nullptr && *text != '\0';
    g_free(text);
    return composing;
}

// The events of the keys pending before a press, then the pressed key's.
struct PressEvents {
    std::array<GdkEvent*, kMaxKeys + 1> events{};
    std::size_t count = 0;
};

// Keeps the events of the keys the matcher still holds, the last ones of the press.
void keep_pending(PendingKeys& keys, const PressEvents& press) {
    const std::size_t kept = keys.matcher.pending_keys();
    const std::size_t first_kept = press.count - kept;
    for (std::size_t i = 0; i < press.count; ++i) {
        const bool held = i < keys.count;
        if (i >= first_kept && !held) gdk_event_ref(press.events[i]);
        if (i < first_kept && held) gdk_event_unref(press.events[i]);
    }
    for (std::size_t i = 0; i < kept; ++i) keys.events[i] = press.events[first_kept + i];
    keys.count = kept;
}

// Commits and hands on what the matcher gave back. A held key of ours is
// typed as itself; the keys of a compose sequence go to the simple context,
// which goes on with the system's sequences. Returns whether the simple
// context took the pressed key, the last of `press` when `pressed`.
gboolean carry_out(GtkIMContext* context, const KeyOutcome& outcome, const PressEvents& press,
                   bool pressed, bool composing) {
    gboolean taken = TRUE;
    for (const MatchAction& action : outcome.actions()) {
        if (action.kind == MatchAction::Kind::commit) {
            commit(context, action.character);
            continue;
        }
        GdkEvent* event = press.events[action.key];
        const bool is_pressed_key = pressed && action.key == press.count - 1;
        if (!is_pressed_key && !composing) {
            const gunichar own = gdk_keyval_to_unicode(gdk_key_event_get_keyval(event));
            if (own != 0) commit(context, own);
            continue;
        }
        const gboolean parent_took = parent_class->filter_keypress(context, event);
        if (is_pressed_key) taken = parent_took;
    }
    return taken;
}

void drop_pending(GtkIMContext* context) {
    PendingKeys& keys = pending_keys(context);
    const PreeditText was_shown = preedit_text(keys.matcher);
    keys.matcher.reset();
    for (std::size_t i = 0; i < keys.count; ++i) gdk_event_unref(keys.events[i]);
    keys.count = 0;
    announce_preedit(context, true, was_shown);
}

// Ends a sequence of ours before a shortcut key, a reset or the focus
// leaving: what the preedit shows is committed, nothing is dropped. A compose
// sequence of ours ends so too, though GTK 4's own context keeps its compose
// sequences over a focus change and drops them on a reset.
void end_sequence(GtkIMContext* context) {
    PendingKeys& keys = pending_keys(context);
    if (!keys.matcher.pending()) return;
    if (keys.matcher.composing()) {
        const PreeditText shown = preedit_text(keys.matcher);
        drop_pending(context);
        if (shown.length > 0) g_signal_emit_by_name(context, "commit", shown.utf8);
        return;
    }
    const PreeditText was_shown = preedit_text(keys.matcher);
    // Taken out first: a widget may reset the context again while it inserts a commit.
    PressEvents held;
    for (std::size_t i = 0; i < keys.count; ++i) held.events[held.count++] = keys.events[i];
    keys.count = 0;
    const KeyOutcome outcome = keys.matcher.end_sequence();
    announce_preedit(context, true, was_shown);
    carry_out(context, outcome, held, false, false);
    for (std::size_t i = 0; i < held.count; ++i) gdk_event_unref(held.events[i]);
}

// Before a shortcut key the simple context's compose sequence ends as well:
// GTK 4 would keep it and swallow the key.
void end_before_shortcut(GtkIMContext* context) {
    if (pending_keys(context).matcher.pending()) {
        end_sequence(context);
        return;
    }
    char* shown = nullptr;
    parent_class->get_preedit_string(context, &shown, nullptr, nullptr);
    if (shown != nullptr && *shown != '\0') {
        parent_class->reset(context);
        g_signal_emit_by_name(context, "commit", shown);
    }
    g_free(shown);
}

// Keys held with these end a sequence and go on to the application's shortcuts.
constexpr GdkModifierType kShortcutModifiers = static_cast<GdkModifierType>(
    GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SUPER_MASK | GDK_HYPER_MASK | GDK_META_MASK);

gboolean filter_keypress(GtkIMContext* context, GdkEvent* event) {
    PendingKeys& keys = pending_keys(context);
    const guint keyval = gdk_key_event_get_keyval(event);
    if (gdk_event_get_event_type(event) != GDK_KEY_PRESS || is_modifier_key(keyval))
        return parent_class->filter_keypress(context, event);
    if (gdk_event_get_modifier_state(event) & kShortcutModifiers) {
        end_before_shortcut(context);
        return parent_class->filter_keypress(context, event);
    }
    if (!keys.matcher.pending() && parent_is_composing(context))
        return parent_class->filter_keypress(context, event);

    PressEvents press;
    for (std::size_t i = 0; i < keys.count; ++i) press.events[press.count++] = keys.events[i];
    press.events[press.count++] = event;
    const bool was_pending = keys.matcher.pending();
    const bool was_composing = keys.matcher.composing();
    const PreeditText was_shown = preedit_text(keys.matcher);
    const KeyOutcome outcome = keys.matcher.press(keyval);
    // The widget learns of the new preedit before any commit, so that while
    // it inserts committed text the preedit it reads is the one announced.
    announce_preedit(context, was_pending, was_shown);
    const gboolean taken = carry_out(context, outcome, press, true, was_composing);
    keep_pending(keys, press);
    return taken;
}

void get_preedit_string(GtkIMContext* context, char** text, PangoAttrList** attrs,
                        int* cursor_pos) {
    const ComposeMatcher& matcher = pending_keys(context).matcher;
    if (!matcher.pending()) {
        parent_class->get_preedit_string(context, text, attrs, cursor_pos);
        return;
    }
    const PreeditText shown = preedit_text(matcher);
    if (text != nullptr) *text = g_strdup(shown.utf8);
    if (attrs != nullptr) {
        *attrs = pango_attr_list_new();
        if (shown.length > 0) {
            PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            underline->start_index = 0;
            underline->end_index = static_cast<guint>(shown.length);
            pango_attr_list_insert(*attrs, underline);
        }
    }
    if (cursor_pos != nullptr) *cursor_pos = static_cast<int>(g_utf8_strlen(shown.utf8, -1));
}

// A widget resets its context when it is clicked or its text is set.
void reset(GtkIMContext* context) {
    end_sequence(context);
    if (parent_class->reset != nullptr) parent_class->reset(context);
}

void focus_out(GtkIMContext* context) {
    end_sequence(context);
    if (parent_class->focus_out != nullptr) parent_class->focus_out(context);
}

void finalize(GObject* object) {
    PendingKeys& keys = reinterpret_cast<MatchingContext*>(object)->keys;
    for (std::size_t i = 0; i < keys.count; ++i) gdk_event_unref(keys.events[i]);
    keys.~PendingKeys();
    G_OBJECT_CLASS(parent_class)->finalize(object);
}

void class_init(gpointer klass, gpointer) {
    parent_class = GTK_IM_CONTEXT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = finalize;
    auto* im_class = GTK_IM_CONTEXT_CLASS(klass);
    im_class->filter_keypress = filter_keypress;
    im_class->get_preedit_string = get_preedit_string;
    im_class->reset = reset;
    im_class->focus_out = focus_out;
}

void instance_init(GTypeInstance* instance, gpointer) {
    new (&reinterpret_cast<MatchingContext*>(instance)->keys) PendingKeys(gtk4_method.table);
    g_debug("%s: a context of %s made", gtk4_method.names->context_id,
            gtk4_method.names->type_name);
}

bool id_listed(const char* ids) {
    if (ids == nullptr) return false;
    char** listed = g_strsplit(ids, ":", -1);
    const bool found = g_strv_contains(listed, gtk4_method.names->context_id);
    g_strfreev(listed);
    return found;
}

// GTK 4 makes any module it finds the default method of a program that names
// none, so a module offers its method only to a program that asks for it, by
// the environment or the setting, when the module is loaded.
bool method_requested() {
    const char* id = gtk4_method.names->context_id;
    const char* variable = g_getenv("GTK_IM_MODULE");
    if (id_listed(variable)) {
        g_debug("%s: offered, as GTK_IM_MODULE asks", id);
        return true;
    }
    GtkSettings* settings = gtk_settings_get_default();
    char* picked = nullptr;
    if (settings != nullptr) g_object_get(settings, "gtk-im-module", &picked, nullptr);
    const bool requested = id_listed(picked);
    // A misspelt id is what a user most often has to find here.
    if (requested)
        g_debug("%s: offered, as the gtk-im-module setting asks", id);
    else
        g_debug("%s: not offered; GTK_IM_MODULE is \"%s\" and gtk-im-module \"%s\"", id,
                variable != nullptr ? variable : "", picked != nullptr ? picked : "");
    g_free(picked);
    return requested;
}

const GTypeInfo type_info = {
    sizeof(GtkIMContextSimpleClass), nullptr, nullptr,       class_init, nullptr, nullptr,
    sizeof(MatchingContext),         0,       instance_init, nullptr,
};

}  // namespace
}  // namespace extrakit::im

using extrakit::im::gtk4_method;

#define EXTRAKIT_GIO_EXPORT extern "C" __attribute__((visibility("default")))

EXTRAKIT_GIO_EXPORT void g_io_module_load(GIOModule* module) {
    using namespace extrakit::im;
    if (!method_requested()) return;
    // GTK 4 keeps the context type for the life of the program.
    g_type_module_use(G_TYPE_MODULE(module));
    matching_context_type = g_type_module_register_type(
        G_TYPE_MODULE(module), GTK_TYPE_IM_CONTEXT_SIMPLE, gtk4_method.names->type_name, &type_info,
        static_cast<GTypeFlags>(0));
    g_io_extension_point_implement(GTK_IM_MODULE_EXTENSION_POINT_NAME, matching_context_type,
                                   gtk4_method.names->context_id, 0);
}

EXTRAKIT_GIO_EXPORT void g_io_module_unload(GIOModule*) {}

EXTRAKIT_GIO_EXPORT char** g_io_module_query(void) {
    const char* extension_points[] = {GTK_IM_MODULE_EXTENSION_POINT_NAME, nullptr};
    return g_strdupv(const_cast<char**>(extension_points));
}
