#include "player/char_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_gate_manager.h"
#include "dungeon/slime_monster_regen_system.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/drop_item_info.h"
#include "effects/effect_manager.h"
#include "effects/item_radar.h"
#include "effects/hyper_armor_helper.h"
#include "hud/char_control_ui.h"
#include "input/floating_joy_stick.h"
#include "input/gamepad_manager.h"
#include "input/keyboard_checker.h"
#include "input/move_input_reader.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/format.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_attack.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "screens/treasure_chest_ui.h"
#include "settings/environment_set.h"
#include "settings/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/lightning_dance_attack.h"
#include "skills/mana_orb_char_skill.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using CS = CharSkillManager::CharSkill;
using Opt = ItemInfo::ItemOption;

constexpr float kZeroSqr = 1e-10f;

bool IsZero(rt::Vec2 v) { return v.sqrLength() < kZeroSqr; }

float Degrees(float y, float x) { return std::atan2(y, x) * rt::kRad2Deg; }

std::string PercentN0(double percent) { return rt::Format::number(std::nearbyint(percent), "N0") + "%"; }

void PlayParticles(rt::GameObject* obj, bool on) {
    if (!obj) return;
    if (rt::ParticleSystem2D* ps = obj->getComponent<rt::ParticleSystem2D>()) {
        if (on) ps->play();
        else ps->stop();
    }
}

}  // namespace

std::string_view CharController::ModelName(int modelNum) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "NormalModel",         "SatgatModel",       "HolyKnight0Model",    "DarkKnight0Model",
        "HolyKnight1Model",    "DarkKnight1Model",  "GoldenKnight0Model",  "GoldenKnight1Model",
        "SkeletonKnightModel", "GeomsungKnightModel", "BerserkerKnightModel", "SantaKnightModel",
    };
    if (modelNum < 1 || modelNum > 11) return kNames[0];
    return kNames[static_cast<std::size_t>(modelNum)];
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void CharController::awake() {
    skillIng = false;
    dashIng = false;
    rt::GameObject& host = gameObject();
    thisTf = rt::Ref<rt::GameObject>(&host);
    pInfo = rt::Ref<PlayerInfo>(host.getComponent<PlayerInfo>());
    circleCol = rt::Ref<rt::CircleCollider2D>(host.getComponent<rt::CircleCollider2D>());
    m_rigidbody = rt::Ref<rt::Rigidbody2D>(host.getComponent<rt::Rigidbody2D>());
    itemRadar = rt::findComponent<ItemRadar>(&host, "ItemRadar");
    arrowTf = rt::Ref<rt::GameObject>(host.find("Arrow"));
    dashObj = rt::Ref<rt::GameObject>(host.find("MoveLineEffect"));

    SetModelNum();
    ResetModel();

    rt::Scene& sc = scene();
    charControlUI = rt::findComponent<CharControlUI>(sc, "GameManager");
    charSkillManager = rt::findComponent<CharSkillManager>(sc, "GameManager");
    equipmentManager = rt::findComponent<EquipmentManager>(sc, "GameManager");
    durationSystem = rt::findComponent<DurationSystem>(sc, "GameManager");
    inAppPurchaseManager = rt::findComponent<InAppPurchaseManager>(sc, "GameManager");
    artifactManager = rt::findComponent<ArtifactManager>(sc, "GameManager");
    effectManager = rt::findComponent<EffectManager>(sc, "GameManager");
    petManager = rt::findComponent<PetManager>(sc, "GameManager");
    inventoryManager = rt::findComponent<InventoryManager>(sc, "GameManager");
    treasureChestUI = rt::findComponent<TreasureChestUI>(sc, "GameManager");
    autoSellRatingUI = rt::findComponent<AutoSellRatingUI>(sc, "GameManager");
    soundEffectManager = rt::findComponent<SoundEffectManager>(sc, "FxManager");
    input = rt::findComponent<MoveInputReader>(sc, "GameManager");
}

void CharController::start() {
    SetDashInit();
    if (MoveInputReader* reader = scene().findObjectOfType<MoveInputReader>()) input = rt::Ref<MoveInputReader>(reader);
}

