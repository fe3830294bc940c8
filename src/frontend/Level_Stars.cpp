/*
 * Shows the record of play once, as the scene starts: each level's stars up to its best, and a
 * mark and pulse on the first level not won. The stored choice of child is put in range first, so
 * any value outside 1 to 8 becomes 1.
 */
#include "frontend/Level_Stars.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "state/LevelStars.h"
#include "state/StoredKeys.h"

void Level_Stars::start() {
    platform::KeyValueStore& store = engine().store();
    const std::int32_t child = store.get_int(StoredKeys::Selected_Gun);
    if (child < 1 || child > 8) store.set_int(StoredKeys::Selected_Gun, 1);
    const std::int32_t next = LevelStars::first_not_won(store);
    for (std::size_t i = 0; i < kLevels && i < Next_Marks.size(); ++i) {
        const auto level = static_cast<std::int32_t>(i) + 1;
        const std::int32_t best = LevelStars::best(store, level);
        for (std::size_t s = 0; s < kStarsPerLevel; ++s) {
            // Stars lie in one flat list, three to a level: the second star of level 3 (i = 2, s =
            // 1) is at 7, and shows when the best is 2 or more.
            const std::size_t at = i * kStarsPerLevel + s;
            if (at < Won_Stars.size()) Won_Stars[at]->set_active(static_cast<std::int32_t>(s) < best);
        }
        Next_Marks[i]->set_active(level == next);
        if (level == next && i < Level_Buttons.size()) {
            scene().tweens().pulse(*Level_Buttons[i], {1.08f, 1.08f, 1.08f}, 0.6);
        }
    }
}
