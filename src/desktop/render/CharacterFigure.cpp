#include "desktop/render/CharacterFigure.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Animator.h"

namespace platform {

namespace {

// How the limbs and the body stand in one pose, in degrees: a limb's pitch
// swings it forward (negative) or back, its roll spreads it sideways.
struct Stance {
    float leg_l = 0.0f, leg_r = 0.0f, leg_side = 0.0f;
    float arm_l = 8.0f, arm_r = 8.0f, arm_side = 8.0f;
    float arm_side_r = -1.0f;  // the right arm's own sideways angle, when it has one
    Quat body = Quat::identity();
    Vec3 body_pivot{0, 0, 0};
};

Stance stance_for(CharacterPose pose, float t) {
    Stance s;
    switch (pose) {
    case CharacterPose::Idle: {
        const float breathe = std::sin(t * 2.0f) * 3.0f;
        s.arm_l = s.arm_r = breathe;
        break;
    }
    case CharacterPose::Walk: {
        const float swing = std::sin(t * 9.0f) * 35.0f;
        s.leg_l = swing;
        s.leg_r = -swing;
        s.arm_l = -swing;
        s.arm_r = swing;
        break;
    }
    case CharacterPose::Swim: {
        // Face down along +z, arms turning over in a crawl, legs fluttering.
        s.body = Quat::euler(80.0f, 0.0f, 0.0f);
        s.body_pivot = {0, -0.1f, 0};
        const float stroke = t * 5.0f;
        s.arm_l = std::fmod(stroke * 57.3f, 360.0f);
        s.arm_r = std::fmod(stroke * 57.3f + 180.0f, 360.0f);
        s.arm_side = 12.0f;
        s.leg_l = std::sin(t * 12.0f) * 15.0f;
        s.leg_r = -s.leg_l;
        break;
    }
    case CharacterPose::Wave:
        // The right arm up beside the head, swaying from the shoulder twice a
        // second; the left one hangs, and the child bobs a little on its toes.
        s.arm_l = std::sin(t * 2.0f) * 3.0f;
        s.arm_r = -10.0f;
        s.arm_side_r = 145.0f + std::sin(t * 12.0f) * 25.0f;
        s.body_pivot = {0, -0.5f, 0};
        s.body = Quat::euler(0.0f, 0.0f, std::sin(t * 6.0f) * 3.0f);
        break;
    case CharacterPose::Slide:
        // Sitting, leaning back, arms up for the fun of it.
        s.body = Quat::euler(-20.0f, 0.0f, 0.0f);
        s.body_pivot = {0, -0.05f, 0};
        s.leg_l = s.leg_r = -80.0f;
        s.arm_l = s.arm_r = -150.0f;
        s.arm_side = 20.0f;
        break;
    case CharacterPose::Sit:
        // Upright on a seat, legs out in front, hands forward on the wheel or the bar.
        s.body = Quat::euler(-5.0f, 0.0f, 0.0f);
        s.body_pivot = {0, -0.06f, 0};
        s.leg_l = s.leg_r = -80.0f + std::sin(t * 3.0f) * 6.0f;
        s.arm_l = s.arm_r = -60.0f;
        s.arm_side = 6.0f;
        break;
    case CharacterPose::Astride:
        // Legs either side of the horse, hands forward on its pole.
        s.leg_l = s.leg_r = -25.0f;
        s.leg_side = 32.0f;
        s.arm_l = s.arm_r = -55.0f;
        s.arm_side = 4.0f;
        break;
    }
    return s;
}

class Builder {
public:
    Builder(std::vector<FigurePart>& out, const Stance& s) : out_(out), s_(s) {}

