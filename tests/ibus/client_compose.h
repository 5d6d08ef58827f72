// SPDX-License-Identifier: LGPL-2.1-or-later
// What a GTK 4 program's IBus client does with a key the engine leaves to it
// or forwards back: it gives the key to GTK 4's own simple context, which
// runs the system's compose sequences and dead keys, and the program acts on
// the key only if that context does not take it either. The simple context
// is fed real key events of this process's Xvfb keyboard.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "transcript.h"

namespace extrakit::testing {

class ClientCompose {
public:
    // Commits of the simple context go to `transcript`; needs ensure_gtk4_display().
    explicit ClientCompose(Transcript& transcript);
    ~ClientCompose();
    ClientCompose(const ClientCompose&) = delete;
    ClientCompose& operator=(const ClientCompose&) = delete;

    // Whether the simple context took the key press (IBus modifier bits as state).
    bool press(guint keyval, guint state);
    void focus_out();
    void focus_in();
    void reset();
    std::string preedit() const;

private:
    static void on_commit(GtkIMContext*, const char* text, Transcript* transcript);

    GtkWidget* window_ = nullptr;
    GtkIMContext* simple_ = nullptr;
    Transcript& transcript_;
};

}  // namespace extrakit::testing
