// SPDX-License-Identifier: LGPL-2.1-or-later
#include "ibus_methods.h"

#include <array>

#include "hookkeys/cedilla_compose_seqs.h"
#include "phonkeys/ipa_compose_seqs.h"
#include "siamkeys/thai_broken_compose_seqs.h"
#include "slavkeys/cyrillic_compose_seqs.h"
#include "syllkeys/inuktitut_compose_seqs.h"
#include "tonekeys/viqr_compose_seqs.h"

namespace extrakit::im {
namespace {

// Cedilla letters serve several languages; French is the one most people
// look for them under. IPA belongs to no language: IBus files it as "other".
constexpr std::array kMethods = {
    IbusMethod{&kCyrillicTranslitNames, cyrillic_compose_seqs, "ru", "Я"},
    IbusMethod{&kCedillaNames, cedilla_compose_seqs, "fr", "ç"},
    IbusMethod{&kViqrNames, viqr_compose_seqs, "vi", "ư"},
    IbusMethod{&kThaiBrokenNames, thai_broken_compose_seqs, "th", "ก"},
    IbusMethod{&kInuktitutNames, inuktitut_compose_seqs, "iu", "ᐃ"},
    IbusMethod{&kIpaNames, ipa_compose_seqs, "other", "ə"},
};

}  // namespace

const std::span<const IbusMethod> ibus_methods = kMethods;

std::string engine_name(const IbusMethod& method) {
    return std::string("extrakit:") + method.names->context_id;
}

const IbusMethod* method_named(const char* name) {
    for (const IbusMethod& method : ibus_methods) {
        if (name != nullptr && engine_name(method) == name) return &method;
    }
    return nullptr;
}

}  // namespace extrakit::im
