/*
 * Queues a press, then its release: one whole tap per call.
 */
#include "frontend/Touch_Keys.h"

#include "platform/core/Engine.h"

void Touch_Keys::Tap(platform::Key key) {
    engine().input().queue_screen_key(key, true);
    engine().input().queue_screen_key(key, false);
}
