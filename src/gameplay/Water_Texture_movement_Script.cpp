/*
 * Sets the texture offset from total game time, looking the renderer up anew each frame, so a
 * material that arrives later starts to scroll.
 */
#include "gameplay/Water_Texture_movement_Script.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void Water_Texture_movement_Script::update() {
    const auto* renderer = game_object().get_component<platform::MeshRenderer>();
    if (renderer == nullptr || renderer->material() == nullptr) {
        // The lookup is repeated every frame; this flag keeps a missing material from being logged
        // each time.
        if (!reported_) {
            platform::log_error("Water_Texture_movement_Script on '" + game_object().path() +
                                "': the object has no material to scroll");
        }
        reported_ = true;
        return;
    }
    const auto t = static_cast<float>(engine().time().time());
    renderer->material()->set_main_texture_offset({0.0f, -t});
}
