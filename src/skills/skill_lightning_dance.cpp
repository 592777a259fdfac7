/*
 * Two skills that use trigger boxes as sensors before they strike. The dance opens its box for one
 * physics step, picks a monster from what the trigger collected, blinks the player to a free spot
 * beside it and lets the character controller's own box deal the damage, round after round. The
 * other pulls monsters to a point in short steps and then slashes, its trigger switching from pull
 * to strike on one flag. In both, the state the trigger reads has to be set before a box opens.
 */
#include "skills/skill_lightning_dance.h"

#include <cmath>
#include <string>

#include "effects/can_move_checker.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/particle_system.h"
#include "player/char_controller.h"
#include "skills/skill_strike_steps.h"

namespace game {

namespace {

// Switching on an object that is already active changes nothing, so it is switched off first to
// make its effect start over.
void Restart(rt::GameObject* obj) {
    if (!obj) return;
    if (obj->activeSelf()) obj->setActive(false);
    obj->setActive(true);
}

void Hide(rt::GameObject* obj) {
    if (obj) obj->setActive(false);
}

}  // namespace

// --- LightningDanceSkill ---

void LightningDanceSkill::awake() {
    SkillBase::awake();
    ps = getComponent<rt::ParticleSystem2D>();
    myCol = getComponent<rt::Collider2D>();
    canMoveChecker = rt::findComponent<CanMoveChecker>(gameObject(), "CanMoveChecker");
    pastPosEffect = rt::Ref<rt::GameObject>(gameObject().find("PastPosEffect"));
    for (std::size_t i = 0; i < 2; ++i) {
        rt::GameObject* eff = gameObject().find("TargetPosEffect" + std::to_string(i));
        targetPosEffect[i] = rt::Ref<rt::GameObject>(eff);
        sound[i] = eff ? eff->getComponent<rt::AudioSource>() : nullptr;
    }
    sn = 16;
}

void LightningDanceSkill::SetAttack(const rt::BigInt& dam) {
    StoreDamage(dam, ElementBonus::Lightning);
    Hide(pastPosEffect.get());
    for (const auto& e : targetPosEffect) Hide(e.get());
    // The copy stands on the player, so the first search for monsters is centred there.
    transform().setPosition(PlayerPosition());
    strike::Stop(ps.get());
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    strikeCount = 0;
    StartAttackRoutine();
}

void LightningDanceSkill::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return;
    MonsterInfo* monster = MonsterOf(other);
    // Nothing is damaged here: during the dance the list holds the candidates of the current
    // round, from which ChooseTarget picks.
    if (monster && monster->IsAlive()) attackedColList.emplace_back(&other);
}

void LightningDanceSkill::HoldCamera() {
    if (!followCamera) followCamera = rt::findComponent<rt::FollowCamera>(scene(), "Main Camera", true);
    rt::FollowCamera* cam = followCamera.get();
    if (!cam) return;
    // The camera's own values are saved on the first hold alone; saving again would store the
    // dance's smoothing as the value to restore.
    if (!cameraHeld_) {
        savedSmoothing_[0] = cam->horizontalFollowSmoothness;
        savedSmoothing_[1] = cam->verticalFollowSmoothness;
        cameraHeld_ = true;
    }
    cam->horizontalFollowSmoothness = kDanceSmoothing;
    cam->verticalFollowSmoothness = kDanceSmoothing;
}

void LightningDanceSkill::ReleaseCamera() {
    // Both the end of the dance and onDisable come here, and the flag lets the values be restored
    // once per hold.
    if (!cameraHeld_) return;
    cameraHeld_ = false;
    if (rt::FollowCamera* cam = followCamera.get()) {
        cam->horizontalFollowSmoothness = savedSmoothing_[0];
        cam->verticalFollowSmoothness = savedSmoothing_[1];
    }
}

rt::Vec2 LightningDanceSkill::PivotOf(const rt::GameObject& obj) {
    const rt::GameObject* pivot = obj.find("Pivot");
    return (pivot ? pivot : &obj)->transform().position();
}

rt::GameObject* LightningDanceSkill::ChooseTarget() const {
    const rt::Vec2 centre = transform().position();
    rt::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : attackedColList) {
        const rt::Collider2D* col = ref.get();
        rt::GameObject* parent = col ? col->gameObject().parent() : nullptr;
        if (!parent) continue;
        const float d = (PivotOf(*parent) - centre).length();
        // Picks the farthest monster: with distances 1.5, 4 and 0 it takes the one at 4. As the
        // comparison is strict and starts from 0, a monster exactly on the centre is not chosen,
        // and null comes back if there is no other.
        if (d > bestDistance) {
            bestDistance = d;
            best = parent;
        }
    }
    return best;
}