void CharController::update() {
    if (DemonGateManager::BlocksInput()) {
        moveVec = rt::Vec2{};
        SetVelocity(rt::Vec2{});
        return;
    }
    if (rt::Time::timeScale() == 0.0f || IsDead()) return;

    // Input. The on-screen joystick is the touch path; until it exists the movement reader
    // carries every device (keyboard, pad and touch).
    const FloatingJoyStick* joy = floatingJoyStick.get();
    if (!KeyboardChecker::isPC && joy) {
        moveVec = rt::Vec2{joy->Horizontal(), joy->Vertical()};
        if (!IsZero(moveVec)) {
            TutorialManager::Raise(TutorialEvent::PlayerMovedFirstTime);
            moveVec = moveVec.normalized();
        } else {
            const GamepadManager* pads = GamepadManager::Instance();
            const bool padMode = pads && pads->GetCurrentMode() == GamepadManager::kGamepadMode;
            if ((KeyboardChecker::keyboardOn || padMode) && input) moveVec = input->Read();
        }
    } else if (MoveInputReader* reader = input.get()) {
        moveVec = reader->Read();
    }

    // The support orb keeps three units ahead of the facing and one unit to its right.
    if (manaOrbOn && !IsZero(moveVec)) {
        if (ManaOrbCharSkill* orb = manaOrbCharSkill.get()) {
            const rt::Vec2 d = WeaponDirection();
            orb->SetAroundPos(3.0f * d.x + d.y, 3.0f * d.y - d.x, 0.0f);
        }
    }

    if (attackIng || pushIng || skillIng || frozenIng || dashIng) {
        if (IsZero(moveVec)) return;
        arrowAngle = Degrees(moveVec.y, moveVec.x * FacingScale()) - 90.0f;
        TurnArrow();
        return;
    }

    if (IsZero(moveVec)) {
        PlayState("Idle");
        return;
    }
    moveSpeed = std::clamp(moveVec.length(), 0.0f, 1.0f);
    moveVec = moveVec.normalized();
    SetVelocity(moveVec * (moveSpeed * mulMoveSpeed * moveMul));
    PlayState("Run");
    if (moveVec.x != 0.0f) Flip(moveVec.x < 0.0f);
    arrowAngle = Degrees(moveVec.y, moveVec.x * FacingScale()) - 90.0f;
    TurnArrow();
    angle = arrowAngle + 270.0f;
    TurnWeapon(angle);
}

// ---------------------------------------------------------------------------------------------
// Small helpers

bool CharController::IsDead() const {
    const PlayerInfo* p = pInfo.get();
    return p && p->IsDead();
}

int CharController::SkillLv(int skill) const {
    const CharSkillManager* m = charSkillManager.get();
    return m ? m->GetCharSkillLv(skill) : 0;
}

float CharController::FacingScale() const { return gameObject().transform().localScale().x > 0.0f ? 1.0f : -1.0f; }

void CharController::SetFacingScale(float sx) { gameObject().transform().setLocalScale({sx, 1.0f}); }

void CharController::Flip(bool bLeft) { SetFacingScale(bLeft ? 1.0f : -1.0f); }

void CharController::PlayState(std::string_view state) {
    rt::Animator* anim = m_Anim.get();
    if (anim && !anim->isInState(state)) anim->play(state);
}

void CharController::TurnArrow() {
    if (EnvironmentSet::viewArrow != 1) return;
    if (rt::GameObject* arrow = arrowTf.get()) arrow->transform().setLocalRotation(arrowAngle);
}

void CharController::ResetViewArrowDirection() { TurnArrow(); }

void CharController::TurnWeapon(float degrees) {
    if (rt::GameObject* w = weaponTf.get()) w->transform().setLocalRotation(degrees);
}

rt::Vec2 CharController::WeaponDirection() const {
    const rt::GameObject* w = weaponTf.get();
    const float a = (w ? w->transform().localRotation() : 0.0f) * rt::kDeg2Rad;
    return rt::Vec2{-FacingScale() * std::cos(a), -std::sin(a)};
}

void CharController::SetVelocity(rt::Vec2 v) {
    if (rt::Rigidbody2D* rb = m_rigidbody.get()) rb->setVelocity(v);
}

rt::Vec2 CharController::Velocity() const {
    const rt::Rigidbody2D* rb = m_rigidbody.get();
    return rb ? rb->velocity() : rt::Vec2{};
}

void CharController::ApplyForce(rt::Vec2 force) {
    if (rt::Rigidbody2D* rb = m_rigidbody.get()) rb->addForce(force, rt::ForceMode::Force);
}

void CharController::SetVelocityZero() {
    SetVelocity(rt::Vec2{});
    if (rt::Animator* anim = m_Anim.get()) anim->play("Idle");
}

// ---------------------------------------------------------------------------------------------
// Model

void CharController::SetModelNum() { nowModelNum = rt::SecurePrefs::getInt(NowEquipedModelKey, 0); }

