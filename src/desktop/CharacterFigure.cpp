/*
 * Chooses a pose for a child figure and turns that pose and a time into a flat list of coloured
 * shapes. The pose comes from the animator first and from measured motion otherwise; a switch then
 * maps it to limb angles plus one turn for the whole body. Each shape goes through the same body
 * turn about the same pivot, so the figure tilts as one piece. Nothing is stored between calls:
 * the same pose and time give the same parts.
 */
#include "desktop/CharacterFigure.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/Animator.h"

namespace platform {

namespace {

// A limb hanging from `pivot`, turned by `rot` about it.
FigurePart limb(FigureColour colour, Vec3 pivot, float length, float width, const Quat& rot, const Quat& body,
                const Vec3& body_pivot) {
    // A part is placed by its centre, so half the length is turned about the pivot and the joint
    // itself stays put. An unturned leg from the hip at -0.06 with length 0.44 has its centre at
    // -0.28 and its end at -0.5, the feet line.
    const Vec3 centre = pivot + rot.rotate({0, -length * 0.5f, 0});
    // The limb's own turn comes first and the body's second; swapping the factors would swing
    // limbs about the world's axes instead of the body's.
    return {FigurePartShape::Capsule, colour, body_pivot + body.rotate(centre - body_pivot), body * rot,
            {width, length, width}};
}

FigurePart solid(FigurePartShape shape, FigureColour colour, Vec3 centre, Vec3 size, const Quat& body,
                 const Vec3& body_pivot, const Quat& own = Quat::identity()) {
    return {shape, colour, body_pivot + body.rotate(centre - body_pivot), body * own, size};
}

}  // namespace

CharacterPose CharacterFigure::pose_for(const Animator* animator, float measured_speed, float climb) {
    bool walk = measured_speed > 0.4f;
    // Both limits must be passed, so a steep drop with little measured speed does not sit the
    // figure down.
    const bool downhill = climb < -1.0f && measured_speed > 1.0f;
    if (animator != nullptr) {
        // An empty optional equals none of the poses, so an animator without a declared pose falls
        // through to the speed tests.
        const std::optional<AnimatorPose> declared = animator->pose();
        if (declared == AnimatorPose::Swim) return CharacterPose::Swim;
        if (declared == AnimatorPose::Wave) return CharacterPose::Wave;
        if (declared == AnimatorPose::Slide) return CharacterPose::Slide;
        // Walking only sets a flag instead of returning, so a fast descent still wins: climb -2 at
        // speed 3 gives Slide even when Walk is declared.
        if (declared == AnimatorPose::Walk || animator->speed() > 0.1f) walk = true;
    }
    if (downhill) return CharacterPose::Slide;
    return walk ? CharacterPose::Walk : CharacterPose::Idle;
}

std::vector<FigurePart> CharacterFigure::parts(CharacterPose pose, float t) {
    // Angles are in degrees. These defaults hold for whatever a pose leaves unset, such as the
    // legs in Idle.
    float leg_l = 0.0f, leg_r = 0.0f, arm_l = 8.0f, arm_r = 8.0f, arm_side = 8.0f;
    // Negative means unset, and the right arm then mirrors the left through arm_side.
    float arm_side_r = -1.0f;  // the right arm's own sideways angle, when it has one
    Quat body = Quat::identity();
    Vec3 body_pivot{0, 0, 0};
    switch (pose) {
    case CharacterPose::Idle: {
        const float breathe = std::sin(t * 2.0f) * 3.0f;
        arm_l = arm_r = breathe;
        break;
    }
    case CharacterPose::Walk: {
        // One full stride takes 2π/9, about 0.7 seconds. Each arm gets the opposite sign of the
        // leg on its side, as in a natural gait.
        const float swing = std::sin(t * 9.0f) * 35.0f;
        leg_l = swing;
        leg_r = -swing;
        arm_l = -swing;
        arm_r = swing;
        break;
    }
    case CharacterPose::Swim: {
        // Face down along +z, arms turning over in a crawl, legs fluttering.
        body = Quat::euler(80.0f, 0.0f, 0.0f);
        body_pivot = {0, -0.1f, 0};
        const float stroke = t * 5.0f;
        // 57.3 turns radians into degrees and fmod keeps the angle below 360. The arms stay half a
        // turn apart: at t = 1 they stand at 286.5 and 106.5.
        arm_l = std::fmod(stroke * 57.3f, 360.0f);
        arm_r = std::fmod(stroke * 57.3f + 180.0f, 360.0f);
        arm_side = 12.0f;
        leg_l = std::sin(t * 12.0f) * 15.0f;
        leg_r = -leg_l;
        break;
    }
    case CharacterPose::Wave:
        // The right arm up beside the head, swaying from the shoulder twice a
        // second; the left one hangs, and the child bobs a little on its toes.
        arm_l = std::sin(t * 2.0f) * 3.0f;
        arm_r = -10.0f;
        // Runs from 120 to 170, so it never goes negative and is never taken for unset.
        arm_side_r = 145.0f + std::sin(t * 12.0f) * 25.0f;
        // Pivoting at the soles keeps the feet planted while the head sways.
        body_pivot = {0, -0.5f, 0};
        body = Quat::euler(0.0f, 0.0f, std::sin(t * 6.0f) * 3.0f);
        break;
    case CharacterPose::Slide:
        // Sitting, leaning back, arms up for the fun of it.
        body = Quat::euler(-20.0f, 0.0f, 0.0f);
        body_pivot = {0, -0.05f, 0};
        leg_l = leg_r = -80.0f;
        arm_l = arm_r = -150.0f;
        arm_side = 20.0f;
        break;
    }
    std::vector<FigurePart> out;
    const float hip_y = -0.06f;
    // Child proportions: a big head, a round body, short sturdy limbs.
    out.push_back(limb(FigureColour::Trousers, {-0.08f, hip_y, 0}, 0.44f, 0.14f, Quat::euler(leg_l, 0, 0), body,
                       body_pivot));
    out.push_back(limb(FigureColour::Trousers, {0.08f, hip_y, 0}, 0.44f, 0.14f, Quat::euler(leg_r, 0, 0), body,
                       body_pivot));
    out.push_back(solid(FigurePartShape::Capsule, FigureColour::Clothes, {0, 0.08f, 0}, {0.36f, 0.38f, 0.25f}, body,
                        body_pivot));
    const float shoulder_y = 0.2f;
    out.push_back(limb(FigureColour::Skin, {-0.21f, shoulder_y, 0}, 0.3f, 0.1f,
                       Quat::euler(arm_l, 0, -arm_side), body, body_pivot));
    out.push_back(limb(FigureColour::Skin, {0.21f, shoulder_y, 0}, 0.3f, 0.1f,
                       Quat::euler(arm_r, 0, arm_side_r >= 0.0f ? arm_side_r : arm_side), body, body_pivot));
    out.push_back(solid(FigurePartShape::Sphere, FigureColour::Skin, {0, 0.355f, 0}, {0.3f, 0.3f, 0.3f}, body,
                        body_pivot));
    // Slightly wider than the head's 0.3 and set back, so the hair covers the skull and leaves the
    // face free.
    out.push_back(solid(FigurePartShape::Hemisphere, FigureColour::Hair, {0, 0.37f, -0.015f}, {0.325f, 0.24f, 0.325f},
                        body, body_pivot, Quat::euler(-15.0f, 0, 0)));
    for (float side : {-0.06f, 0.06f}) {
        out.push_back(solid(FigurePartShape::Sphere, FigureColour::Eyes, {side, 0.37f, 0.14f}, {0.05f, 0.06f, 0.03f},
                            body, body_pivot));
    }
    return out;
}

}  // namespace platform