rt::Routine LightningDanceSkill::AttackRoutine() {
    strike::Play(ps.get());
    CharController* controller = charController.get();
    if (controller) controller->ForceSKillDelayOn(true);
    // Marks the controller and camera as held, which is what onDisable checks.
    attackIng = true;
    strike::Invulnerable(true);
    HoldCamera();
    const rt::Vec2 startPos = transform().position();
    Restart(pastPosEffect.get());
    for (;;) {
        if (strikeCount >= maxStrikes_) {
            co_await rt::WaitForSeconds(0.2f);
            break;
        }
        // Empties the list before the box opens, so the round sees just the monsters in range of
        // the present position. The trigger fills it during the physics step waited for below.
        attackedColList.clear();
        strike::SetBox(myCol.get(), true);
        co_await rt::WaitForFixedUpdate{};
        strike::SetBox(myCol.get(), false);
        if (attackedColList.empty()) {
            co_await rt::WaitForSeconds(0.2f);
            break;
        }
        rt::GameObject* target = ChooseTarget();
        if (!target) {
            // Every listed monster stands on the centre: the round still counts, so the dance,
            // the skill hold and the window cannot last for ever.
            ++strikeCount;
            continue;
        }
        const rt::Vec2 targetAt = PivotOf(*target);
        CanMoveChecker* checker = canMoveChecker.get();
        if (!checker) {
            co_await rt::WaitForSeconds(0.2f);
            break;
        }
        // The check runs over several frames, so its options and centre are set before it starts,
        // and its result is read once it has finished.
        checker->ResetCheckOptions();
        checker->SetStandardPos(targetAt);
        checker->StartCheck();
        while (checker->IsChecking()) co_await rt::NextFrame{};
        rt::Vec2 spot{};
        // With no free spot around the monster the dance ends early.
        if (!checker->PossibleRandomTargetEightDirecWithPlayer() || !checker->TryGetRandomTarget(spot)) {
            co_await rt::WaitForSeconds(0.2f);
            break;
        }

        // The blink: the player's pivot lands on the spot.
        rt::GameObject* player = pTf.get();
        const rt::GameObject* playerPivot = player ? player->find("Pivot") : nullptr;
        const rt::Vec2 k = playerPivot ? playerPivot->transform().localPosition() : rt::Vec2{};
        // The player's position is not its pivot: for a spot at (3, 2) and a pivot offset of (0,
        // 0.5) the player is put at (3, 1.5).
        const rt::Vec2 landing = spot - k;
        if (player) player->transform().setPosition(landing);
        transform().setPosition(landing);
        // Moving the copy carries its children along, so the effect is put back where the dance
        // began.
        if (pastPosEffect) pastPosEffect->transform().setPosition(startPos);
        // Alternates between 0 and 1, so the effect of the last blink can play on while the other
        // starts; the two attack animations alternate with it.
        targetEffCnt = (targetEffCnt + 1) % 2;
        const auto eff = static_cast<std::size_t>(targetEffCnt);
        if (rt::GameObject* e = targetPosEffect[eff].get()) {
            Restart(e);
            e->transform().setPosition(spot);
        }
        strike::Play(sound[eff].get());
        // The controller is fetched anew after a wait, since it may have gone in the meantime.
        if ((controller = charController.get()) != nullptr) {
            // Points from the landing place to the monster, so the weapon turns towards it.
            controller->moveVec = targetAt - landing;
            controller->SetCharacterWeaponRotation();
            PlayPlayerState(targetEffCnt == 1 ? "QuickAttack" : "QuickAttack2");
            controller->ForcePlayerMovePush(0.5f);
        }
        co_await rt::WaitForSeconds(static_cast<float>(lungeWait_));

        // The strike.
        ShakeCamera(0);
        // The damage box stays open for the 0.1 s waited below.
        if ((controller = charController.get()) != nullptr) controller->ForceSetDanceAttackBox(true, damage);
        ++strikeCount;
        co_await rt::WaitForSeconds(0.1f);
        if ((controller = charController.get()) != nullptr) controller->ForceSetDanceAttackBox(false);
    }
    strike::Invulnerable(false);
    co_await rt::WaitForSeconds(0.1f);
    if ((controller = charController.get()) != nullptr) controller->ForceSKillDelayOn(false);
    ReleaseCamera();
    // Cleared before the object is switched off, so that onDisable finds nothing left to give
    // back.
    attackIng = false;
    co_await rt::WaitForSeconds(0.2f);
    if (clearAtEnd_) attackedColList.clear();
    gameObject().setActive(false);
}

void LightningDanceSkill::onDisable() {
    // When the copy is switched off mid-dance the routine does not reach its end, so the skill
    // hold and the camera are given back here.
    if (!attackIng) return;
    attackIng = false;
    if (CharController* c = charController.get()) c->ForceSKillDelayOn(false);
    ReleaseCamera();
}