bool CharController::IsGeomsungBaseActive() const {
    return rt::SecurePrefs::getBool(GeomsungOnKey, true) &&
           rt::SecurePrefs::getInt(HaveGeomsungKnightKey, 0) == InAppPurchaseManager::geomsungKnightOwnedMarker;
}

void CharController::ResetModel() {
    const std::string name(ModelName(nowModelNum));
    PlayerInfo* p = pInfo.get();

    rt::Sprite keptWeapon;
    bool hadModel = false;
    if (rt::GameObject* old = modelTf.get()) {
        if (rt::SpriteRenderer* img = rt::findComponent<rt::SpriteRenderer>(old, "Weapon/CenterW/Img")) {
            keptWeapon = img->sprite();
            hadModel = true;
        }
        if (p) {
            p->sprs.clear();
            p->hyperArmorHelper.reset();
        }
        scene().destroyImmediate(old);
        modelTf.reset();
    }

    rt::GameObject& host = gameObject();
    rt::GameObject* model = nullptr;
    if (rt::Scene::hasTemplate(kModelPrefix + name)) model = scene().instantiate(kModelPrefix + name, &host);
    if (!model && rt::Scene::hasTemplate(std::string(kModelPrefix) + "NormalModel"))
        model = scene().instantiate(std::string(kModelPrefix) + "NormalModel", &host);
    if (!model) return;

    const EquipmentManager* eq = equipmentManager.get();
    if ((IsGeomsungBaseActive() || (eq && eq->soulSwordUp > 0)) && !model->getComponent<GeomsungSoulSwordsSystem>())
        model->addComponent<GeomsungSoulSwordsSystem>();

    model->setParent(&host, false);
    model->transform().setLocalPosition({0.0f, 0.0f});
    modelTf = rt::Ref<rt::GameObject>(model);
    m_Anim = rt::Ref<rt::Animator>(model->getComponent<rt::Animator>());
    weaponTf = rt::Ref<rt::GameObject>(model->find("Weapon"));
    weaponCenterTf = rt::Ref<rt::GameObject>(model->find("Weapon/CenterW"));
    weaponCol = rt::findComponent<rt::Collider2D>(model, "Weapon/CenterW/AttackBox");
    danceCol = rt::findComponent<rt::Collider2D>(model, "Weapon/CenterW/DanceAttackBox");
    playerAttack = rt::findComponent<PlayerAttack>(model, "Weapon/CenterW/AttackBox");
    danceAttack = rt::findComponent<LightningDanceAttack>(model, "Weapon/CenterW/DanceAttackBox");
    trail = rt::findComponent<rt::TrailRenderer>(model, "Weapon/CenterW/Trail");
    weaponSlash = rt::findComponent<rt::SpriteRenderer>(model, "Weapon/CenterW/AttackBox/Slash");

    if (p) {
        p->sprs.clear();
        for (const char* part : {"Center", "Weapon"})
            if (rt::GameObject* g = model->find(part))
                for (rt::SpriteRenderer* r : g->getComponentsInChildren<rt::SpriteRenderer>(true))
                    if (r != weaponSlash.get()) p->sprs.push_back(r);
    }
    if (hadModel)
        if (rt::SpriteRenderer* img = rt::findComponent<rt::SpriteRenderer>(model, "Weapon/CenterW/Img"))
            img->setSprite(keptWeapon);

    const rt::Vec2 s = model->transform().localScale();
    if (s.x < 0.0f) model->transform().setLocalScale({-s.x, s.y});
    if (p) p->hyperArmorHelper = rt::Ref<HyperArmorHelper>(model->getComponent<HyperArmorHelper>());
}

void CharController::RefreshSoulSwordSystem() {
    rt::GameObject* model = modelTf.get();
    if (!model) return;
    const EquipmentManager* eq = equipmentManager.get();
    GeomsungSoulSwordsSystem* swords = model->getComponent<GeomsungSoulSwordsSystem>();
    if (!IsGeomsungBaseActive() && !(eq && eq->soulSwordUp > 0)) {
        if (swords) scene().destroy(swords);
        return;
    }
    if (!swords) model->addComponent<GeomsungSoulSwordsSystem>();
    else swords->RefreshSwordCount();
}

