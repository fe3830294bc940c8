/*
 * Looks up the renderer once at start, reporting a missing material there, and then sets the
 * texture offset every frame.
 */
#include "gameplay/Texture_change_IM.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void Texture_change_IM::start() {
    rend = game_object().get_component<platform::MeshRenderer>();
    if (rend == nullptr || rend->material() == nullptr) {
        platform::log_error("Texture_change_IM on '" + game_object().path() +
                            "': the object has no material to scroll");
    }
}

void Texture_change_IM::update() {
    if (rend == nullptr || rend->material() == nullptr) return;
    const auto t = static_cast<float>(engine().time().time());
    // Derived from total time rather than added up, so the frame rate does not matter: speed 0.5
    // gives -2 after 4 s.
    rend->material()->set_main_texture_offset({-(t * scrollSpeed), 0.0f});
}
