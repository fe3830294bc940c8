/*
 * Folds the running scene and the key-value store into one 64-bit number, for comparing the end
 * states of runs. Everything goes through a single accumulator, so the order of feeding is part of
 * the result: adding, dropping or moving a step changes the hashes, and ones recorded earlier no
 * longer match.
 */
#include "scenario/StateHash.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/Declarations.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "scenario/GameDeclarations.h"

namespace {

// FNV-1a over the bytes fed to it; each text is followed by a zero, so that
// "ab"+"c" and "a"+"bc" differ.
class Fnv {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            // The xor comes before the multiply, as FNV-1a requires; the product wraps modulo
            // 2^64.
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ULL;
        }
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        bytes("", 1);
    }
    void whole(std::int64_t v) { bytes(&v, sizeof v); }
    void number(float v) {
        std::uint32_t bits = 0;
        // Hashes the exact bits without rounding, so 0.0 and -0.0 count as different.
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void number(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void add_value(Fnv& h, const platform::DeclaredValue& v) {
    // The kind goes in first, so values of different kinds with equal contents still feed
    // different bytes.
    h.whole(static_cast<std::int64_t>(v.kind));
    h.whole(v.whole);
    h.number(v.number);
    h.text(v.text);
}

void add_object(Fnv& h, platform::GameObject& o) {
    h.text(o.path());
    h.text(o.tag());
    h.whole(o.active_self() ? 1 : 0);
    h.whole(o.active_in_hierarchy() ? 1 : 0);
    const platform::Transform& t = o.transform();
    const platform::Vec3 p = t.position();
    const platform::Quat r = t.rotation();
    const platform::Vec3 s = t.local_scale();
    for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z}) h.number(f);
    for (const auto& type : game_declarations().types()) {
        const platform::Component* c = type->on(o);
        if (c == nullptr) continue;
        // Names the component ahead of its fields, so even one without declared fields leaves its
        // mark.
        h.text(type->name);
        for (const auto& field : type->fields) {
            h.text(field.name);
            add_value(h, field.read(*c));
        }
    }
}

}  // namespace

std::uint64_t state_hash(platform::Engine& engine) {
    Fnv h;
    if (platform::Scene* scene = engine.scenes().current()) {
        h.text(engine.scenes().current_name());
        for (const auto& o : scene->objects()) {
            if (!o->destroyed()) add_object(h, *o);
        }
    }
    // Fed even when no scene is running, to mark where the stored values begin.
    h.text("store");
    for (const auto& [key, value] : engine.store().entries()) {
        h.text(key);
        h.whole(value);
    }
    return h.value();
}

std::string state_hash_text(platform::Engine& engine) {
    char buffer[20];
    // Leading zeros are kept; sixteen digits and the terminator take 17 of the 20 bytes.
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(state_hash(engine)));
    return buffer;
}
