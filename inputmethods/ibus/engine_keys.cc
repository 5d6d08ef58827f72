// SPDX-License-Identifier: LGPL-2.1-or-later
// Keys are handed back in order. IBus commits and forwarded keys are signals
// and the verdict on the pressed key is the reply to it; ibus-daemon relays an
// engine's signals before its reply. An asynchronous client (the default of
// IBus's GTK modules, and GNOME Shell's) acts on them in that order; one in
// IBus's synchronous mode acts on the reply first. So text never goes back as
// the reply once the press has typed something: a held key of ours goes as
// its own character (a commit, as the GTK 4 modules type it), and so does the
// pressed key when it is none of ours but types a character; a held dead key
// or compose key, which has none, is forwarded to the client's own compose
// handling, and the pressed key after it too. A key that types no character
// (Return, BackSpace, a shortcut) goes back as the reply (FALSE), as a key
// the press leaves alone does: IBus's GTK 4 module carries out no forwarded
// key but text, and runs no shortcut for one.
#include "engine_keys.h"

#include <algorithm>

namespace extrakit::im {
namespace {

char32_t key_character(std::uint32_t keyval) { return ibus_keyval_to_unicode(keyval); }

void commit(IBusEngine* engine, char32_t c) {
    ibus_engine_commit_text(engine, ibus_text_new_from_unichar(c));
}

// A key is known by its key code; clients that send none are known by the keysym.
guint key_identity(guint keyval, guint keycode) {
    return keycode != 0 ? keycode : keyval | 1u << 31;
}

constexpr std::size_t kTakenPressesKept = 8;

// X reports Super as Mod4; IBus adds its own Super, Hyper and Meta bits where it knows them.
constexpr guint kShortcutModifiers = IBUS_CONTROL_MASK | IBUS_MOD1_MASK | IBUS_MOD4_MASK |
                                     IBUS_SUPER_MASK | IBUS_HYPER_MASK | IBUS_META_MASK;

}  // namespace

gboolean EngineKeys::key_event(IBusEngine* engine, guint keyval, guint keycode, guint state) {
    const guint identity = key_identity(keyval, keycode);
    if (state & IBUS_RELEASE_MASK) return take_release(identity);
    if (is_modifier_key(keyval)) return FALSE;
    if (state & kShortcutModifiers) {
        end_sequence(engine);
        return FALSE;
    }
    const gboolean taken = press(engine, {keyval, keycode, state});
    if (taken) note_taken_press(identity);
    return taken;
}

void EngineKeys::drop_pending(IBusEngine* engine) {
    matcher_.reset();
    held_count_ = 0;
    show_preedit(engine);
}

gboolean EngineKeys::press(IBusEngine* engine, const Key& key) {
    PressKeys press;
    std::copy_n(held_.begin(), held_count_, press.keys.begin());
    press.count = held_count_;
    press.keys[press.count++] = key;
    const bool was_composing = matcher_.composing();
    const KeyOutcome outcome = matcher_.press(key.keyval);
    // The client learns of the new preedit before any commit, so that while
    // it inserts committed text the preedit it shows is the one left.
    show_preedit(engine);
    const gboolean taken = carry_out(engine, outcome, press, was_composing);
    keep_pending(press);
    return taken;
}

void EngineKeys::show_preedit(IBusEngine* engine) {
    const ShownText now = shown_text(matcher_, key_character);
    if (now == shown_) return;
    shown_ = now;
    std::array<gunichar, 5> ucs4{};
    std::ranges::copy(now.view(), ucs4.begin());
    IBusText* text = ibus_text_new_from_ucs4(ucs4.data());
    const guint length = static_cast<guint>(now.count);
    if (length > 0)
        ibus_text_append_attribute(text, IBUS_ATTR_TYPE_UNDERLINE, IBUS_ATTR_UNDERLINE_SINGLE, 0,
                                   length);
    ibus_engine_update_preedit_text_with_mode(engine, text, length, length > 0,
                                              IBUS_ENGINE_PREEDIT_COMMIT);
}

// Before a shortcut key: the application sees the key only after the text
// the user saw.
void EngineKeys::end_sequence(IBusEngine* engine) {
    const ShownText shown = shown_;
    drop_pending(engine);
    for (char32_t c : shown.view()) commit(engine, c);
}

gboolean EngineKeys::carry_out(IBusEngine* engine, const KeyOutcome& outcome,
                               const PressKeys& press, bool composing) {
    gboolean taken = TRUE;
    bool said = false;  // whether the press sent a signal before the pressed key's turn
    for (const MatchAction& action : outcome.actions()) {
        if (action.kind == MatchAction::Kind::commit) {
            commit(engine, action.character);
            said = true;
            continue;
        }
        const Key& key = press.keys[action.key];
        said = said || action.key != press.count - 1;
        if (action.key == press.count - 1) {
            const char32_t own = key_character(key.keyval);
            if (!said || (!composing && (own == 0 || g_unichar_iscntrl(own))))
                taken = FALSE;
            else if (!composing)
                commit(engine, own);
            else
                ibus_engine_forward_key_event(engine, key.keyval, key.keycode, key.state);
        } else if (!composing) {
            if (const char32_t own = key_character(key.keyval); own != 0) commit(engine, own);
        } else {
            ibus_engine_forward_key_event(engine, key.keyval, key.keycode, key.state);
        }
    }
    return taken;
}

void EngineKeys::keep_pending(const PressKeys& press) {
    const std::size_t kept = matcher_.pending_keys();
    std::copy_n(press.keys.begin() + static_cast<std::ptrdiff_t>(press.count - kept), kept,
                held_.begin());
    held_count_ = kept;
}

void EngineKeys::note_taken_press(guint identity) {
    if (taken_presses_.size() == kTakenPressesKept) taken_presses_.erase(taken_presses_.begin());
    taken_presses_.push_back(identity);
}

gboolean EngineKeys::take_release(guint identity) {
    const auto found = std::ranges::find(taken_presses_, identity);
    if (found == taken_presses_.end()) return FALSE;
    taken_presses_.erase(found);
    return TRUE;
}

}  // namespace extrakit::im
