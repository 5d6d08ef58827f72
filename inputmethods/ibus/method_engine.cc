// SPDX-License-Identifier: LGPL-2.1-or-later
// The engine type: IBus's engine class with its key, reset, focus-out and
// disable calls handed to the key handling of the method the engine's name
// names.
#include "method_engine.h"

#include "engine_keys.h"
#include "ibus_methods.h"

namespace extrakit::im {

struct MethodEngine {
    IBusEngine parent;
    EngineKeys* keys;  // null for a name of no method
};

struct MethodEngineClass {
    IBusEngineClass parent;
};

G_DEFINE_TYPE(MethodEngine, method_engine, IBUS_TYPE_ENGINE)

namespace {

EngineKeys* keys_of(IBusEngine* engine) { return reinterpret_cast<MethodEngine*>(engine)->keys; }

gboolean process_key_event(IBusEngine* engine, guint keyval, guint keycode, guint state) {
    EngineKeys* keys = keys_of(engine);
    return keys != nullptr ? keys->key_event(engine, keyval, keycode, state) : FALSE;
}

void drop_pending(IBusEngine* engine) {
    if (EngineKeys* keys = keys_of(engine)) keys->drop_pending(engine);
}

void reset(IBusEngine* engine) {
    drop_pending(engine);
    if (auto parent = IBUS_ENGINE_CLASS(method_engine_parent_class)->reset) parent(engine);
}

void focus_out(IBusEngine* engine) {
    drop_pending(engine);
    if (auto parent = IBUS_ENGINE_CLASS(method_engine_parent_class)->focus_out) parent(engine);
}

void disable(IBusEngine* engine) {
    drop_pending(engine);
    if (auto parent = IBUS_ENGINE_CLASS(method_engine_parent_class)->disable) parent(engine);
}

// The engine name is known once the factory has set the construct properties.
void constructed(GObject* object) {
    G_OBJECT_CLASS(method_engine_parent_class)->constructed(object);
    auto* engine = reinterpret_cast<MethodEngine*>(object);
    if (const IbusMethod* method = method_named(ibus_engine_get_name(&engine->parent)))
        engine->keys = new EngineKeys(method->table);
}

void finalize(GObject* object) {
    delete reinterpret_cast<MethodEngine*>(object)->keys;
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

void method_engine_init(MethodEngine* engine) { engine->keys = nullptr; }

}  // namespace extrakit::im