void CharController::SetManaOrb() {
    if (rt::GameObject* old = manaOrbObj.get()) {
        if (ManaOrbCharSkill* orb = manaOrbCharSkill.get()) orb->SetManaOrbCharSkill(false);
        scene().destroy(old);
        manaOrbObj.reset();
        manaOrbCharSkill.reset();
    }
    manaOrbOn = false;
    if (SkillLv(static_cast<int>(CS::SupportOrb)) < 1) return;
    if (!rt::Scene::hasTemplate(kManaOrbTemplate)) return;
    rt::GameObject* obj = scene().instantiate(kManaOrbTemplate);
    if (!obj) return;
    manaOrbObj = rt::Ref<rt::GameObject>(obj);
    manaOrbCharSkill = rt::Ref<ManaOrbCharSkill>(obj->getComponent<ManaOrbCharSkill>());
    if (ManaOrbCharSkill* orb = manaOrbCharSkill.get()) orb->SetManaOrbCharSkill(true);
    manaOrbOn = true;
}

void CharController::ResetManaOrb() {
    if (SkillLv(static_cast<int>(CS::SupportOrb)) < 1) return;
    if (ManaOrbCharSkill* orb = manaOrbCharSkill.get()) {
        orb->SetManaOrbCharSkill(false);
        orb->SetManaOrbCharSkill(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Pushes, forced moves, skill gate

void CharController::PushPlayer(rt::Vec2 direc, bool powerPush) {
    if (IsDead()) return;
    if (!powerPush) {
        if (attackIng || skillIng) return;
        if (moveVec.length() > 0.3f) return;
    } else if (attackIng) {
        // The swing is cancelled; its box is switched off with its struck list, so the next
        // swing can strike the same monsters again.
        stopRoutine("AttackRoutine");
        ForceSetAttackBox(false);
        nextAttackSave = false;
        attackIng = false;
        attackStep = 0;
        attackDirec = rt::Vec2{};
    }
    pushDirec = direc;
    stopRoutine("PushRoutine");
    startRoutine("PushRoutine", PushRoutine());
}

rt::Routine CharController::PushRoutine() {
    pushIng = true;
    ApplyForce(pushDirec);
    while (true) {
        co_await rt::WaitForSeconds(wait010);
        if (Velocity().length() <= 0.5f) break;
    }
    pushIng = false;
}

void CharController::CountSkillUse() {
    rt::SecurePrefs::setInt(UseSkillNumberKey, rt::SecurePrefs::getInt(UseSkillNumberKey, 0) + 1);
}

void CharController::ShowMainWeaponAgain() {
    if (nowWeaponSkillNum == 1 || nowWeaponSkillNum == 2) {
        nowWeaponSkillNum = 0;
        if (EquipmentManager* eq = equipmentManager.get()) eq->ChangePlayerModelWeapon(0, false);
    }
}

void CharController::SkillDelay(float time) {
    CountSkillUse();
    delayTime = time;
    skillDelayEndTime = std::max(skillDelayEndTime, rt::Time::timeAsDouble() + static_cast<double>(time));
    startRoutine("SkillDelayRoutine", SkillDelayRoutine(time));
}

rt::Routine CharController::SkillDelayRoutine(float time) {
    skillIng = true;
    co_await rt::WaitForSeconds(time);
    // A longer delay started beside this one still holds the gate.
    if (rt::Time::timeAsDouble() + 1e-6 < skillDelayEndTime) co_return;
    ShowMainWeaponAgain();
    skillIng = false;
}

void CharController::ForceSKillDelayOn(bool on) {
    if (on) CountSkillUse();
    else ShowMainWeaponAgain();
    skillIng = on;
}

void CharController::CancelAttack(bool keepParity) {
    stopRoutine("AttackRoutine");
    SetWeaponBox(false);
    if (keepParity) saveAttackStep = attackStep % 2;
    nextAttackSave = false;
    attackIng = false;
    attackStep = 0;
    attackDirec = rt::Vec2{};
    ForceSetAttackBox(false);
    if (rt::TrailRenderer* t = trail.get()) t->emitting = false;
}

void CharController::SetSkill(int wNum) {
    if (attackIng) CancelAttack(true);
    nowWeaponSkillNum = wNum;
    if (wNum == 1 || wNum == 2)
        if (EquipmentManager* eq = equipmentManager.get()) eq->ChangePlayerModelWeapon(wNum, true);
    if (rt::Random::range(0, 100) < 25 * SkillLv(static_cast<int>(CS::ManaVestige)))
        if (EffectManager* fx = effectManager.get()) fx->CreateManaVestige();
}

void CharController::SetCharacterWeaponRotationZero() {
    TurnWeapon(0.0f);
    angle = 0.0f;
    arrowAngle = -270.0f;
    ResetViewArrowDirection();
}

void CharController::SetCharacterWeaponRotation() {
    if (IsZero(moveVec)) return;
    moveSpeed = std::min(moveVec.length(), 1.0f);
    moveVec = moveVec.normalized();
    if (moveVec.x > 0.0f) SetFacingScale(-1.0f);
    else if (moveVec.x < 0.0f) SetFacingScale(1.0f);
    if (IsZero(moveVec)) return;
    TurnWeapon(Degrees(moveVec.y, moveVec.x * FacingScale()) + 180.0f);
}

void CharController::AddForceMoveCharacter(float movePower) {
    if (IsDead()) return;
    if (!IsZero(Velocity())) SetVelocity(rt::Vec2{});
    const rt::Vec2 dir = WeaponDirection();
    moveSpeed = std::min(dir.length(), 1.0f);
    const rt::Vec2 force = dir.normalized() * (moveSpeed * mulAttackPush * movePower);
    attackDirec = force;
    ApplyForce(force);
}

void CharController::ForcePlayerMovePush(float mul) {
    if (IsDead()) return;
    if (!IsZero(Velocity())) SetVelocity(rt::Vec2{});
    const rt::Vec2 dir = WeaponDirection();
    moveSpeed = std::min(dir.length(), 1.0f);
    const rt::Vec2 force = dir.normalized() * (moveSpeed * mulAttackPush * attackDashSpeed * mul);
    attackDirec = force;
    ApplyForce(force);
}

void CharController::SetFrozenIng(bool on) {
    frozenIng = on;
    if (on && attackIng) CancelAttack(true);
}

void CharController::ResetCharControls() {
    if (attackIng) {
        stopRoutine("AttackRoutine");
        attackStep = 0;
        attackIng = false;
    }
    if (skillIng) {
        stopRoutine("SkillDelayRoutine");
        skillDelayEndTime = 0.0;
        if (nowWeaponSkillNum == 1 || nowWeaponSkillNum == 2) ForceSKillDelayOn(false);
        skillIng = false;
        if (IsZero(moveVec) && angle != arrowAngle + 270.0f) {
            angle = arrowAngle + 270.0f;
            TurnWeapon(angle);
        }
    }
    if (pushIng) {
        stopRoutine("PushRoutine");
        pushIng = false;
    }
    if (frozenIng) {
        frozenIng = false;
        if (PlayerInfo* p = pInfo.get()) p->FrozenPlayer(false, 0.0f, true, true);
    }
    ForceSetAttackBox(false);
    ForceSetDanceAttackBox(false);
}

// ---------------------------------------------------------------------------------------------
// Move speed

void CharController::SetMoveSpeedMul() {
    const EquipmentManager* eq = equipmentManager.get();
    const DurationSystem* d = durationSystem.get();
    float m = 1.0f + (eq ? static_cast<float>(eq->GetEquipmentOption(Opt::MoveSpeed)) / 100.0f : 0.0f);
    if (d && d->GetValueDuration(DurationSystem::CheckType::MoveSpeedPotion) >= 1) m += 0.2f;
    if (const ArtifactManager* art = artifactManager.get()) m += art->amountMoveSpeedPlusPer;
    m += TitleManager::Bonus(TitleBonusType::MoveSpeedPer);
    if (const InAppPurchaseManager* shop = inAppPurchaseManager.get(); shop && shop->haveSatgatCharacter) m += 0.2f;
    if (const PetManager* pets = petManager.get()) m += pets->GetMoveSpeedPlusPer();
    if (d && d->GetValueDuration(DurationSystem::CheckType::HighLevelMoveSpeed) >= 1) m *= 1.2f;
    moveMul = m;
}

std::string CharController::GetMoveSpeedMulString() const {
    return PercentN0((static_cast<double>(moveMul) - 1.0) * 100.0);
}

// ---------------------------------------------------------------------------------------------
// Combo attack

void CharController::SetWeaponBox(bool on) {
    if (rt::Collider2D* col = weaponCol.get()) col->setEnabled(on);
    if (rt::SpriteRenderer* slash = weaponSlash.get()) slash->setEnabled(on);
}

void CharController::AttackFunc() {
    if (skillIng || frozenIng || pushIng || dashIng || IsDead()) return;
    if (!attackIng) {
        startRoutine("AttackRoutine", AttackRoutine());
    } else if (attackStep % 2 == 1 || attackStep >= 2 * attackStepMax) {
        nextAttackSave = true;
    } else {
        stopRoutine("AttackRoutine");
        attackIng = false;
    }
}

void CharController::SetNextAttack() {
    if (!nextAttackSave) return;
    nextAttackSave = false;
    if (IsDead() || attackStep % 2 == 1) return;
    stopRoutine("AttackRoutine");
    attackIng = false;
    if (skillIng || frozenIng || pushIng || dashIng) return;
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine CharController::AttackRoutine() {
    attackIng = true;
    attackStep += 1;
    TutorialManager::Raise(TutorialEvent::PlayerAttackedOnce);
    if (PlayerInfo* p = pInfo.get()) p->RollOnHitEffect();

    const char* state = nullptr;
    if (attackStep == 2 * attackStepMax - 1) state = attackStepMax % 2 == 1 ? "Attack5" : "Attack4";
    else state = (attackStep / 2) % 2 == 1 ? "Attack2" : "Attack";
    if (rt::Animator* anim = m_Anim.get()) anim->play(state);
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UsePlayerAttackSound(attackStep % 2);

    if (!IsZero(moveVec)) {
        moveVec = moveVec.normalized();
        if (moveVec.x > 0.0f) SetFacingScale(-1.0f);
        else if (moveVec.x < 0.0f) SetFacingScale(1.0f);
        if (!IsZero(moveVec)) TurnWeapon(Degrees(moveVec.y, moveVec.x * FacingScale()) + 180.0f);
    }
    rt::Vec2 dir = WeaponDirection();
    if (dir.length() > 1.0f) dir = dir.normalized();

    if (!IsZero(Velocity())) SetVelocity(rt::Vec2{});
    if (rt::Collider2D* col = weaponCol.get()) col->setEnabled(false);

    if (attackStep / 2 + 1 < attackStepMax) {
        attackDirec = dir * (mulAttackPush * attackDashSpeed);
        ApplyForce(attackDirec);
        co_await rt::WaitForSeconds(wait005);
    } else {
        co_await rt::WaitForSeconds(wait005);
        attackDirec = dir * (mulAttackPush * attackDashSpeed * 1.2f);
        ApplyForce(attackDirec);
        co_await rt::WaitForSeconds(wait005);
    }

    ForceSetAttackBox(true);
    co_await rt::WaitForSeconds(0.18f - 0.13f * speedAttackMul);
    ForceSetAttackBox(false);
    attackStep += 1;

    if (attackStep < 2 * attackStepMax) {
        for (int i = 0; i < 10; ++i) {
            // A buffered press stops this routine and starts the next swing at once.
            SetNextAttack();
            co_await rt::WaitForSeconds(wait002);
        }
    } else {
        co_await rt::WaitForSeconds(0.28f - 0.15f * speedAttackMul);
    }
    nextAttackSave = false;
    attackIng = false;
    attackStep = 0;
    attackDirec = rt::Vec2{};
}

void CharController::ForceSetAttackBox(bool on) {
    if (on) {
        if (IsDead()) return;
        if (rt::Collider2D* dance = danceCol.get(); dance && dance->enabled()) dance->setEnabled(false);
        SetWeaponBox(true);
        if (PlayerAttack* a = playerAttack.get()) a->SetAttack();
        if (rt::TrailRenderer* t = trail.get()) t->emitting = true;
        if (rt::Random::range(0, 100) < 25 * SkillLv(static_cast<int>(CS::ManaVestige)))
            if (EffectManager* fx = effectManager.get()) fx->CreateManaVestige();
    } else {
        SetWeaponBox(false);
        if (PlayerAttack* a = playerAttack.get()) a->UnsetAttack();
        if (rt::TrailRenderer* t = trail.get()) t->emitting = false;
    }
}

void CharController::ForceSetDanceAttackBox(bool on, const rt::BigInt& dam) {
    if (on) {
        attackStep = 0;
        if (IsDead()) return;
        if (rt::Collider2D* col = weaponCol.get(); col && col->enabled()) SetWeaponBox(false);
        if (rt::Collider2D* dance = danceCol.get()) dance->setEnabled(true);
        if (LightningDanceAttack* d = danceAttack.get()) {
            d->damage = dam;
            d->SetAttack();
        }
    } else {
        if (rt::Collider2D* dance = danceCol.get()) dance->setEnabled(false);
        if (LightningDanceAttack* d = danceAttack.get()) d->UnsetAttack();
    }
}

void CharController::SetMaxAttackStep() { attackStepMax = 4 + SkillLv(static_cast<int>(CS::AttackCountUp)); }

void CharController::SetSpeedAttackEquipment() {
    float v = 0.0f;
    if (const EquipmentManager* eq = equipmentManager.get())
        v += static_cast<float>(eq->GetEquipmentOption(Opt::AttackSpeed)) / 100.0f;
    if (const ArtifactManager* art = artifactManager.get()) v += art->amountAttackSpeedPlusPer;
    speedAttackMul = std::min(1.0f, v);
}

std::string CharController::GetAttackSpeedString() const {
    return PercentN0(static_cast<double>(speedAttackMul) * 100.0);
}

// ---------------------------------------------------------------------------------------------
// Dash

void CharController::ShowDashTimer() {
    CharControlUI* ui = charControlUI.get();
    if (!ui) return;
    if (rt::Text* t = ui->dashTx.get()) t->setText(rt::Format::number(static_cast<double>(dashCount), "F1"));
    if (rt::Image* g = ui->dashGauge.get()) g->setFillAmount(dashTargetSec > 0.0f ? dashCount / dashTargetSec : 0.0f);
}

void CharController::ShowDashCharges() {
    CharControlUI* ui = charControlUI.get();
    if (!ui) return;
    if (rt::Text* t = ui->dashAccumTx.get()) t->setText(dashHaveNum < 1 ? std::string() : std::to_string(dashHaveNum));
}

void CharController::SetDashTargetSec() {
    const EquipmentManager* eq = equipmentManager.get();
    const float cut = eq ? static_cast<float>(eq->dashCooldownDown) : 0.0f;
    dashTargetSec = std::max(minDashTargetSec, baseDashTargetSec - cut);
    if (dashCount > dashTargetSec) dashCount = dashTargetSec;
}

void CharController::SetDashMaxCount() {
    const EquipmentManager* eq = equipmentManager.get();
    dashAccumMax = baseDashAccumMax + (eq ? eq->dashCountUp : 0);
    if (dashHaveNum > dashAccumMax) dashHaveNum = dashAccumMax;
    if (charControlUI && dashHaveNum < dashAccumMax && !dashDelayOn) {
        dashCount = dashTargetSec;
        ShowDashTimer();
        startRoutine("DashDelay", DashDelay());
    }
}

void CharController::SetDashInit() {
    CharControlUI* ui = charControlUI.get();
    if (!ui) return;
    if (rt::GameObject* bt = ui->dashBt.get()) bt->setActive(true);
    SetDashMaxCount();
    dashHaveNum = 0;
    SetDashTargetSec();
    dashDistance = 1.0f;
    dashCount = dashTargetSec;
    if (rt::Text* t = ui->dashAccumTx.get()) t->setText("");
    if (rt::Text* t = ui->dashTx.get()) t->setText(rt::Format::number(static_cast<double>(dashCount), "F1"));
    if (rt::Image* g = ui->dashGauge.get()) g->setFillAmount(1.0f);
    PlayParticles(dashObj.get(), false);
    stopRoutine("DashDelay");
    startRoutine("DashDelay", DashDelay());
}

rt::Routine CharController::DashDelay() {
    dashDelayOn = true;
    while (dashHaveNum < dashAccumMax) {
        co_await rt::WaitForFixedUpdate{};
        dashCount -= rt::Time::kFixedDeltaTime;
        if (dashCount < 0.01f) {
            dashCount = dashTargetSec;
            dashHaveNum += 1;
            if (dashHaveNum < dashAccumMax) {
                ShowDashTimer();
            } else if (CharControlUI* ui = charControlUI.get()) {
                if (rt::Text* t = ui->dashTx.get()) t->setText("");
                if (rt::Image* g = ui->dashGauge.get()) g->setFillAmount(0.0f);
            }
            if (dashAccumMax > 1) ShowDashCharges();
        } else {
            ShowDashTimer();
        }
    }
    dashDelayOn = false;
}

void CharController::UseDashFunc() {
    const PlayerInfo* p = pInfo.get();
    const bool divine = p && p->GetDivine();
    if ((skillIng && divine) || frozenIng || (dashIng && divine)) return;
    if (dashHaveNum < 1) {
        if (CharControlUI* ui = charControlUI.get())
            if (rt::GameObject* bt = ui->dashBt.get())
                if (rt::Animator* anim = bt->getComponent<rt::Animator>()) anim->setTrigger("Fail");
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseFailUseSkillSound();
        return;
    }
    if (dashIng) stopRoutine("DashRoutine");
    dashHaveNum -= 1;
    TutorialManager::Raise(TutorialEvent::FirstDashUsed);
    if (skillIng) {
        stopRoutine("SkillDelayRoutine");
        skillDelayEndTime = 0.0;
        skillIng = false;
    }
    startRoutine("DashRoutine", DashRoutine());
    ShowDashCharges();
    if (dashHaveNum < dashAccumMax && !dashDelayOn) {
        dashCount = dashTargetSec;
        ShowDashTimer();
        startRoutine("DashDelay", DashDelay());
    }
}

rt::Routine CharController::DashRoutine() {
    dashIng = true;
    if (attackIng) {
        // The swing is cut short with its hit box switched off, so the box does not stay armed.
        stopRoutine("AttackRoutine");
        ForceSetAttackBox(false);
        attackIng = false;
        attackStep = 0;
    }
    nextAttackSave = false;

    if (rt::Animator* anim = m_Anim.get()) anim->play("DashAvoid", 0.0f);
    if (PlayerInfo* p = pInfo.get()) p->SetDivine(true);
    PlayParticles(dashObj.get(), true);
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseDashSound();
    co_await rt::WaitForSeconds(wait005);

    if (!IsZero(moveVec)) {
        dashDirec = moveVec.normalized();
    } else {
        dashDirec = WeaponDirection().normalized();
    }
    const float sx = FacingScale();
    if (dashDirec.x > 0.0f && sx > 0.0f) SetFacingScale(-1.0f);
    else if (dashDirec.x < 0.0f && sx < 0.0f) SetFacingScale(1.0f);

    moveSpeed = std::min(dashDirec.length(), 1.0f);
    const rt::Vec2 stride =
        dashDirec * 9.2f + dashDirec * (moveSpeed * 0.39f * mulMoveSpeed * ((moveMul - 1.0f) * 0.5f + 1.0f) * dashDistance);
    for (int i = 0; i <= 5; ++i) {
        const float m = i < 5 ? 1.5f + 0.5f * static_cast<float>(i) : 3.5f;
        SetVelocity(stride * m);
        co_await rt::WaitForFixedUpdate{};
    }

    co_await rt::WaitForSeconds(0.07f);
    if (PlayerInfo* p = pInfo.get()) p->SetDivine(false);
    for (int k = 0; k < 2 && Velocity().length() >= 0.15f; ++k) co_await rt::WaitForFixedUpdate{};
    PlayParticles(dashObj.get(), false);
    dashIng = false;
}

// ---------------------------------------------------------------------------------------------
// Pick-up key

template <class T>
T* CharController::OnGameManager(rt::Ref<T>& ref) {
    if (!ref) ref = rt::findComponent<T>(scene(), "GameManager");
    return ref.get();
}

ItemRadar* CharController::Radar() {
    if (!itemRadar) itemRadar = rt::findComponent<ItemRadar>(&gameObject(), "ItemRadar");
    return itemRadar.get();
}

void CharController::GetItemFunc() {
    ItemRadar* radar = Radar();
    rt::GameObject* obj = radar ? radar->GetItemTfInRadar(0) : nullptr;
    DropItemInfo* drop = obj ? obj->getComponent<DropItemInfo>() : nullptr;
    if (!drop || !drop->itemInfo.ItemSetOk()) return;

    if (drop->itemInfo.GetItemInfo() == ItemInfo::Item::TreasureChest) {
        if (TreasureChestUI* chest = OnGameManager(treasureChestUI)) chest->SetTreasureContentsAndOpnePanel();
        return;
    }

    const ItemInfo copy = drop->itemInfo.ItemInfoClone();
    if (!copy.ItemSetOk()) return;
    InventoryManager* bag = OnGameManager(inventoryManager);
    // The bag would refuse an id it does not know without putting it back: it stays on the floor.
    if (!bag || !ItemInfo::IsDefinedItem(copy.id())) return;
    const bool equipment = copy.GetItemType() == ItemInfo::ItemType::Equipment;

    if (bag->IsFull()) {
        if (equipment || bag->GetRemainPossibleItemNum(copy.id()) < InventoryManager::GetEntryCount(copy)) {
            drop->ReplayAnimator();
            return;
        }
        drop->itemInfo.ItemGetOkInitSetting();
        drop->DisableItem();
    } else {
        if (drop->IsDungeonReward()) {
            if (auto* slime = rt::findComponent<SlimeMonsterRegenSystem>(scene(), SlimeMonsterRegenSystem::kObjectName))
                slime->AddEarnedItem(copy.id(), InventoryManager::GetEntryUnits(copy));
        }
        drop->itemInfo.ItemGetOkInitSetting();
        drop->DisableItem();
        const AutoSellRatingUI* autoSell = OnGameManager(autoSellRatingUI);
        if (equipment && autoSell && autoSell->GetAutoSellRating(copy.ThisItemRarity())) {
            bag->QuickSellEquipmentItem(copy);
            return;
        }
    }

    // A refusal here has put the item back at the player's feet: no notice, no sound.
    if (!bag->GetItem(copy, true)) return;
    if (CharControlUI* ui = OnGameManager(charControlUI)) ui->GetItemInfoView(copy);
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UseGetItemSound();
}

}  // namespace game
