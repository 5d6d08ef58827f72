// SPDX-License-Identifier: LGPL-2.1-or-later
// The six input-method plug-ins with the constants each must present to the
// toolkit, and where the build put each one (IM_MODULE_<plug-in> in the test
// environment).
#pragma once

#include <glib.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hookkeys/cedilla_compose_seqs.h"
#include "phonkeys/ipa_compose_seqs.h"
#include "siamkeys/thai_broken_compose_seqs.h"
#include "slavkeys/cyrillic_compose_seqs.h"
#include "syllkeys/inuktitut_compose_seqs.h"
#include "tonekeys/viqr_compose_seqs.h"

namespace extrakit::testing {

struct ImPlugin {
    const char* plugin;  // deliverable and module file stem
    const char* context_id;
    const char* context_name;
    const char* domain;
    const char* default_locales;
    const char* type_name;
    const char* type_id_symbol;            // the exported type-id variable
    std::size_t rows;                      // the table header's declared count
    std::vector<std::string> refused_ids;  // near misses im_module_create must turn down
};

inline constexpr const char* kDomainDirname = "/usr/share/locale";

inline const std::array<ImPlugin, 6> kImPlugins = {{
    {"slavkeys",
     "cyrillic_translit",
     "Cyrillic (Transliterated)",
     "gtk20",
     "",
     "GtkIMContextCyrillicTranslit",
     "type_cyrillic_translit",
     im::kCyrillicRows,
     {"Cyrillic_translit", "cyrillic_transli", "cyrillic_translit ", "", "cyrillic", "cedilla"}},
    {"hookkeys",
     "cedilla",
     "Cedilla",
     "gtk+",
     "az:ca:co:fr:gv:oc:pt:sq:tr:wa",
     "GtkIMContextCedillaTranslit",
     "type_cedilla",
     im::kCedillaRows,
     {"Cedilla", "cedill", "cedilla ", "", "viqr"}},
    {"tonekeys",
     "viqr",
     "Vietnamese (VIQR)",
     "gtk20",
     "vi",
     "GtkIMContextViqr",
     "type_viqr_translit",
     im::kViqrRows,
     {"VIQR", "viq", "viqr ", "", "viqr_translit", "ipa"}},
    {"siamkeys",
     "thai_broken",
     "Thai (Broken)",
     "gtk20",
     "",
     "GtkIMContextThaiBroken",
     "type_thai_broken",
     im::kThaiBrokenRows,
     {"Thai_broken", "thai_broke", "thai_broken ", "", "thai", "inuktitut"}},
    {"syllkeys",
     "inuktitut",
     "Inuktitut (Transliterated)",
     "gtk20",
     "iu",
     "GtkIMContextInuktitut",
     "type_inuktitut_translit",
     im::kInuktitutRows,
     {"Inuktitut", "inuktitu", "inuktitut ", "", "inuktitut_translit", "thai_broken"}},
    {"phonkeys",
     "ipa",
     "IPA",
     "gtk20",
     "",
     "GtkIMContextIpa",
     "type_ipa",
     im::kIpaRows,
     {"IPA", "ip", "ipa ", "", "ipa\n", "cyrillic_translit"}},
}};

inline const ImPlugin& plugin_named(const std::string& name) {
    for (const ImPlugin& p : kImPlugins) {
        if (name == p.plugin) return p;
    }
    throw std::invalid_argument(name);
}

// The plug-in's path in the build tree, or "" when the build did not make it.
inline std::string module_path(const ImPlugin& p) {
    const char* path = g_getenv((std::string("IM_MODULE_") + p.plugin).c_str());
    return path != nullptr ? path : "";
}

inline std::string plugin_test_name(const ImPlugin& p) { return p.plugin; }

// Names the plug-in in gtest's failure lines in place of a byte dump.
inline void PrintTo(const ImPlugin& p, std::ostream* out) { *out << p.plugin; }

}  // namespace extrakit::testing
