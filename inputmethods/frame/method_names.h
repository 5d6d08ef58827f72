// SPDX-License-Identifier: LGPL-2.1-or-later
// How each input method presents itself to a toolkit: the id a program picks
// it by, the name shown to the user (translated in `domain`), the locales it
// suits by default and the name its context type is registered under. The
// GTK+ 2 plug-ins and the GTK 4 modules read the same records, so both
// toolkits offer one method under one id, name and type name.
#pragma once

namespace extrakit::im {

struct MethodNames {
    const char* context_id;
    const char* context_name;
    const char* domain;
    const char* default_locales;  // colon-separated; "" for none
    const char* type_name;        // "GtkIMContext" + the method in mixed case
};

inline constexpr const char* kDomainDirname = "/usr/share/locale";

inline constexpr MethodNames kCedillaNames = {
    "cedilla", "Cedilla", "gtk+", "az:ca:co:fr:gv:oc:pt:sq:tr:wa", "GtkIMContextCedillaTranslit"};
inline constexpr MethodNames kCyrillicTranslitNames = {
    "cyrillic_translit", "Cyrillic (Transliterated)", "gtk20", "", "GtkIMContextCyrillicTranslit"};
inline constexpr MethodNames kViqrNames = {"viqr", "Vietnamese (VIQR)", "gtk20", "vi",
                                           "GtkIMContextViqr"};
inline constexpr MethodNames kThaiBrokenNames = {"thai_broken", "Thai (Broken)", "gtk20", "",
                                                 "GtkIMContextThaiBroken"};
inline constexpr MethodNames kInuktitutNames = {"inuktitut", "Inuktitut (Transliterated)", "gtk20",
                                                "iu", "GtkIMContextInuktitut"};
inline constexpr MethodNames kIpaNames = {"ipa", "IPA", "gtk20", "", "GtkIMContextIpa"};

}  // namespace extrakit::im
