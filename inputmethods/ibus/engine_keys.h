// SPDX-License-Identifier: LGPL-2.1-or-later
// The key handling of one engine: the compose matcher on the method's table,
// the key events of its pending keys, and what the engine tells the client
// for each key event, as the GTK 4 modules do. The preedit shows what ending
// the sequence now would type; a shortcut key (Control, Alt, Super, Hyper or
// Meta held) commits it first and then goes to the application; a prefix of
// ours that no key continues is typed as it is.
#pragma once

#include <ibus.h>

#include <array>
#include <span>
#include <vector>

#include "compose_matcher.h"
#include "shown_text.h"

namespace extrakit::im {

class EngineKeys {
public:
    explicit EngineKeys(std::span<const guint16> table) : matcher_(table) {}

    // IBus's process_key_event: whether the engine took the event.
    gboolean key_event(IBusEngine* engine, guint keyval, guint keycode, guint state);

    // On a reset, the focus leaving or the engine being turned off. The
    // preedit goes in IBus's commit mode, so IBus commits what it shows then:
    // the engine only drops its pending keys.
    void drop_pending(IBusEngine* engine);

private:
    struct Key {
        guint keyval;
        guint keycode;
        guint state;
    };
    // The keys pending before a press, then the pressed key.
    struct PressKeys {
        std::array<Key, 5> keys{};
        std::size_t count = 0;
    };

    gboolean press(IBusEngine* engine, const Key& key);
    void show_preedit(IBusEngine* engine);
    void end_sequence(IBusEngine* engine);
    gboolean carry_out(IBusEngine* engine, const KeyOutcome& outcome, const PressKeys& press,
                       bool composing);
    void keep_pending(const PressKeys& press);
    void note_taken_press(guint identity);
    gboolean take_release(guint identity);

    ComposeMatcher matcher_;
    std::array<Key, 4> held_{};  // the matcher's pending keys, as pressed
    std::size_t held_count_ = 0;
    ShownText shown_;  // the preedit the client was last given
    // Presses the engine took, whose releases it takes too; a client that
    // sends no releases must not make the list grow.
    std::vector<guint> taken_presses_;
};

}  // namespace extrakit::im
