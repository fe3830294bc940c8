/*
 * Splits the work between frames and physics steps: update() reads key releases and keeps the
 * steering frame on the ball, while fixed_update() applies the forces. inputJump carries a jump
 * request from the one to the other, and forwardVector holds the steering direction apart from the
 * ball's own rotation, which changes as it rolls.
 */
#include "gameplay/BallController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"

void BallController::start() {
    inputJump = false;
    movement = {};
    grounded = false;
    rb = game_object().get_component<platform::Rigidbody>();
    // Without a body the ball gets no forces, but the steering frame still follows and turns.
    if (rb == nullptr)
        platform::log_error("BallController on '" + game_object().path() + "': the ball has no Rigidbody");
    forwardVector = transform().forward();
    parent->transform().set_rotation(platform::Quat::look_rotation(forwardVector, platform::Vec3::up()));
}

void BallController::turn(float degrees) {
    forwardVector = platform::Quat::angle_axis(degrees, platform::Vec3::up()).rotate(forwardVector);
    parent->transform().set_rotation(platform::Quat::look_rotation(forwardVector, platform::Vec3::up()));
}

void BallController::update() {
    const platform::Input& input = engine().input();
    parent->transform().set_position(transform().position());
    if (input.get_key_up(platform::Key::Space)) inputJump = true;
    if (input.get_key_up(platform::Key::Q)) turn(-90.0f);
    if (input.get_key_up(platform::Key::E)) turn(90.0f);
}

// A jump asked for in the air is dropped here rather than kept for the landing.
void BallController::fixed_update() {
    const platform::Input& input = engine().input();
    const float h = input.get_axis("Horizontal");
    const float v = input.get_axis("Vertical");
    // Turns the axes from the steering frame into world directions, so after a quarter turn the
    // same key pushes along the new heading.
    movement = parent->transform().rotation().rotate({h, 0.0f, v});
    if (rb != nullptr) rb->add_force(movement * speed);
    // The ray starts at the object's position, not its surface, so kGroundRay must be longer than
    // the distance from there to the ground at rest.
    grounded = platform::raycast_down(scene(), transform().position(), kGroundRay, layerMask).has_value();
    if (inputJump && grounded && rb != nullptr) rb->add_force(platform::Vec3::up() * jumpStrength);
    inputJump = false;
}
