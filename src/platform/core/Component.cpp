/*
 * Leads a component from its owner to the scene and the engine, and ties its references and
 * sequences to it. The shortcuts go through owner_ without a check, so they hold only once
 * GameObject::attach has set it, not in a component's constructor.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

RefBase::RefBase(Component* owner, const char* field) : field_(field) {
    // Listed by address, in order of construction; without an owner the field goes unlisted.
    if (owner != nullptr) owner->references_.push_back(this);
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Log& Component::log() const { return engine().log(); }

void Component::start_sequence(Sequence sequence) {
    Scene& s = scene();
    s.sequences().start(*this, std::move(sequence), s.engine().time().time());
}

void Component::stop_all_sequences() { scene().sequences().stop_all_of(*this); }

std::string Component::type_name() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free as the deleter; when it fails, the mangled
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace platform
