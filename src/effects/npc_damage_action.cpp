#include "effects/npc_damage_action.h"

#include "monsters/monster_info.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void NpcDamageAction::awake() {
    rt::GameObject& self = gameObject();
    thisTf = &transform();
    rt::GameObject* pivot = self.find("Pivot");
    pivotTf = pivot ? &pivot->transform() : thisTf;
    rig = getComponent<rt::Rigidbody2D>();
    ani = getComponent<rt::Animator>();
    mInfo = getComponent<MonsterInfo>();
    if (!pPivotTf) {
        rt::GameObject* player = scene().find("Player");
        rt::GameObject* playerPivot = player ? player->find("Pivot") : nullptr;
        // Without a pivot of its own the player is its own target point.
        pPivotTf = playerPivot ? playerPivot : player;
    }
}

rt::Routine NpcDamageAction::CheckPattern() {
    patternOn = true;
    while (true) co_await rt::WaitForSeconds(kPatternWait);
}

}  // namespace game
