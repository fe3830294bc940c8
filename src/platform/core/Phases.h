#pragma once

#include <type_traits>

namespace platform {

class Component;

// The frame phases a component class takes part in, besides start, which
// every component gets. A class that has its own fixed_update, update or
// late_update says so in one line, and only then is it called in that phase:
//
//     static constexpr Phases kPhases = Phases::Update | Phases::LateUpdate;
//
// add_component checks the line against the hooks the class overrides, so a
// class cannot join a phase it has no hook for, nor miss one it has.
enum class Phases : unsigned {
    None = 0,
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
};

constexpr Phases operator|(Phases a, Phases b) {
    return static_cast<Phases>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool joins(Phases declared, Phases phase) {
    return (static_cast<unsigned>(declared) & static_cast<unsigned>(phase)) != 0;
}

// The phases whose hooks T overrides. A hook T leaves alone names Component
// itself as its class, one T or a base of it overrides names that class.
template <class T, class Base = Component>
constexpr Phases overridden_phases() {
    using Hook = void (Base::*)();
    Phases out = Phases::None;
    if constexpr (!std::is_same_v<decltype(&T::fixed_update), Hook>) out = out | Phases::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), Hook>) out = out | Phases::Update;
    if constexpr (!std::is_same_v<decltype(&T::late_update), Hook>) out = out | Phases::LateUpdate;
    return out;
}

}  // namespace platform
