/*
 * Prepares the player's body, builds and swaps its character model, and runs the gate that holds
 * back skills and swings. Setup caches the managers, reads the stored model number and lets the
 * model builder point the weapon, hit box and trail references at the new model's parts. Skills
 * close the gate through skillIng, for a set time or by hand, and the combo code reads the same
 * flag. A routine stopped by name never reaches its own closing lines, so the cancel and reset
 * code clears what those lines would have cleared.
 */
#include "player/char_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "artifacts/artifact_manager.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/effect_manager.h"
#include "effects/hyper_armor_helper.h"
#include "effects/item_radar.h"
#include "hud/char_control_ui.h"
#include "input/floating_joy_stick.h"
#include "input/move_input_reader.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_attack.h"
#include "player/player_body_math.h"
#include "player/player_info.h"
#include "screens/treasure_chest_ui.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/geomsung_soul_swords_system.h"
#include "skills/lightning_dance_attack.h"
#include "skills/mana_orb_char_skill.h"

namespace game {

namespace {

using body_math::IsZero;
using body_math::Degrees;

using CS = CharSkillManager::CharSkill;

}  // namespace

// The range check keeps the index inside the twelve names: 3 gives "DarkKnight0Model", while 0, -1
// and 12 all give "NormalModel".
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

    // The number has to be read first, since ResetModel takes the template name from nowModelNum.
    // pInfo must be cached by now too, because ResetModel fills its sprite list.
    SetModelNum();
    ResetModel();

    rt::Scene& sc = scene();
    charControlUI = rt::findComponent<CharControlUI>(sc, "GameManager");
    charSkillManager = rt::findComponent<CharSkillManager>(sc, "GameManager");
    // ResetModel has already run at this point, so on the first build it found no equipment
    // manager and chose the soul swords by the stored Geomsung values alone.
    // RefreshSoulSwordSystem can add them afterwards from soulSwordUp.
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
    // A reader found anywhere in the scene replaces the one taken from "GameManager"; if there is
    // none, the earlier reference stays.
    if (MoveInputReader* reader = scene().findObjectOfType<MoveInputReader>()) input = rt::Ref<MoveInputReader>(reader);
    // The touch stick, also while its object is off (on a desktop it stays off).
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas"))
        if (rt::GameObject* stick = canvas->find(FloatingJoyStick::kObjectPath))
            floatingJoyStick = stick->getComponent<FloatingJoyStick>();
}

// ---------------------------------------------------------------------------------------------
// Small helpers

bool CharController::IsDead() const {
    const PlayerInfo* p = pInfo.get();
    return p && p->IsDead();
}

// Without a skill manager every level reads as 0, which switches off the orb and the vestige roll.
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

// The angle stays stored in arrowAngle even when the setting hides the arrow, so only the drawing
// is skipped here.
void CharController::TurnArrow() {
    if (EnvironmentSet::viewArrow() != 1) return;
    if (rt::GameObject* arrow = arrowTf.get()) arrow->transform().setLocalRotation(arrowAngle);
}

void CharController::ResetViewArrowDirection() { TurnArrow(); }

void CharController::TurnWeapon(float degrees) {
    if (rt::GameObject* w = weaponTf.get()) w->transform().setLocalRotation(degrees);
}

// The blade lies along the negative x axis, hence both minus signs. With facing +1 and rotation 0
// the result is (-1, 0), left; with facing -1 it is (1, 0), right; rotation 270 gives (0, 1), up.
// A missing weapon counts as rotation 0.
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

// With nothing stored the switch counts as on, so the ownership value decides; both conditions
// must hold.
bool CharController::IsGeomsungBaseActive() const {
    return rt::SecurePrefs::getBool(GeomsungOnKey, true) &&
           rt::SecurePrefs::getInt(HaveGeomsungKnightKey, 0) == InAppPurchaseManager::geomsungKnightOwnedMarker;
}

