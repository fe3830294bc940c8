#include "gameplay/Players_Chase.h"

#include "platform/core/Transform.h"

void Players_Chase::start() { offset = transform().position() - player->transform().position(); }

// Late, so the target has finished moving for this frame.
void Players_Chase::late_update() { transform().set_position(player->transform().position() + offset); }
