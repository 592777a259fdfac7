// A headless "MainScene" for the weapon-skill slots on BodySceneHost (physics, animators and input
// as systems, a protected store in a fresh folder, every random draw from a scripted source,
// frames at a fixed 1/60 s): the managers on "GameManager", "Effects", both HUD button groups, and
// "Player" with its body, controller and state (BodySceneHost's), with English texts.
//
// The skills' templates are the world's own recording behaviours (RecordingSkill) under
// "Tests/Skill/", registered for the names in kRecordedSkills; "Geomgi" has none, so a slot
// carrying it has empty pool entries. The worn weapons are the world's (TestEquipment): set
// them in Build's `beforeFirstFrame`, before the equipment fills the slots at start, or later
// followed by SetSkill.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../player/body_test_world.h"
#include "artifacts/artifact_manager.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "hud/char_control_ui.h"
#include "hud/player_hud.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_base.h"
#include "skills/skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

using SN = SkillManager::SkillName;

// A skill behaviour that records each SetAttack and stays busy for `holdSeconds` of game time
// (one frame at 0), then switches itself off like every skill object.
class RecordingSkill : public SkillBase {
public:
    void SetAttack(const rt::BigInt& dam) override {
        attacks.push_back(dam);
        StartAttackRoutine();
    }
    std::vector<rt::BigInt> attacks;
    float holdSeconds = 0.0f;

protected:
    rt::Routine AttackRoutine() override {
        if (holdSeconds > 0.0f)
            co_await rt::WaitForSeconds(holdSeconds);
        else
            co_await rt::NextFrame{};
        gameObject().setActive(false);
    }
};

inline constexpr const char* kTestSkillFolder = "Tests/Skill/";
// Skills with a recording template; BigSwing's copies free themselves after one frame, the
// others after two seconds.
inline constexpr std::array<SN, 6> kRecordedSkills{SN::BigSwing, SN::Smash,     SN::FireSlash,
                                                   SN::IceSlash, SN::DashFire, SN::LightningDance};

inline void RegisterRecordingTemplates() {
    for (SN s : kRecordedSkills) {
        const float hold = s == SN::BigSwing ? 0.0f : 2.0f;
        rt::Scene::registerTemplate(std::string(kTestSkillFolder) + std::string(SkillManager::SkillNameText(s)),
                                    [hold](rt::GameObject& root) { root.addComponent<RecordingSkill>()->holdSeconds = hold; });
    }
}

// The worn weapons of the three weapon slots; none unless set.
class TestEquipment : public EquipmentManager {
public:
    const ItemInfo* GetItemInfoWithEquipSlot(EquipmentSlot slot) const override {
        const int i = slot == EquipmentSlot::Weapon0 ? 0 : slot == EquipmentSlot::Weapon1 ? 1
                      : slot == EquipmentSlot::Weapon2 ? 2 : -1;
        if (i < 0 || !weapons[static_cast<std::size_t>(i)]) return nullptr;
        return &*weapons[static_cast<std::size_t>(i)];
    }
    // A sword of item level `level` whose skill option holds `skill` as stored.
    void Wear(int slot, int skill, int level = 0) {
        ItemInfo w;
        w.SettingBasicNormalSword();
        w.itemOptionValues = std::vector<std::int32_t>{skill};
        w.itemLevel = level + ItemInfo::ItemRarity(w.id());
        weapons[static_cast<std::size_t>(slot)] = w;
    }
    void Wear(int slot, SN skill, int level = 0) { Wear(slot, static_cast<int>(skill), level); }
    void TakeOff(int slot) { weapons[static_cast<std::size_t>(slot)].reset(); }

    std::array<std::optional<ItemInfo>, 3> weapons{};
};

class SkillWorld : public BodySceneHost {
public:
    SkillWorld() {
        rt::Localization::setDeviceLanguageOverride(std::string("en"));
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        SkillManager::skillTemplateFolder = kTestSkillFolder;
        RegisterRecordingTemplates();
    }

    // Builds the scene (again on every reload) and runs the first frame; `beforeFirstFrame` runs
    // once the components exist and before any starts (each build).
    void Build(std::function<void(SkillWorld&)> beforeFirstFrame = {}) {
        setUp = std::move(beforeFirstFrame);
        scene.setBuilder([this](rt::Scene& sc) { BuildObjects(sc); });
        scene.load();
        Find();
        if (setUp) setUp(*this);
        runner.frames(1);
    }
    // A scene reload between frames, then the first frame of the new build.
    void Reload() {
        scene.reload();
        Find();
        if (setUp) setUp(*this);
        runner.frames(1);
    }