// Swaps the model in a fixed order: save the weapon picture, destroy the old model, create the new
// one, look up its parts, then restore the picture. Callers that change the number run SetModelNum
// first.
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
        // These entries belong to the model about to be destroyed, so PlayerInfo must let go of
        // them before that happens.
        if (p) {
            p->sprs.clear();
            p->hyperArmorHelper.reset();
        }
        scene().destroyImmediate(old);
        modelTf.reset();
    }

    rt::GameObject& host = gameObject();
    rt::GameObject* model = nullptr;
    // "NormalModel" stands in when the named template is missing or yields no object. If that
    // fails as well, the method ends with modelTf empty.
    if (rt::Scene::hasTemplate(kModelPrefix + name)) model = scene().instantiate(kModelPrefix + name, &host);
    if (!model && rt::Scene::hasTemplate(std::string(kModelPrefix) + "NormalModel"))
        model = scene().instantiate(std::string(kModelPrefix) + "NormalModel", &host);
    if (!model) return;

    const EquipmentManager* eq = equipmentManager.get();
    // Either source is enough, the Geomsung model's base or a soulSwordUp above 0. The component
    // check prevents a second system on a template that already carries one.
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
        // This list needs weaponSlash from the lookup above. The slash is left out of it because
        // SetWeaponBox switches that renderer on and off with the hit box.
        for (const char* part : {"Center", "Weapon"})
            if (rt::GameObject* g = model->find(part))
                for (rt::SpriteRenderer* r : g->getComponentsInChildren<rt::SpriteRenderer>(true))
                    if (r != weaponSlash.get()) p->sprs.push_back(r);
    }
    // Only a swap carries the picture over; on the first build there is none to keep, and the
    // template's own sprite stays.
    if (hadModel)
        if (rt::SpriteRenderer* img = rt::findComponent<rt::SpriteRenderer>(model, "Weapon/CenterW/Img"))
            img->setSprite(keptWeapon);

    // Facing is the sign of the host's x scale. A model with a negative x scale of its own would
    // be mirrored twice and look the wrong way, so -1 becomes 1 here.
    const rt::Vec2 s = model->transform().localScale();
    if (s.x < 0.0f) model->transform().setLocalScale({-s.x, s.y});
    if (p) p->hyperArmorHelper = rt::Ref<HyperArmorHelper>(model->getComponent<HyperArmorHelper>());
}

// Applies the same condition as ResetModel without rebuilding the model: the system is removed
// when neither source holds, added when it is missing, and otherwise only recounts its swords.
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

// Removes the old orb before the level check, so dropping to level 0 leaves no orb behind.
// manaOrbOn turns true only once a new object exists, and stays false when the template is
// missing.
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

// Switches an existing orb off and on again to restart it; it never creates one, which is left to
// SetManaOrb.
void CharController::ResetManaOrb() {
    if (SkillLv(static_cast<int>(CS::SupportOrb)) < 1) return;
    if (ManaOrbCharSkill* orb = manaOrbCharSkill.get()) {
        orb->SetManaOrbCharSkill(false);
        orb->SetManaOrbCharSkill(true);
    }
}

// ---------------------------------------------------------------------------------------------
// ---------------------------------------------------------------------------------------------
// Skill gate

void CharController::CountSkillUse() {
    rt::SecurePrefs::setInt(UseSkillNumberKey, rt::SecurePrefs::getInt(UseSkillNumberKey, 0) + 1);
}

// Only skills 1 and 2 exchange the weapon on the model, so only they need the main weapon put
// back. Any other number stays in nowWeaponSkillNum.
void CharController::ShowMainWeaponAgain() {
    if (nowWeaponSkillNum == 1 || nowWeaponSkillNum == 2) {
        nowWeaponSkillNum = 0;
        if (EquipmentManager* eq = equipmentManager.get()) eq->ChangePlayerModelWeapon(0, false);
    }
}

