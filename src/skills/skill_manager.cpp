#include "skills/skill_manager.h"

#include <algorithm>

#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/player_info.h"

namespace game {

void SkillManager::SetDecreaseSkillDelay() {
    PlayerInfo* info = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!info) return;
    decreaseSkillDelay = std::min(1.0f, info->GetAmountSkillDelayDown());
}

void SkillManager::KeyboardSet() {
    rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    rt::GameObject* buttons = canvas ? canvas->find(KeyboardChecker::isPC ? "NormalPanel/RightBottom/Pc/Buttons"
                                                                          : "NormalPanel/RightBottom/Mob/Buttons")
                                     : nullptr;
    for (std::size_t i = 0; i < skillBtObj.size(); ++i) {
        rt::GameObject* bt = buttons ? buttons->find("WeaponSkillBt" + std::to_string(i)) : nullptr;
        skillBtObj[i] = rt::Ref<rt::GameObject>(bt);
        skillDelayTx[i] = rt::findComponent<rt::Text>(bt, "Text");
        skillDelayImg[i] = rt::findComponent<rt::Image>(bt, "Gauge");
        if (rt::Text* tx = skillDelayTx[i].get()) tx->setText("");
        if (rt::Image* gauge = skillDelayImg[i].get()) gauge->setFillAmount(0.0f);
    }
}

}  // namespace game
