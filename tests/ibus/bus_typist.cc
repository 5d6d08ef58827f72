// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bus_typist.h"

#include "key_chords.h"

namespace extrakit::testing {
namespace {

// Lives on send()'s stack; this is sound only because send() keeps iterating the main loop until
// on_answer has set done.
struct Answer {
    bool done = false;
    bool handled = false;
};

void on_answer(GObject* context, GAsyncResult* result, gpointer data) {
    auto* answer = static_cast<Answer*>(data);
    // The finish call also returns FALSE on an error, which is passed no GError here, so a failed
    // call counts as an unhandled key.
    answer->handled = ibus_input_context_process_key_event_async_finish(IBUS_INPUT_CONTEXT(context),
                                                                        result, nullptr);
    answer->done = true;
}

// The state a keyboard sends with the key: Shift for capitals, Control where the case holds it.
guint state_for(guint key) {
    // For example, 'S' maps to the uppercase character S and gets Shift, while 's' gets no bits;
    // with_control('s') also gets Control, and bare_keysym drops that bit before the lookup.
    guint state = (key & kControlHeld) ? IBUS_CONTROL_MASK : 0;
    const gunichar c = ibus_keyval_to_unicode(bare_keysym(key));
    if (g_unichar_isupper(c)) state |= IBUS_SHIFT_MASK;
    return state;
}

}  // namespace

BusTypist::BusTypist(IBusBus* bus, const std::string& engine) {
    context_ = ibus_bus_create_input_context(bus, "extrakit-test");
    if (context_ == nullptr) return;
    g_signal_connect(context_, "commit-text", G_CALLBACK(on_commit), this);
    g_signal_connect(context_, "update-preedit-text", G_CALLBACK(on_preedit), this);
    g_signal_connect(context_, "show-preedit-text", G_CALLBACK(on_show_preedit), this);
    g_signal_connect(context_, "hide-preedit-text", G_CALLBACK(on_hide_preedit), this);
    g_signal_connect(context_, "forward-key-event", G_CALLBACK(on_forward), this);
    ibus_input_context_set_capabilities(context_, IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_FOCUS);
    ibus_input_context_focus_in(context_);
    ibus_input_context_set_engine(context_, engine.c_str());
    // The daemon starts the engine program on the first use.
    for (int tries = 0; tries < 100 && this->engine() != engine; ++tries) {
        g_usleep(50 * 1000);
        ibus_input_context_set_engine(context_, engine.c_str());
    }
    // Signals caused by the focus change and the engine switch are taken here, so they cannot mix
    // with the first typed key.
    settle();
}

BusTypist::~BusTypist() {
    if (context_ == nullptr) return;
    // Disconnects before destroying the proxy, so no queued signal can reach this object once it
    // is gone.
    g_signal_handlers_disconnect_by_data(context_, this);
    ibus_proxy_destroy(IBUS_PROXY(context_));
    g_object_unref(context_);
}

std::string BusTypist::engine() const {
    IBusEngineDesc* desc = ibus_input_context_get_engine(context_);
    return desc != nullptr ? ibus_engine_desc_get_name(desc) : "";
}

bool BusTypist::send(guint keyval, guint state, guint keycode) {
    Answer answer;
    // The -1 asks for the default D-Bus timeout, and the null argument is the cancellable.
    ibus_input_context_process_key_event_async(context_, keyval, keycode, state, -1, nullptr,
                                               on_answer, &answer);
    while (!answer.done) g_main_context_iteration(nullptr, TRUE);
    return answer.handled;
}

void BusTypist::settle() {
    // A release of a modifier no one pressed: the engine answers it at once,
    // after everything it said before.
    send(IBUS_KEY_Shift_L, IBUS_RELEASE_MASK);
    // Drains, without blocking, whatever became ready together with the answer, so that the
    // handlers have queued all of it before carry_out runs.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    carry_out();
}

void BusTypist::press(const std::vector<guint>& keys) {
    for (guint key : keys) {
        const guint keyval = bare_keysym(key);
        const guint state = state_for(key);
        // Only an unhandled press is queued for the client; the release still goes to the engine,
        // but it is never replayed, because the client acts only on presses.
        if (!send(keyval, state)) steps_.push_back({"", keyval, state});
        send(keyval, state | IBUS_RELEASE_MASK);
    }
    settle();
}

bool BusTypist::key_event(guint keyval, guint state, guint keycode) {
    const bool handled = send(keyval, state, keycode);
    // This follows press(): releases are never handed to the client, even when the engine leaves
    // them unhandled.
    if (!handled && !(state & IBUS_RELEASE_MASK)) steps_.push_back({"", keyval, state});
    settle();
    return handled;
}

void BusTypist::carry_out() {
    // A nested call returns at once, and the outer loop takes any steps queued meanwhile, which
    // keeps the order in which the engine sent them.
    if (carrying_out_) return;
    carrying_out_ = true;
    while (!steps_.empty()) {
        // The step is copied before pop_front, which destroys the front element.
        const ClientStep step = steps_.front();
        steps_.pop_front();
        // A keyval of 0 marks a commit, because on_commit queues only the text and leaves keyval
        // at its default.
        if (step.keyval == 0)
            transcript_.commit(step.commit.c_str());
        else
            client_press(step.keyval, step.state);
    }
    carrying_out_ = false;
}

void BusTypist::client_press(guint keyval, guint state) {
    // The simple context did not take the key, so it acts as the key itself: its character goes to
    // the transcript, together with whether Control was held.
    if (!client_.press(keyval, state))
        transcript_.unfiltered_press(keyval, ibus_keyval_to_unicode(keyval),
                                     (state & IBUS_CONTROL_MASK) != 0);
}

void BusTypist::change_focus() {
    // The engine sees the focus leave and return before the client does; settle then takes
    // whatever either of them commits in between.
    ibus_input_context_focus_out(context_);
    client_.focus_out();
    ibus_input_context_focus_in(context_);
    client_.focus_in();
    settle();
}

void BusTypist::reset() {
    ibus_input_context_reset(context_);
    client_.reset();
    settle();
}

void BusTypist::on_commit(IBusInputContext*, IBusText* text, BusTypist* self) {
    self->steps_.push_back({ibus_text_get_text(text)});
}

void BusTypist::on_preedit(IBusInputContext*, IBusText* text, guint, gboolean visible,
                           BusTypist* self) {
    // The text is kept even when it is not visible, so that a later show-preedit can bring it
    // back.
    self->preedit_ = ibus_text_get_text(text);
    self->preedit_visible_ = visible;
}

void BusTypist::on_show_preedit(IBusInputContext*, BusTypist* self) {
    self->preedit_visible_ = true;
}

void BusTypist::on_hide_preedit(IBusInputContext*, BusTypist* self) {
    self->preedit_visible_ = false;
}

void BusTypist::on_forward(IBusInputContext*, guint keyval, guint, guint state, BusTypist* self) {
    // Forwarded releases are dropped for the same reason as in press(): the client replays presses
    // only.
    if (state & IBUS_RELEASE_MASK) return;
    self->steps_.push_back({"", keyval, state});
}

}  // namespace extrakit::testing
