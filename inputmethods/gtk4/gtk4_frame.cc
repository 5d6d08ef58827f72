// SPDX-License-Identifier: LGPL-2.1-or-later
// The matching context: a GtkIMContextSimple whose key handling, preedit and
// reset first consult the module's table through the compose matcher, and the
// GIO entry points that register it with GTK 4's "gtk-im-module" extension
// point.
#include "gtk4_frame.h"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>

#include <array>
#include <new>

#include "compose_matcher.h"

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

// Tells the widget about a preedit that began, changed or ended.
void announce_preedit(GtkIMContext* context, bool was_pending, char32_t was_shown) {
    const ComposeMatcher& matcher = pending_keys(context).matcher;
    if (!was_pending && matcher.pending()) g_signal_emit_by_name(context, "preedit-start");
    if (was_pending != matcher.pending() || was_shown != matcher.preedit())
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

// The pressed key's event, after those of the keys pending before it.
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

gboolean filter_keypress(GtkIMContext* context, GdkEvent* event) {
    PendingKeys& keys = pending_keys(context);
    const bool shortcut = gdk_event_get_modifier_state(event) & (GDK_CONTROL_MASK | GDK_ALT_MASK);
    const guint keyval = gdk_key_event_get_keyval(event);
    if (gdk_event_get_event_type(event) != GDK_KEY_PRESS || is_modifier_key(keyval) ||
        (!keys.matcher.pending() && (shortcut || parent_is_composing(context))))
        return parent_class->filter_keypress(context, event);

    PressEvents press;
    for (std::size_t i = 0; i < keys.count; ++i) press.events[press.count++] = keys.events[i];
    press.events[press.count++] = event;
    const bool was_pending = keys.matcher.pending();
    const char32_t was_shown = keys.matcher.preedit();
    const KeyOutcome outcome = keys.matcher.press(keyval);
    // The widget learns of the new preedit before any commit, so that while
    // it inserts committed text the preedit it reads is the one announced.
    announce_preedit(context, was_pending, was_shown);
    gboolean taken = TRUE;
    for (const MatchAction& action : outcome.actions()) {
        if (action.kind == MatchAction::Kind::commit) {
            commit(context, action.character);
            continue;
        }
        const gboolean parent_took =
            parent_class->filter_keypress(context, press.events[action.key]);
        if (action.key == press.count - 1) taken = parent_took;
    }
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
    char utf8[8] = {};
    const int length = matcher.preedit() != 0 ? g_unichar_to_utf8(matcher.preedit(), utf8) : 0;
    if (text != nullptr) *text = g_strdup(utf8);
    if (attrs != nullptr) {
        *attrs = pango_attr_list_new();
        if (length > 0) {
            PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            underline->start_index = 0;
            underline->end_index = static_cast<guint>(length);
            pango_attr_list_insert(*attrs, underline);
        }
    }
    if (cursor_pos != nullptr) *cursor_pos = length > 0 ? 1 : 0;
}

void drop_pending(GtkIMContext* context) {
    PendingKeys& keys = pending_keys(context);
    const bool was_pending = keys.matcher.pending();
    const char32_t was_shown = keys.matcher.preedit();
    keys.matcher.reset();
    for (std::size_t i = 0; i < keys.count; ++i) gdk_event_unref(keys.events[i]);
    keys.count = 0;
    announce_preedit(context, was_pending, was_shown);
}

// A focus change leaves a sequence pending, as in GTK+ 2; a reset drops it.
void reset(GtkIMContext* context) {
    drop_pending(context);
    if (parent_class->reset != nullptr) parent_class->reset(context);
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
}

void instance_init(GTypeInstance* instance, gpointer) {
    new (&reinterpret_cast<MatchingContext*>(instance)->keys) PendingKeys(gtk4_method.table);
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
    if (id_listed(g_getenv("GTK_IM_MODULE"))) return true;
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) return false;
    char* picked = nullptr;
    g_object_get(settings, "gtk-im-module", &picked, nullptr);
    const bool requested = id_listed(picked);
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
    matching_context_type =
        g_type_module_register_type(G_TYPE_MODULE(module), GTK_TYPE_IM_CONTEXT_SIMPLE,
                                    gtk4_method.type_name, &type_info, static_cast<GTypeFlags>(0));
    g_io_extension_point_implement(GTK_IM_MODULE_EXTENSION_POINT_NAME, matching_context_type,
                                   gtk4_method.names->context_id, 0);
}

EXTRAKIT_GIO_EXPORT void g_io_module_unload(GIOModule*) {}

EXTRAKIT_GIO_EXPORT char** g_io_module_query(void) {
    const char* extension_points[] = {GTK_IM_MODULE_EXTENSION_POINT_NAME, nullptr};
    return g_strdupv(const_cast<char**>(extension_points));
}
