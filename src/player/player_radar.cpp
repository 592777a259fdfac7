/*
 * Keeps the radar's entries sorted by distance and sets the radar up for its host. The awake step
 * sets the entry limit before the shared set-up, and start finds the player's controller and sizes
 * the circle. The sort runs only when RefreshEntries succeeds.
 */
#include "player/player_radar.h"

#include <utility>

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "player/char_controller.h"

namespace game {

void PlayerRadar::awake() {
    if (!myTf) {
        SetUpRadar();  // switches the collider off
        return;
    }
    maxMonNumInRadar = kMaxMonsters;
    SetUpRadar();
}

void PlayerRadar::start() {
    if (rt::GameObject* player = scene().find("Player"))
        charController = rt::Ref<CharController>(player->getComponent<CharController>());
    myCol = rt::Ref<rt::CircleCollider2D>(gameObject().getComponent<rt::CircleCollider2D>());
    if (rt::CircleCollider2D* c = myCol.get()) c->setRadius(kRadius);
}

void PlayerRadar::CheckMinDistanceWithMonArray() {
    if (!RefreshEntries()) return;
    // Each position in turn receives the nearest of the entries from it onward.
    for (int i = 0; i + 1 < nowMonNumInRadar; ++i) {
        // Only a strictly smaller distance moves the mark, so of two equal entries the earlier
        // index is picked. Distances 5, 2, 3 become 2, 5, 3 and then 2, 3, 5.
        int nearest = i;
        for (int j = i + 1; j < nowMonNumInRadar; ++j)
            if (monInRadars[static_cast<std::size_t>(j)].dist < monInRadars[static_cast<std::size_t>(nearest)].dist)
                nearest = j;
        if (nearest != i) std::swap(monInRadars[static_cast<std::size_t>(i)], monInRadars[static_cast<std::size_t>(nearest)]);
    }
}

}  // namespace game
