/*
 * Builds, in code, the children and components that room bosses need, along with two templates the
 * scene can instantiate by path. AddRoomBossBehaviour chooses a branch by behaviour, creates the
 * helper children for that branch first and adds the action component last, so the children are in
 * place when the action is added. RegisterRoomBossProjectileTemplates hands the scene two small
 * lambdas that call BuildPortalLazer and BuildHealEffect for each new instance. Parts that belong
 * to an attack start switched off, so a fresh boss or laser shows and hits nothing until something
 * enables them.
 */
#include "bosses/room_boss_templates.h"

#include <string>

#include "bosses/boss_template_body.h"
#include "bosses/enemy_portal_lazer.h"
#include "bosses/guide_of_death_monster_action.h"
#include "bosses/necromancer_monster_action.h"
#include "bosses/octopus_monster_action.h"
#include "bosses/red_grim_reaper_monster_action.h"
#include "common/world_sprites.h"
#include "effects/auto_disable_with_time.h"
#include "effects/can_move_checker.h"
#include "monsters/monster_attack.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_helper.h"

namespace game {

namespace {

constexpr const char* kGateArt = "Images/Effects/PortalLazerGate";
constexpr const char* kBeamArt = "Images/Effects/PortalLazerBeam";
constexpr const char* kHealArt = "Images/Effects/BossHealGlow";
constexpr const char* kCastingArt = "Images/Effects/TeleportCastingGlow";
// Both the trigger and the beam picture are sized from these two values, so changing them keeps
// what is seen and what hits in step.
constexpr float kBeamLength = 8.0f;
constexpr float kBeamWidth = 0.6f;

using boss_templates::AddSparks;


// The heal's glow over the healed reaper: a rising green glow that switches itself off.
void BuildHealEffect(rt::GameObject& root) {
    rt::GameObject* img = CreateChild(root, "Img");
    AddWorldSprite(*img, kHealArt, 6);
    img->transform().setLocalScale({1.6f, 1.6f});
    // Unlike the bursts of the laser and the strike box, this one is told to start on awake, since
    // the effect has no action of its own to start it.
    AddSparks(root, {0.45f, 1.0f, 0.5f, 0.9f}, 20, 1.5f, 0.2f, false)->playOnAwake = true;
    root.addComponent<AutoDisableWithTime>()->playTime = 1.2f;
}

// The glow is built inactive. Whoever activates it need not hide it again, because the timer
// component does that after 0.6 s, leaving the child ready for the next teleport.
void AddCastingEffect(rt::GameObject& root, float pivotY) {
    rt::GameObject* cast = CreateChild(root, "CastingEffect", {0.0f, pivotY});
    AddWorldSprite(*cast, kCastingArt, 4);
    cast->transform().setLocalScale({1.8f, 1.8f});
    AddBakedSound(*cast, "Sounds/SoundEffects/MonsterTeleport");
    cast->addComponent<AutoDisableWithTime>()->playTime = 0.6f;
    cast->setActive(false);
}

}  // namespace

void BuildPortalLazer(rt::GameObject& root) {
    boss_templates::AddBody(root, rt::BodyType::Kinematic);
    auto* col = root.addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({kBeamLength, kBeamWidth});
    // The box is centred half a length to the left: with length 8 the centre is at x = -4 and the
    // box spans -8 to 0, so it starts at the gate. The "Beam" picture repeats this offset and must
    // move with it.
    col->setOffset({-kBeamLength * 0.5f, 0.0f});
    col->setEnabled(false);
    rt::GameObject* img = CreateChild(root, "Img");
    AddWorldSprite(*img, kGateArt, 4);
    img->transform().setLocalScale({1.2f, 1.2f});
    rt::GameObject* portal = CreateChild(root, "Portal");
    AddSparks(*portal, {0.75f, 0.3f, 1.0f, 0.85f}, 14, 0.8f, 0.18f, false)->duration = 2.2f;
    rt::GameObject* beam = CreateChild(root, "Lazer");
    AddSparks(*beam, {1.0f, 0.35f, 0.45f, 0.95f}, 24, 5.0f, 0.2f, false);
    rt::GameObject* look = CreateChild(*beam, EnemyPortalLazer::kBeamName, {-kBeamLength * 0.5f, 0.0f});
    AddWorldSprite(*look, kBeamArt, 5);
    look->transform().setLocalScale({kBeamLength, kBeamWidth});
    look->setActive(false);
    root.addComponent<EnemyPortalLazer>();
}

void AddSideProbes(rt::GameObject& root) {
    for (int i = 0; i < 2; ++i) {
        // The temporary string lives until the end of this statement, so its c_str() is valid
        // during the call. The names are numbered 0 and 1 from the octopus constant, and the
        // scythe reaper gets the same names.
        rt::GameObject* probe = CreateChild(root, (std::string(OctopusMonsterAction::kProbeName) + std::to_string(i)).c_str());
        boss_templates::AddBody(*probe, rt::BodyType::Kinematic);
        auto* box = probe->addComponent<rt::BoxCollider2D>();
        box->setSize({1.0f, 1.0f});
        box->setTrigger(true);
        probe->addComponent<CanMoveCheckBox>();
        probe->setActive(false);
    }
}

// The damage share goes to the MonsterAttack on the same child as the circle. The circle starts
// disabled, so standing in the box does no harm before a strike enables it.
void AddStrikeBox(rt::GameObject& root, float pivotY, float damPer) {
    rt::GameObject* box = CreateChild(root, OctopusMonsterAction::kSkillBoxName, {0.0f, pivotY});
    auto* col = box->addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(1.1f);
    col->setEnabled(false);
    box->addComponent<MonsterAttack>()->damPer = damPer;
    AddSparks(*box, {0.55f, 0.85f, 1.0f, 0.9f}, 18, 5.0f, 0.22f, false);
}

// Lists the same seven values as the switch in AddRoomBossBehaviour. Add a new boss to both, or a
// behaviour accepted here would get a null action there.
bool IsRoomBoss(TowerBossBehaviour behaviour) {
    switch (behaviour) {
        case TowerBossBehaviour::Necromancer:
        case TowerBossBehaviour::GuideOfDeath:
        case TowerBossBehaviour::Octopus:
        case TowerBossBehaviour::ReaperScythe:
        case TowerBossBehaviour::ReaperBow:
        case TowerBossBehaviour::ReaperStaff:
        case TowerBossBehaviour::StoneDevil: return true;
        default: return false;
    }
}

BossMonsterAction* AddRoomBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY) {
    switch (behaviour) {
        case TowerBossBehaviour::Necromancer: return root.addComponent<NecromancerMonsterAction>();
        case TowerBossBehaviour::GuideOfDeath: return root.addComponent<GuideOfDeathMonsterAction>();
        // The octopus needs the most helpers: glow, probes and a strike box at 1.3. The scythe
        // reaper below takes the glow and probes without the strike box, while the bow and staff
        // reapers take none.
        case TowerBossBehaviour::Octopus:
            AddCastingEffect(root, pivotY);
            AddSideProbes(root);
            AddStrikeBox(root, pivotY, 1.3f);
            return root.addComponent<OctopusMonsterAction>();
        case TowerBossBehaviour::ReaperScythe:
            AddCastingEffect(root, pivotY);
            AddSideProbes(root);
            return root.addComponent<RedGrimReaperScytheMonsterAction>();
        case TowerBossBehaviour::ReaperBow: return root.addComponent<RedGrimReaperBowMonsterAction>();
        case TowerBossBehaviour::ReaperStaff: return root.addComponent<RedGrimReaperStaffMonsterAction>();
        case TowerBossBehaviour::StoneDevil: return AddStoneDevilParts(root, pivotY);
        default: return nullptr;
    }
}

void RegisterRoomBossProjectileTemplates() {
    // The laser's path stands for both templates, as they are registered together. A template
    // added here is covered by the same early return.
    if (rt::Scene::hasTemplate(EnemyPortalLazer::kTemplatePath)) return;
    rt::Scene::registerTemplate(EnemyPortalLazer::kTemplatePath, [](rt::GameObject& root) { BuildPortalLazer(root); });
    rt::Scene::registerTemplate(RedGrimReaperStaffMonsterAction::kHealTemplatePath,
                                [](rt::GameObject& root) { BuildHealEffect(root); });
}

}  // namespace game
