#pragma once

#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace platform {

class Animator;

enum class CharacterPose { Idle, Walk, Swim, Slide, Wave };
enum class FigurePartShape { Sphere, Capsule, Hemisphere };
enum class FigureColour { Clothes, Trousers, Skin, Hair, Eyes };

struct FigurePart {
    FigurePartShape shape;
    FigureColour colour;
    Vec3 position;  // centre, in the figure's unit box (y from -0.5 feet to 0.5 top of the head)
    Quat rotation;
    Vec3 size;
};

// A child drawn from a few rounded parts, facing +z, posed by what its
// animation controller says (or, without one, by how fast it moves).
class CharacterFigure {
public:
    // The animator's declared pose wins: swimming, then waving (standing
    // with one arm over the head, a child saying hello on a loading screen),
    // then sliding (sitting down), then walking. Without one, going downhill
    // fast sits the figure down (a dummy on a slide), and a declared speed
    // over 0.1 m/s or a measured speed over 0.4 m/s walks. Speeds in metres
    // per second, `climb` positive upwards.
    static CharacterPose pose_for(const Animator* animator, float measured_speed, float climb = 0.0f);
    // The parts at `time` seconds into the pose's cycle.
    static std::vector<FigurePart> parts(CharacterPose pose, float time);
};

}  // namespace platform