    // A limb hanging from `pivot`, turned by `rot` about it.
    void limb(FigureColour colour, Vec3 pivot, float length, float width, const Quat& rot) {
        const Vec3 centre = pivot + rot.rotate({0, -length * 0.5f, 0});
        out_.push_back({FigurePartShape::Capsule, colour, placed(centre), s_.body * rot, {width, length, width}});
    }
    void solid(FigurePartShape shape, FigureColour colour, Vec3 centre, Vec3 size,
               const Quat& own = Quat::identity()) {
        out_.push_back({shape, colour, placed(centre), s_.body * own, size});
    }
    // A piece that hangs from `pivot` with a limb turned by `rot`, at
    // `local` from the pivot in the limb's own frame.
    void on_limb(FigurePartShape shape, FigureColour colour, Vec3 pivot, const Quat& rot, Vec3 local, Vec3 size) {
        out_.push_back({shape, colour, placed(pivot + rot.rotate(local)), s_.body * rot, size});
    }

private:
    Vec3 placed(const Vec3& p) const { return s_.body_pivot + s_.body.rotate(p - s_.body_pivot); }
    std::vector<FigurePart>& out_;
    const Stance& s_;
};

constexpr float kHipY = CharacterLook::kSeatFraction - 0.5f;
constexpr float kLegLength = 0.44f;
constexpr float kShoulderY = 0.19f;
constexpr float kHeadY = 0.365f;

void legs(Builder& b, const Stance& s, const FigureLook& look) {
    const bool bare = look.outfit != Outfit::Trousers;
    const float pitches[2] = {s.leg_l, s.leg_r};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Vec3 hip{0.055f * side, kHipY, 0};
        const Quat rot = Quat::euler(pitches[i], 0, s.leg_side * side);
        b.limb(bare ? FigureColour::Skin : FigureColour::Trousers, hip, kLegLength, 0.09f, rot);
        if (look.outfit == Outfit::Shorts) b.limb(FigureColour::Trousers, hip, 0.18f, 0.11f, rot);
        b.on_limb(FigurePartShape::Sphere, FigureColour::Shoes, hip, rot, {0, -kLegLength + 0.03f, 0.025f},
                  {0.1f, 0.07f, 0.15f});
    }
    // A skirt or a dress flares from the waist and follows the thighs a little.
    const Quat lean = Quat::euler(0.35f * (s.leg_l + s.leg_r) * 0.5f, 0, 0);
    if (look.outfit == Outfit::Skirt) {
        b.on_limb(FigurePartShape::Cone, FigureColour::Trousers, {0, kHipY + 0.04f, 0}, lean, {0, 0.0f, 0},
                  {0.3f, 0.22f, 0.25f});
    } else if (look.outfit == Outfit::Dress) {
        b.on_limb(FigurePartShape::Cone, FigureColour::Clothes, {0, kHipY + 0.08f, 0}, lean, {0, 0.0f, 0},
                  {0.32f, 0.34f, 0.26f});
    }
}

void body_and_arms(Builder& b, const Stance& s) {
    b.solid(FigurePartShape::Capsule, FigureColour::Clothes, {0, 0.08f, 0}, {0.22f, 0.34f, 0.16f});
    const float pitches[2] = {s.arm_l, s.arm_r};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Vec3 shoulder{0.13f * side, kShoulderY, 0};
        const float spread = i == 1 && s.arm_side_r >= 0.0f ? s.arm_side_r : s.arm_side;
        const Quat rot = Quat::euler(pitches[i], 0, spread * side);
        b.limb(FigureColour::Skin, shoulder, 0.28f, 0.07f, rot);
    }
}

void face(Builder& b) {
    b.solid(FigurePartShape::Sphere, FigureColour::Skin, {0, kHeadY, 0}, {0.27f, 0.27f, 0.25f});
    // Big dark eyes and a smile, standing a little out of the face so they show from afar.
    for (float side : {-0.052f, 0.052f}) {
        b.solid(FigurePartShape::Sphere, FigureColour::Eyes, {side, kHeadY + 0.012f, 0.118f}, {0.05f, 0.062f, 0.035f});
    }
    b.solid(FigurePartShape::Sphere, FigureColour::Mouth, {0, kHeadY - 0.058f, 0.112f}, {0.07f, 0.022f, 0.03f});
}

void hair(Builder& b, const FigureLook& look) {
    const Quat back = Quat::euler(-12.0f, 0, 0);
    switch (look.hair_style) {
    case HairStyle::Curly:
        // A puff of curls, round and wide.
        b.solid(FigurePartShape::Hemisphere, FigureColour::Hair, {0, kHeadY - 0.005f, -0.015f}, {0.35f, 0.38f, 0.33f},
                back);
        for (float side : {-0.1f, 0.1f}) {
            b.solid(FigurePartShape::Sphere, FigureColour::Hair, {side, kHeadY - 0.03f, -0.07f}, {0.15f, 0.15f, 0.15f});
        }
        return;
    default: break;
    }
    b.solid(FigurePartShape::Hemisphere, FigureColour::Hair, {0, kHeadY + 0.01f, -0.012f}, {0.29f, 0.27f, 0.28f},
            back);
    switch (look.hair_style) {
    case HairStyle::Long:
        b.solid(FigurePartShape::Capsule, FigureColour::Hair, {0, kHeadY - 0.075f, -0.075f}, {0.27f, 0.3f, 0.1f});
        break;
    case HairStyle::Pigtails:
        for (float side : {-1.0f, 1.0f}) {
            b.solid(FigurePartShape::Capsule, FigureColour::Hair, {0.15f * side, kHeadY - 0.04f, -0.04f},
                    {0.08f, 0.16f, 0.08f}, Quat::euler(0, 0, -25.0f * side));
        }
        break;
    case HairStyle::Bun:
        b.solid(FigurePartShape::Sphere, FigureColour::Hair, {0, kHeadY + 0.14f, -0.06f}, {0.12f, 0.12f, 0.12f});
        break;
    case HairStyle::Spiky:
        for (float x : {-0.06f, 0.0f, 0.06f}) {
            b.solid(FigurePartShape::Cone, FigureColour::Hair, {x, kHeadY + 0.15f, -0.02f + std::fabs(x) * 0.3f},
                    {0.08f, 0.11f, 0.08f}, Quat::euler(-10.0f, 0, -x * 250.0f));
        }
        break;
    default: break;
    }
}

