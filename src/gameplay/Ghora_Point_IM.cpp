/*
 * Finds the ride's parent object once at scene start, then switches on its children and keeps them
 * in a list.
 */
#include "gameplay/Ghora_Point_IM.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

void Ghora_Point_IM::start() {
    Ghora_Players = scene().find_with_tag("Finish");
    if (Ghora_Players == nullptr) {
        platform::log_error("Ghora_Point_IM: no active object tagged \"Finish\"; the horse ride has no figures");
        return;
    }
    for (std::size_t i = 0; i < Ghora_Players->children().size(); ++i) {
        Ghora_Players_Holder.push_back(Ghora_Players->child(i));
        // Indexing by i relies on the list being empty when start() begins, so that entry i is
        // child i.
        Ghora_Players_Holder[i]->set_active(true);
        platform::log_plain(std::to_string(Ghora_Players->children().size()));
    }
}
