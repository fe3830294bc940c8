/*
 * Compares the ride camera's state with the last one seen and acts only when it flips. On
 * boarding, the rider figure takes the stored child's material and look, is lowered to the seat
 * and shown. On leaving, or when the dressing fails, it is hidden.
 */
#include "gameplay/Ride_Rider.h"

#include "platform/core/Engine.h"
#include "platform/render/CharacterLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

void Ride_Rider::start() { Rider->set_active(false); }

void Ride_Rider::late_update() {
    const bool boarded = Ride_Camera->active_self();
    if (boarded == boarded_) return;
    boarded_ = boarded;
    shown_ = boarded && dress_as(engine().store().get_int(StoredKeys::Selected_Gun));
    Rider->set_active(shown_);
}

bool Ride_Rider::dress_as(int n) {
    // Tested before the subtraction below, so neither 0 nor a number past the list can become an
    // index.
    if (n < 1 || n > static_cast<int>(Players.size())) return false;
    const platform::GameObject& child = *Players[static_cast<std::size_t>(n - 1)];
    const auto* mesh = child.get_component<platform::MeshRenderer>();
    auto* own_mesh = Rider->get_component<platform::MeshRenderer>();
    if (mesh == nullptr || own_mesh == nullptr) return false;
    own_mesh->set_material(mesh->material());
    // Begins from the default look, so a child without a look component does not inherit the
    // previous rider's.
    platform::FigureLook look;
    if (const auto* child_look = child.get_component<platform::CharacterLook>()) look = child_look->look;
    if (auto* own_look = Rider->get_component<platform::CharacterLook>()) {
        own_look->look = look;
    } else {
        Rider->add_component<platform::CharacterLook>(look);
    }
    // Feet below the seat by the seat's height on this child's figure.
    const float seat = platform::CharacterLook::kSeatFraction * own_mesh->size().y * look.height;
    Rider->transform().set_local_position({0, -seat, 0});
    return true;
}
