#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"
#include "platform/core/Color.h"

namespace platform {

enum class ParticleKind { Snow, Sparkle, Splash };

// A particle effect drawn by the renderer around its object while active.
class ParticleEmitter : public Component {
public:
    ParticleEmitter(ParticleKind kind, Vec3 area, int count) : kind(kind), area(area), count(count) {}
    ParticleKind kind;
    Vec3 area;
    int count;
    Color color{1, 1, 1, 1};
    float fall_speed = 1.5f;
};

}  // namespace platform