    // Plenty of mana, a known skill power in every slot, full health.
    void ReadyPlayer(std::int64_t power = 1000, std::int32_t mana = 100000) {
        player->maxMP = mana;
        player->curMP = mana;
        for (auto& p : player->amountSkillPower) p = rt::BigInt(power);
    }
    void SetCooldownReduction(float r) {
        player->skillDelayDown = r;
        skills->SetDecreaseSkillDelay();
    }

    const SkillManager::SkillSet& Slot(int k) const { return skills->skillSet[static_cast<std::size_t>(k)]; }
    // Every SetAttack the slot's copies received, in pool order.
    std::vector<rt::BigInt> Attacks(int k) const {
        std::vector<rt::BigInt> all;
        if (!Slot(k).skills) return all;
        for (const auto& copy : *Slot(k).skills)
            if (const auto* r = dynamic_cast<const RecordingSkill*>(copy.script.get()))
                all.insert(all.end(), r->attacks.begin(), r->attacks.end());
        return all;
    }
    int ActiveCopies(int k) const {
        int n = 0;
        if (Slot(k).skills)
            for (const auto& copy : *Slot(k).skills)
                if (copy.obj && copy.obj.get()->activeSelf()) ++n;
        return n;
    }
    rt::GameObject* Button(int k) const { return skills->skillBtObj[static_cast<std::size_t>(k)].get(); }
    std::string ButtonText(int k) const {
        const rt::Text* t = skills->skillDelayTx[static_cast<std::size_t>(k)].get();
        return t ? t->text() : "<no text>";
    }
    float Gauge(int k) const {
        const rt::Image* g = skills->skillDelayImg[static_cast<std::size_t>(k)].get();
        return g ? g->fillAmount() : -1.0f;
    }
    // Whether the button's "Fail" trigger was set since the last call (and clears it).
    bool TakeFail(int k) const {
        rt::GameObject* bt = Button(k);
        rt::Animator* anim = bt ? bt->getComponent<rt::Animator>() : nullptr;
        if (!anim) return false;
        const bool set = anim->getBool("Fail");
        anim->resetTrigger("Fail");
        return set;
    }
    int FailSounds() const { return sounds->Played(SoundEffectManager::PlayerSound::FailUseSkill); }
    int Raised(TutorialEvent e) const {
        int n = 0;
        for (TutorialEvent r : tutorial->receivedEvents) n += r == e ? 1 : 0;
        return n;
    }

    rt::GameObject* gameManager = nullptr;
    rt::GameObject* effectsHost = nullptr;
    rt::GameObject* canvas = nullptr;
    rt::GameObject* playerObj = nullptr;
    EffectManager* effects = nullptr;
    TestEquipment* equipment = nullptr;
    CharSkillManager* charSkills = nullptr;
    SkillManager* skills = nullptr;
    ArtifactManager* artifacts = nullptr;
    PlayerDeath* death = nullptr;
    TutorialManager* tutorial = nullptr;
    CharControlUI* controls = nullptr;
    SoundEffectManager* sounds = nullptr;
    CharController* controller = nullptr;
    PlayerInfo* player = nullptr;

private:
    static void BuildObjects(rt::Scene& sc) {
        rt::GameObject* gm = sc.createObject("GameManager");
        gm->addComponent<EffectManager>();
        gm->addComponent<DamageExpression>();
        gm->addComponent<TestEquipment>();
        gm->addComponent<CharSkillManager>();
        gm->addComponent<SkillManager>();
        gm->addComponent<ArtifactManager>();
        gm->addComponent<PetManager>();
        gm->addComponent<PlayerDeath>();
        gm->addComponent<DurationSystem>();
        gm->addComponent<InAppPurchaseManager>();
        gm->addComponent<TutorialManager>();
        gm->addComponent<CharControlUI>();
        sc.createObject("Effects");
        sc.createObject("FxManager")->addComponent<SoundEffectManager>();
        AddHudCanvas(sc);
        sc.createObject("Monsters");
        AddPlayer(sc);
    }
    void Find() {
        gameManager = scene.find("GameManager");
        effectsHost = scene.find("Effects");
        canvas = scene.findIncludingInactive("Canvas");
        playerObj = scene.find("Player");
        effects = gameManager->getComponent<EffectManager>();
        equipment = gameManager->getComponent<TestEquipment>();
        charSkills = gameManager->getComponent<CharSkillManager>();
        skills = gameManager->getComponent<SkillManager>();
        artifacts = gameManager->getComponent<ArtifactManager>();
        death = gameManager->getComponent<PlayerDeath>();
        tutorial = gameManager->getComponent<TutorialManager>();
        controls = gameManager->getComponent<CharControlUI>();
        sounds = rt::findComponent<SoundEffectManager>(scene, "FxManager");
        controller = playerObj->getComponent<CharController>();
        player = playerObj->getComponent<PlayerInfo>();
    }

    std::function<void(SkillWorld&)> setUp;
};

}  // namespace game::test