void hat(Builder& b, const FigureLook& look) {
    switch (look.hat_style) {
    case HatStyle::None: break;
    case HatStyle::Cap:
        b.solid(FigurePartShape::Hemisphere, FigureColour::Hat, {0, kHeadY + 0.04f, -0.005f}, {0.3f, 0.24f, 0.29f});
        b.solid(FigurePartShape::Cylinder, FigureColour::Hat, {0, kHeadY + 0.05f, 0.12f}, {0.2f, 0.018f, 0.17f},
                Quat::euler(-8.0f, 0, 0));
        break;
    case HatStyle::Beanie:
        b.solid(FigurePartShape::Hemisphere, FigureColour::Hat, {0, kHeadY + 0.02f, -0.01f}, {0.3f, 0.32f, 0.29f},
                Quat::euler(-8.0f, 0, 0));
        b.solid(FigurePartShape::Sphere, FigureColour::Hat, {0, kHeadY + 0.185f, -0.02f}, {0.075f, 0.075f, 0.075f});
        break;
    case HatStyle::Bow:
        for (float side : {-1.0f, 1.0f}) {
            b.solid(FigurePartShape::Sphere, FigureColour::Hat, {0.075f + 0.05f * side, kHeadY + 0.13f, 0.0f},
                    {0.08f, 0.055f, 0.03f}, Quat::euler(0, 0, 25.0f * side));
        }
        b.solid(FigurePartShape::Sphere, FigureColour::Hat, {0.075f, kHeadY + 0.13f, 0.005f}, {0.035f, 0.035f, 0.035f});
        break;
    case HatStyle::Crown:
        b.solid(FigurePartShape::Cylinder, FigureColour::Hat, {0, kHeadY + 0.15f, -0.01f}, {0.16f, 0.05f, 0.16f});
        for (float x : {-0.05f, 0.0f, 0.05f}) {
            b.solid(FigurePartShape::Cone, FigureColour::Hat, {x, kHeadY + 0.2f, 0.05f - std::fabs(x) * 0.5f},
                    {0.04f, 0.06f, 0.04f});
        }
        break;
    case HatStyle::Sunhat:
        b.solid(FigurePartShape::Cylinder, FigureColour::Hat, {0, kHeadY + 0.07f, 0}, {0.46f, 0.015f, 0.46f},
                Quat::euler(-6.0f, 0, 0));
        b.solid(FigurePartShape::Cylinder, FigureColour::Hat, {0, kHeadY + 0.11f, -0.005f}, {0.25f, 0.09f, 0.25f});
        break;
    }
}

// Shrinks the figure toward its feet, the middle of the bottom of its box.
void scale_to_height(std::vector<FigurePart>& parts, float height) {
    if (height == 1.0f) return;
    for (FigurePart& p : parts) {
        p.position = {p.position.x * height, -0.5f + (p.position.y + 0.5f) * height, p.position.z * height};
        p.size = p.size * height;
    }
}

}  // namespace

CharacterPose CharacterFigure::pose_for(const Animator* animator, float measured_speed, float climb) {
    bool walk = measured_speed > 0.4f;
    const bool downhill = climb < -1.0f && measured_speed > 1.0f;
    if (animator != nullptr) {
        switch (animator->pose().value_or(AnimatorPose::Walk)) {
        case AnimatorPose::Swim: return CharacterPose::Swim;
        case AnimatorPose::Wave: return CharacterPose::Wave;
        case AnimatorPose::Sit: return CharacterPose::Sit;
        case AnimatorPose::Astride: return CharacterPose::Astride;
        case AnimatorPose::Slide: return CharacterPose::Slide;
        case AnimatorPose::Walk: break;
        }
        if (animator->pose() == AnimatorPose::Walk || animator->speed() > 0.1f) walk = true;
    }
    if (downhill) return CharacterPose::Slide;
    return walk ? CharacterPose::Walk : CharacterPose::Idle;
}

std::vector<FigurePart> CharacterFigure::parts(CharacterPose pose, float t, const FigureLook& look) {
    std::vector<FigurePart> out;
    parts(pose, t, look, out);
    return out;
}

void CharacterFigure::parts(CharacterPose pose, float t, const FigureLook& look, std::vector<FigurePart>& out) {
    const Stance s = stance_for(pose, t);
    out.clear();
    out.reserve(28);
    Builder b(out, s);
    // Child proportions: a big round head, a small body, short sturdy limbs.
    legs(b, s, look);
    body_and_arms(b, s);
    face(b);
    hair(b, look);
    hat(b, look);
    scale_to_height(out, std::clamp(look.height, 0.3f, 1.5f));
}

}  // namespace platform
