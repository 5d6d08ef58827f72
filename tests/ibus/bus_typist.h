// SPDX-License-Identifier: LGPL-2.1-or-later
// Types keys into an IBus input context as a client program does and keeps
// what a text field would hold: each press and release goes to ibus-daemon
// as a key event; commits are appended, a press the engine leaves unhandled
// or forwards back goes to the client's own compose handling (GTK 4's simple
// context) and, if that does not take it, acts as the key itself
// (tests/imdiff's transcript); the preedit is the engine's, then the simple
// context's. Keys go one at a time, each answered before the next, and
// signals are taken in the order they arrive, as in a client that handles
// keys asynchronously (GTK's and Qt's IBus modules).
#pragma once

#include <ibus.h>

#include <deque>
#include <string>
#include <vector>

#include "client_compose.h"
#include "transcript.h"

namespace extrakit::testing {

class BusTypist {
public:
    // A new input context on `bus`, focused, with preedit support, running
    // `engine`; needs ensure_gtk4_display().
    BusTypist(IBusBus* bus, const std::string& engine);
    ~BusTypist();
    BusTypist(const BusTypist&) = delete;
    BusTypist& operator=(const BusTypist&) = delete;

    bool ready() const { return context_ != nullptr; }
    // The engine the daemon says the context runs.
    std::string engine() const;

    // Keys as typing_cases.h writes them (with_control for Control held).
    void press(const std::vector<guint>& keys);
    // One key event with any state (IBus modifier bits) and key code; a press
    // the engine leaves unhandled acts as in press(). Returns whether the
    // engine handled the event, once everything it said before is taken.
    bool key_event(guint keyval, guint state, guint keycode = 0);
    void change_focus();
    void reset();

    const std::string& text() const { return transcript_.text(); }
    std::string preedit() const { return (preedit_visible_ ? preedit_ : "") + client_.preedit(); }

private:
    // Sends one key event and waits for the engine's answer; returns whether it was handled.
    bool send(guint keyval, guint state, guint keycode = 0);
    // Waits until everything the engine said before now has been taken.
    void settle();
    // A press the engine left to the client.
    void client_press(guint keyval, guint state);
    // Carries out, in order, what the engine said and left to the client.
    // Signal handlers only queue: handling a key may run the main loop, which
    // would take the next signal before this one is done.
    void carry_out();

    struct ClientStep {
        std::string commit;  // a commit, or else a key press
        guint keyval = 0;
        guint state = 0;
    };

    static void on_commit(IBusInputContext*, IBusText* text, BusTypist* self);
    static void on_preedit(IBusInputContext*, IBusText* text, guint cursor, gboolean visible,
                           BusTypist* self);
    static void on_show_preedit(IBusInputContext*, BusTypist* self);
    static void on_hide_preedit(IBusInputContext*, BusTypist* self);
    static void on_forward(IBusInputContext*, guint keyval, guint keycode, guint state,
                           BusTypist* self);

    IBusInputContext* context_ = nullptr;
    Transcript transcript_;
    ClientCompose client_{transcript_};
    std::deque<ClientStep> steps_;
    bool carrying_out_ = false;
    std::string preedit_;
    bool preedit_visible_ = false;
};

}  // namespace extrakit::testing
