// SPDX-License-Identifier: LGPL-2.1-or-later
// An IBus engine that types one method's table through the compose matcher
// and behaves as the GTK 4 modules do: the preedit shows what ending the
// sequence now would type, a shortcut key (Control, Alt, Super, Hyper or Meta
// held) commits it first and then goes to the application, a prefix of ours
// that no key continues is typed as it is, and a reset or the focus leaving
// types what the preedit shows.
//
// Keys are handed back in order. IBus commits and forwarded keys are signals,
// the verdict on the pressed key is the reply to it, and ibus-daemon relays
// an engine's signals before its reply; a client that handles keys
// asynchronously (GTK's and Qt's IBus modules by default) acts on them in
// that order. So the pressed key, when it is none of ours, is always the reply
// (FALSE), and everything that the press types before it goes as signals: a
// held key of ours as its own character (a commit, as the GTK 4 modules type
// it), a held dead key or compose key, which has no character, as a forwarded
// key for the client's own compose handling.
#include "method_engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "compose_matcher.h"
#include "ibus_methods.h"
#include "shown_text.h"

namespace extrakit::im {
namespace {

struct Key {
    guint keyval;
    guint keycode;
    guint state;
};

struct EngineState {
    explicit EngineState(std::span<const guint16> table) : matcher(table) {}
    ComposeMatcher matcher;
    std::array<Key, 4> held{};  // the matcher's pending keys, as pressed
    std::size_t held_count = 0;
    ShownText shown;  // the preedit the client was last given
    // Presses this engine took, whose releases it takes too; a client that
    // sends no releases must not make the list grow.
    std::vector<guint> taken_presses;
};

}  // namespace

struct MethodEngine {
    IBusEngine parent;
    EngineState* state;
};

struct MethodEngineClass {
    IBusEngineClass parent;
};

G_DEFINE_TYPE(MethodEngine, method_engine, IBUS_TYPE_ENGINE)

namespace {

EngineState* state_of(IBusEngine* engine) { return reinterpret_cast<MethodEngine*>(engine)->state; }

char32_t key_character(std::uint32_t keyval) { return ibus_keyval_to_unicode(keyval); }

// The preedit is committed by IBus when the focus leaves or the client
// resets, so the engine only drops its pending keys then.
void show_preedit(IBusEngine* engine, EngineState& s) {
    const ShownText now = shown_text(s.matcher, key_character);
    if (now == s.shown) return;
    s.shown = now;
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

void commit(IBusEngine* engine, char32_t c) {
    ibus_engine_commit_text(engine, ibus_text_new_from_unichar(c));
}

void drop_pending(IBusEngine* engine, EngineState& s) {
    s.matcher.reset();
    s.held_count = 0;
    show_preedit(engine, s);
}

// Before a shortcut key: the application sees the key only after the text
// the user saw.
void end_sequence(IBusEngine* engine, EngineState& s) {
    const ShownText shown = s.shown;
    drop_pending(engine, s);
    for (char32_t c : shown.view()) commit(engine, c);
}

// The keys pending before a press, then the pressed key.
struct PressKeys {
    std::array<Key, 5> keys{};
    std::size_t count = 0;
};

// Carries out what the matcher gave back; returns whether the pressed key,
// the last of `press`, was taken.
gboolean carry_out(IBusEngine* engine, const KeyOutcome& outcome, const PressKeys& press,
                   bool composing) {
    gboolean taken = TRUE;
    for (const MatchAction& action : outcome.actions()) {
        if (action.kind == MatchAction::Kind::commit) {
            commit(engine, action.character);
            continue;
        }
        const Key& key = press.keys[action.key];
        if (action.key == press.count - 1) {
            taken = FALSE;
        } else if (!composing) {
            if (const char32_t own = key_character(key.keyval); own != 0) commit(engine, own);
        } else {
            ibus_engine_forward_key_event(engine, key.keyval, key.keycode, key.state);
        }
    }
    return taken;
}

void keep_pending(EngineState& s, const PressKeys& press) {
    const std::size_t kept = s.matcher.pending_keys();
    std::copy_n(press.keys.begin() + static_cast<std::ptrdiff_t>(press.count - kept), kept,
                s.held.begin());
    s.held_count = kept;
}

// A key is known by its key code; clients that send none are known by the keysym.
guint key_identity(guint keyval, guint keycode) {
    return keycode != 0 ? keycode : keyval | 1u << 31;
}

constexpr std::size_t kTakenPressesKept = 8;

void note_taken_press(EngineState& s, guint identity) {
    if (s.taken_presses.size() == kTakenPressesKept) s.taken_presses.erase(s.taken_presses.begin());
    s.taken_presses.push_back(identity);
}

gboolean take_release(EngineState& s, guint identity) {
    const auto found = std::ranges::find(s.taken_presses, identity);
    if (found == s.taken_presses.end()) return FALSE;
    s.taken_presses.erase(found);
    return TRUE;
}

// X reports Super as Mod4; IBus adds its own Super, Hyper and Meta bits where it knows them.
constexpr guint kShortcutModifiers = IBUS_CONTROL_MASK | IBUS_MOD1_MASK | IBUS_MOD4_MASK |
                                     IBUS_SUPER_MASK | IBUS_HYPER_MASK | IBUS_META_MASK;

gboolean process_key_event(IBusEngine* engine, guint keyval, guint keycode, guint state) {
    EngineState* s = state_of(engine);
    if (s == nullptr) return FALSE;
    const guint identity = key_identity(keyval, keycode);
    if (state & IBUS_RELEASE_MASK) return take_release(*s, identity);
    if (is_modifier_key(keyval)) return FALSE;
    if (state & kShortcutModifiers) {
        end_sequence(engine, *s);
        return FALSE;
    }
    PressKeys press;
    std::copy_n(s->held.begin(), s->held_count, press.keys.begin());
    press.count = s->held_count;
    press.keys[press.count++] = {keyval, keycode, state};
    const bool was_composing = s->matcher.composing();
    const KeyOutcome outcome = s->matcher.press(keyval);
    // The client learns of the new preedit before any commit, so that while
    // it inserts committed text the preedit it shows is the one left.
    show_preedit(engine, *s);
    const gboolean taken = carry_out(engine, outcome, press, was_composing);
    keep_pending(*s, press);
    if (taken) note_taken_press(*s, identity);
    return taken;
}

void drop_pending_keys(IBusEngine* engine) {
    if (EngineState* s = state_of(engine)) drop_pending(engine, *s);
}

void reset(IBusEngine* engine) {
    drop_pending_keys(engine);
    if (auto parent = IBUS_ENGINE_CLASS(method_engine_parent_class)->reset) parent(engine);
}

void focus_out(IBusEngine* engine) {
    drop_pending_keys(engine);
    if (auto parent = IBUS_ENGINE_CLASS(method_engine_parent_class)->focus_out) parent(engine);
}

void disable(IBusEngine* engine) {
    drop_pending_keys(engine);
    if (auto parent = IBUS_ENGINE_CLASS(method_engine_parent_class)->disable) parent(engine);
}

// The engine name is known once the factory has set the construct properties.
void constructed(GObject* object) {
    G_OBJECT_CLASS(method_engine_parent_class)->constructed(object);
    auto* engine = reinterpret_cast<MethodEngine*>(object);
    if (const IbusMethod* method = method_named(ibus_engine_get_name(&engine->parent)))
        engine->state = new EngineState(method->table);
}

void finalize(GObject* object) {
    delete reinterpret_cast<MethodEngine*>(object)->state;
    G_OBJECT_CLASS(method_engine_parent_class)->finalize(object);
}

}  // namespace

void method_engine_class_init(MethodEngineClass* klass) {
    G_OBJECT_CLASS(klass)->constructed = constructed;
    G_OBJECT_CLASS(klass)->finalize = finalize;
    IBusEngineClass* engine_class = IBUS_ENGINE_CLASS(klass);
    engine_class->process_key_event = process_key_event;
    engine_class->reset = reset;
    engine_class->focus_out = focus_out;
    engine_class->disable = disable;
}

void method_engine_init(MethodEngine* engine) { engine->state = nullptr; }

}  // namespace extrakit::im
