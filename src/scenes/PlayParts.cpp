/*
 * Makes the park's small pieces in the scene that PlayParts refers to. Each piece helper creates
 * an object under the given parent, places it and adds its components; block builds on shape, and
 * paint on material. Pieces are returned by reference so that a builder can add more to them.
 */
#include "scenes/PlayParts.h"

#include <cstdio>

#include "platform/core/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

using platform::GameObject;
using platform::Material;
using platform::MeshShape;
using platform::Vec3;

Material& PlayParts::material(const std::string& name, platform::Color color, platform::TextureKind texture) {
    // The name alone decides a match: a later call with another colour or texture gets the first
    // material back unchanged.
    for (const auto& m : scene.materials()) {
        if (m->name() == name) return *m;
    }
    Material& m = scene.create_material(name);
    m.properties().color = color;
    m.properties().texture = texture;
    return m;
}

Material& PlayParts::paint(platform::Color c) {
    char name[32];
    // Adding 0.5 rounds each channel to the nearest byte: 0.5 gives 128, written 80. Alpha is not
    // in the name, so colours differing only in alpha share one material.
    std::snprintf(name, sizeof name, "Paint_%02X%02X%02X", static_cast<unsigned>(c.r * 255.0f + 0.5f),
                  static_cast<unsigned>(c.g * 255.0f + 0.5f), static_cast<unsigned>(c.b * 255.0f + 0.5f));
    return material(name, c);
}

GameObject& PlayParts::shape(const std::string& name, GameObject* parent, MeshShape mesh, Vec3 position, Vec3 size,
                             Material& mat) {
    GameObject& obj = scene.create(name, parent);
    obj.transform().set_local_position(position);
    obj.add_component<platform::MeshRenderer>(mesh, &mat, size);
    return obj;
}

GameObject& PlayParts::block(const std::string& name, GameObject* parent, Vec3 position, Vec3 size, Material& mat) {
    GameObject& obj = shape(name, parent, MeshShape::Box, position, size, mat);
    obj.add_component<platform::Collider>(platform::ColliderShape::Box, size);
    return obj;
}

GameObject& PlayParts::trigger(const std::string& name, const std::string& tag, GameObject* parent, Vec3 position,
                               Vec3 size) {
    GameObject& obj = scene.create(name, parent);
    obj.set_tag(tag);
    obj.transform().set_local_position(position);
    // The box is raised by half its height to stand on the position: a height of 3 puts its centre
    // at 1.5.
    obj.add_component<platform::Collider>(platform::ColliderShape::Box, size, true, Vec3{0, size.y * 0.5f, 0});
    return obj;
}

GameObject& PlayParts::point(const std::string& name, GameObject* parent, Vec3 position) {
    GameObject& obj = scene.create(name, parent);
    obj.transform().set_local_position(position);
    return obj;
}

GameObject& PlayParts::camera(const std::string& name, GameObject* parent, Vec3 position, Vec3 target, float depth) {
    GameObject& obj = scene.create(name, parent);
    // Set in world space, unlike the other helpers' local positions, so it matches the world
    // target.
    obj.transform().set_position(position);
    obj.transform().set_rotation(platform::Quat::look_rotation(target - position));
    obj.add_component<platform::Camera>(depth);
    return obj;
}