// The end time only moves later. A 1 s delay at time 10 sets 11; a 0.3 s delay at 10.2 leaves it
// at 11, so its routine wakes at 10.5 and returns, and the first one opens the gate at 11.
void CharController::SkillDelay(float time) {
    CountSkillUse();
    delayTime = time;
    skillDelayEndTime = std::max(skillDelayEndTime, rt::Time::timeAsDouble() + static_cast<double>(time));
    startRoutine("SkillDelayRoutine", SkillDelayRoutine(time));
}

// The small tolerance in the check lets the longest delay open the gate even if rounding wakes it
// a hair before the stored end time.
rt::Routine CharController::SkillDelayRoutine(float time) {
    skillIng = true;
    co_await rt::WaitForSeconds(time);
    // A longer delay started beside this one still holds the gate.
    if (rt::Time::timeAsDouble() + 1e-6 < skillDelayEndTime) co_return;
    ShowMainWeaponAgain();
    skillIng = false;
}

// Holds the gate without an end time, so skillIng stays set until the call with false, the end of
// a SkillDelay routine or ResetCharControls.
void CharController::ForceSKillDelayOn(bool on) {
    if (on) CountSkillUse();
    else ShowMainWeaponAgain();
    skillIng = on;
}

// Does the closing work of the stopped AttackRoutine. attackStep is odd during a swing and even in
// the pause after it, so a cut at step 3 saves 1 and a cut at step 4 saves 0; it must be read
// before it is zeroed.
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

// The running swing is cut first, so its routine cannot go on pushing the body or reopen the hit
// box during the skill.
void CharController::SetSkill(int wNum) {
    if (attackIng) CancelAttack(true);
    nowWeaponSkillNum = wNum;
    if (wNum == 1 || wNum == 2)
        if (EquipmentManager* eq = equipmentManager.get()) eq->ChangePlayerModelWeapon(wNum, true);
    // Each level adds 25 to the limit: level 0 never passes, level 2 passes on rolls below 50.
    if (rt::Random::range(0, 100) < 25 * SkillLv(static_cast<int>(CS::ManaVestige)))
        if (EffectManager* fx = effectManager.get()) fx->CreateManaVestige();
}

// Keeps the rule angle = arrowAngle + 270 that ResetCharControls tests: -270 + 270 = 0.
void CharController::SetCharacterWeaponRotationZero() {
    TurnWeapon(0.0f);
    angle = 0.0f;
    arrowAngle = -270.0f;
    ResetViewArrowDirection();
}

// The input's strength is saved, capped at 1, before normalizing discards it. Facing is set next
// because the angle depends on it: multiplying x by the facing undoes the mirroring, and 180 is
// added because the blade points along negative x. Straight up gives 90 + 180 = 270. Purely
// vertical input keeps the current facing.
void CharController::SetCharacterWeaponRotation() {
    if (IsZero(moveVec)) return;
    moveSpeed = std::min(moveVec.length(), 1.0f);
    moveVec = moveVec.normalized();
    if (moveVec.x > 0.0f) SetFacingScale(-1.0f);
    else if (moveVec.x < 0.0f) SetFacingScale(1.0f);
    if (IsZero(moveVec)) return;
    TurnWeapon(Degrees(moveVec.y, moveVec.x * FacingScale()) + 180.0f);
}

// Freezing cuts the swing for good; thawing only clears the flag.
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
        // Needed because the delay routine was just stopped. With an old end time of 20 left in
        // place, a 1 s delay at 15 would wake at 16, see 20 and return, and nothing would open the
        // gate.
        skillDelayEndTime = 0.0;
        // The stopped routine can no longer give back the main weapon, so this call does it.
        if (nowWeaponSkillNum == 1 || nowWeaponSkillNum == 2) ForceSKillDelayOn(false);
        skillIng = false;
        // Without input, the weapon is turned back to the aim arrow after a skill has moved it.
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
    // The swing may have been stopped while its box was open, so both boxes are closed whatever
    // flags were set.
    ForceSetAttackBox(false);
    ForceSetDanceAttackBox(false);
}

}  // namespace game
