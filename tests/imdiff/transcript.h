// SPDX-License-Identifier: LGPL-2.1-or-later
// What a text field would hold after typing, kept the same way for both
// toolkits so that only the toolkits and the methods can differ: committed
// text is appended; a key press the input method does not take inserts the
// key's own character, BackSpace deletes the last character, and a key held
// with Control runs a shortcut, written <ctrl-KEY>. Each typist
// prints one line per case, read back by the differential test.
#pragma once

#include <glib.h>

#include <ostream>
#include <string>

#include "keysyms.h"

namespace extrakit::testing {

class Transcript {
public:
    void commit(const char* text) { text_ += text; }

    void unfiltered_press(guint keyval, gunichar own_character, bool control) {
        if (control) {
            text_ += "<ctrl-";
            text_ += static_cast<char>(own_character < 0x80 ? own_character : '?');
            text_ += '>';
        } else if (keyval == im::kBackSpace) {
            if (text_.empty()) return;
            const char* last = g_utf8_find_prev_char(text_.c_str(), text_.c_str() + text_.size());
            text_.erase(static_cast<std::size_t>(last - text_.c_str()));
        } else if (own_character != 0 && !g_unichar_iscntrl(own_character)) {
            char utf8[8] = {};
            text_.append(utf8, static_cast<std::size_t>(g_unichar_to_utf8(own_character, utf8)));
        }
    }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// "typed <TAB> case <TAB> text <TAB> preedit": neither text holds a tab or a
// line break, since control characters are never inserted.
inline void print_typed(std::ostream& out, const char* name, const std::string& text,
                        const std::string& preedit) {
    out << "typed\t" << name << '\t' << text << '\t' << preedit << '\n';
}

}  // namespace extrakit::testing
