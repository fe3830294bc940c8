#pragma once

#include <string>

#include "platform/core/Color.h"

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Vec2&) const = default;
};

// Procedural textures the renderer knows how to make; the game ships no images.
enum class TextureKind { None, Checker, Stripes, Water, Grass, Snow, Stars, Wood, Brick, Clouds };

// Shading properties of a surface or a sky.
struct ShadingProperties {
    Color color{};
    Color emission{0, 0, 0, 1};
    TextureKind texture = TextureKind::None;
    Vec2 texture_scale{1, 1};
    Vec2 main_texture_offset{};
    float smoothness = 0.2f;
    // Skies: horizon and zenith colours and the strength of the sun disc.
    Color sky_horizon{0.8f, 0.9f, 1.0f, 1.0f};
    Color sky_zenith{0.3f, 0.55f, 0.95f, 1.0f};
    float sun_strength = 1.0f;
    // Skies: the light the sky sheds into the shade, in place of the scene's
    // ambient light; unused while its alpha is 0.
    Color sky_ambient{0, 0, 0, 0};
    bool operator==(const ShadingProperties&) const = default;
};

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    ShadingProperties& properties() { return properties_; }
    const ShadingProperties& properties() const { return properties_; }
    // Copies every shading property (colours, textures, values); the name stays.
    void copy_properties_from(const Material& other) { properties_ = other.properties_; }

    Vec2 main_texture_offset() const { return properties_.main_texture_offset; }
    void set_main_texture_offset(Vec2 offset) { properties_.main_texture_offset = offset; }

private:
    std::string name_;
    ShadingProperties properties_;
};

}  // namespace platform
