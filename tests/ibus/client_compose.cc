// SPDX-License-Identifier: LGPL-2.1-or-later
#include "client_compose.h"

// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's names.
#include <gtest/gtest.h>

#include <gdk/x11/gdkx.h>
#include <ibus.h>

#include "gtk4_window.h"
#include "im_plugins.h"  // the tables typing_cases.h names
#include "typist_steps.h"
#include "x_keymap.h"
#include "x_typing.h"

namespace extrakit::testing {
namespace {

// The key that types `keyval`, mapped onto the keyboard first if no key
// carries it, with Shift where the keysym sits on the shifted level.
bool key_for(guint keyval, guint* keycode, GdkModifierType* shift) {
    GdkDisplay* display = gdk_display_get_default();
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    // Returns false when the keysym could not be put on any key.
    if (!map_missing_keysyms(xdisplay, {keyval})) return false;
    *keycode = XKeysymToKeycode(xdisplay, keyval);
    // A keycode of 0 means that no key carries the keysym, even after the mapping step.
    if (*keycode == 0) return false;
    // Translates the key with the given modifiers in group 0; true only when GTK 4's resulting
    // keyval is exactly the wanted one.
    auto types = [&](GdkModifierType state) {
        guint typed = 0;
        return gdk_display_translate_key(display, *keycode, state, 0, &typed, nullptr, nullptr,
                                         nullptr) &&
               typed == keyval;
    };
    // GTK 4 reads a changed keyboard map when the X server says so.
    return iterate_until([&] {
        // Tries the plain level first, then Shift; for example, 'A' whose key types 'a' unshifted
        // gets GDK_SHIFT_MASK.
        for (GdkModifierType state : {static_cast<GdkModifierType>(0), GDK_SHIFT_MASK}) {
            if (types(state)) {
                *shift = state;
                return true;
            }
        }
        return false;
    });
}

}  // namespace

ClientCompose::ClientCompose(Transcript& transcript) : transcript_(transcript) {
    window_ = gtk_window_new();
    // Realizing the window gives it a GdkSurface, which press() hands to
    // gtk_im_context_filter_key.
    gtk_widget_realize(window_);
    simple_ = gtk_im_context_simple_new();
    gtk_im_context_set_client_widget(simple_, window_);
    // &transcript_ is the signal data; the destructor disconnects by that same pointer.
    g_signal_connect(simple_, "commit", G_CALLBACK(on_commit), &transcript_);
    gtk_im_context_focus_in(simple_);
}

ClientCompose::~ClientCompose() {
    g_signal_handlers_disconnect_by_data(simple_, &transcript_);
    // The client widget is detached before the context is released and the window destroyed.
    gtk_im_context_set_client_widget(simple_, nullptr);
    g_object_unref(simple_);
    gtk_window_destroy(GTK_WINDOW(window_));
}

bool ClientCompose::press(guint keyval, guint state) {
    guint keycode = 0;
    GdkModifierType modifiers = static_cast<GdkModifierType>(0);
    // A non-fatal test failure; the key counts as not taken, so BusTypist types it as the key
    // itself.
    if (!key_for(keyval, &keycode, &modifiers)) {
        ADD_FAILURE() << "no key types keysym " << keyval;
        return false;
    }
    // Only Control is carried over from the IBus bits; Shift comes from key_for, which matches the
    // key level that types the keysym.
    if (state & IBUS_CONTROL_MASK)
        modifiers = static_cast<GdkModifierType>(modifiers | GDK_CONTROL_MASK);
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
    // The press decides the result; the release is filtered as well, so the simple context sees a
    // whole keystroke, and its return value is ignored.
    const bool taken = gtk_im_context_filter_key(simple_, TRUE, surface, keyboard, GDK_CURRENT_TIME,
                                                 keycode, modifiers, 0);
    gtk_im_context_filter_key(simple_, FALSE, surface, keyboard, GDK_CURRENT_TIME, keycode,
                              modifiers, 0);
    return taken;
}

void ClientCompose::focus_out() { gtk_im_context_focus_out(simple_); }
void ClientCompose::focus_in() { gtk_im_context_focus_in(simple_); }
void ClientCompose::reset() { gtk_im_context_reset(simple_); }

std::string ClientCompose::preedit() const { return preedit_of(simple_); }

void ClientCompose::on_commit(GtkIMContext*, const char* text, Transcript* transcript) {
    transcript->commit(text);
}

}  // namespace extrakit::testing