// --- SkillPullAndSlash ---

std::array<bool, 4> SkillPullAndSlash::PullSet(int k) {
    // Boxes join one at a time, at steps 0, 3, 6 and 9; from step 18 on box 0 drops out while the
    // other three stay.
    if (k <= 2) return {true, false, false, false};
    if (k <= 5) return {true, true, false, false};
    if (k <= 8) return {true, true, true, false};
    if (k <= 17) return {true, true, true, true};
    return {false, true, true, true};
}

void SkillPullAndSlash::awake() {
    SkillBase::awake();
    pullObj = rt::Ref<rt::GameObject>(gameObject().find("Pull"));
    for (std::size_t i = 0; i < 4; ++i)
        pullCols[i] = rt::findComponent<rt::Collider2D>(gameObject(), "Pull/" + std::to_string(i));
    slashObj = rt::Ref<rt::GameObject>(gameObject().find("Slash"));
    slashCol = rt::findComponent<rt::Collider2D>(gameObject(), "Slash");
    sound = getComponent<rt::AudioSource>();
    sn = 51;
}

void SkillPullAndSlash::SetAttack(const rt::BigInt& dam) {
    StoreDamage(dam, ElementBonus::Soul);
    mulCnt = 0;
    Hide(pullObj.get());
    Hide(slashObj.get());
    attackedColList.clear();
    // The trigger starts in pull mode.
    attackOn = false;
    StartAttackRoutine();
}

void SkillPullAndSlash::SetPull(const std::array<bool, 4>& on) {
    for (std::size_t i = 0; i < 4; ++i) strike::SetBox(pullCols[i].get(), on[i]);
}

rt::Routine SkillPullAndSlash::AttackRoutine() {
    PlayPlayerState("BigSkillSwordUpAttack");
    strike::SkillDelay(1.2f);
    strike::Invulnerable(true);
    strike::AimWeapon();
    co_await rt::NextFrame{};
    CastClock clock;
    clock.Start();
    SetAimedRotation();
    // direcVec enters with a minus sign here and in the push of the slash alike.
    transform().setPosition(PlayerPosition() + rt::Vec2{0.0f, 0.4f} - direcVec * 3.7f);
    co_await clock.Wait(0.033);
    strike::Play(sound.get());
    co_await clock.Wait(0.033);
    // Fixed once the object is in place; the pull steps draw monsters to this point.
    targetPos = transform().position() - rt::Vec2{0.0f, 0.5f};
    if (rt::GameObject* p = pullObj.get()) p->setActive(true);
    SetPull({false, false, false, false});
    co_await clock.Wait(0.06);
    for (int k = 0; k < kPullSteps; ++k) {
        // A box that stays in the set, such as box 1 from step 3 to 4, is also switched off and on
        // again at each step.
        SetPull({false, false, false, false});
        // Set before the boxes open, because the trigger works out the pull's strength from it.
        mulCnt = k;
        SetPull(PullSet(k));
        // The swing and the lunge begin while the pull is still running, ahead of the slash.
        if (k == 16) {
            PlayPlayerState("Attack");
            strike::Lunge(35.0f);
        }
        co_await clock.Wait(0.02);
    }
    SetPull({false, false, false, false});
    // Must precede the slash box, or its first contacts would be handled as pulls.
    attackOn = true;
    if (rt::GameObject* s = slashObj.get()) s->setActive(true);
    strike::SetBox(slashCol.get(), true);
    ShakeCamera(1);
    co_await clock.Wait(0.05);
    // Invulnerability ends halfway through the 0.1 s for which the slash box is open.
    strike::Invulnerable(false);
    co_await clock.Wait(0.05);
    strike::SetBox(slashCol.get(), false);
    co_await clock.Wait(0.6);
    End();
}

void SkillPullAndSlash::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag)) return;
    MonsterInfo* monster = MonsterOf(other);
    if (!monster) return;
    if (!attackOn) {
        const rt::Vec2 d = targetPos - other.position();
        const float len = d.length();
        // A monster at the target point has no direction to be pulled in; the zero vector avoids
        // dividing by a length near 0.
        const rt::Vec2 unit = len > 0.00001f ? d * (1.0f / len) : rt::Vec2{};
        // The pull strengthens with each step: 80 at step 0, 480 at step 10.
        const float power = 80.0f + 40.0f * static_cast<float>(mulCnt);
        monster->TakenDamage(rt::BigInt(-1), unit * power, true, false, nullptr, PlayerDamageElement::Normal);
        return;
    }
    // Checked for the slash alone, so the pull can take hold of the same monster again at later
    // steps.
    if (AlreadyStruck(other)) return;
    Strike(*monster, other, direcVec * -kSlashPush, false, PlayerDamageElement::Normal, false);
}

}  // namespace game
