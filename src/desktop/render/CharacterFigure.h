#pragma once

#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/CharacterLook.h"

namespace platform {

class Animator;

// Riding: sitting on a seat (the car, the swings) or astride (a horse).
enum class CharacterPose { Idle, Walk, Swim, Slide, Wave, Sit, Astride };
enum class FigurePartShape { Sphere, Capsule, Hemisphere, Cone, Cylinder };
enum class FigureColour { Clothes, Trousers, Skin, Hair, Eyes, Hat, Shoes, Mouth };

struct FigurePart {
    FigurePartShape shape;
    FigureColour colour;
    // Centre (a hemisphere's: the middle of its flat side), in the figure's
    // own frame: the same unit every way, y from -0.5 at the feet to 0.5 at
    // the top of the head of a figure of full height.
    Vec3 position;
    Quat rotation;
    Vec3 size;
};

// A child drawn from a few rounded parts, facing +z, posed by what its
// animation controller says (or, without one, by how fast it moves) and
// dressed by its look.
class CharacterFigure {
public:
    // The animator's declared pose wins: swimming, then waving (standing
    // with one arm over the head, a child saying hello on a loading screen),
    // then riding (sitting on a seat, or astride a horse), then sliding
    // (sitting down), then walking. Without one, going downhill fast sits the
    // figure down (a dummy on a slide), and a declared speed over 0.1 m/s or
    // a measured speed over 0.4 m/s walks. Speeds in metres per second,
    // `climb` positive upwards.
    static CharacterPose pose_for(const Animator* animator, float measured_speed, float climb = 0.0f);
    // The parts at `time` seconds into the pose's cycle. A look of a smaller
    // height shrinks the figure toward its feet.
    static std::vector<FigurePart> parts(CharacterPose pose, float time, const FigureLook& look = {});
    // The same into a list the caller keeps (replaced), so that a frame allocates nothing.
    static void parts(CharacterPose pose, float time, const FigureLook& look, std::vector<FigurePart>& out);
};

}  // namespace platform
