// CharController: the move of each frame from the input, pushes and forced moves, and the move
// speed.
#include <algorithm>
#include <cmath>
#include <string>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_gate_manager.h"
#include "input/floating_joy_stick.h"
#include "input/gamepad_manager.h"
#include "input/keyboard_checker.h"
#include "input/move_input_reader.h"
#include "items/equipment_manager.h"
#include "platform/core/time.h"
#include "platform/data/format.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_body_math.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "skills/mana_orb_char_skill.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using body_math::IsZero;
using body_math::Degrees;
using body_math::PercentN0;

using Opt = ItemInfo::ItemOption;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The move of each frame

void CharController::update() {
    // This test comes before the pause and death tests, so the stored input and the velocity are
    // cleared even while time stands still.
    if (DemonGateManager::BlocksInput()) {
        moveVec = rt::Vec2{};
        SetVelocity(rt::Vec2{});
        return;
    }
    if (rt::Time::timeScale() == 0.0f || IsDead()) return;

    // Input. Off a desktop the on-screen joystick steers; while it rests, an attached keyboard or
    // a pad in use steers through the movement reader.
    const FloatingJoyStick* joy = floatingJoyStick.get();
    if (!KeyboardChecker::isPC && joy) {
        moveVec = rt::Vec2{joy->Horizontal(), joy->Vertical()};
        if (!IsZero(moveVec)) {
            TutorialManager::Raise(TutorialEvent::PlayerMovedFirstTime);
            // The joystick's tilt is reduced to a direction: however small it is, the length
            // becomes 1 and the player runs at full speed.
            moveVec = moveVec.normalized();
        } else {
            const GamepadManager* pads = GamepadManager::Instance();
            const bool padMode = pads && pads->GetCurrentMode() == GamepadManager::InputMode::Gamepad;
            if ((KeyboardChecker::keyboardOn || padMode) && input) moveVec = input->Read();
        }
    } else if (MoveInputReader* reader = input.get()) {
        moveVec = reader->Read();
    }

    // The support orb keeps three units ahead of the facing and one unit to its right.
    if (manaOrbOn && !IsZero(moveVec)) {
        if (ManaOrbCharSkill* orb = manaOrbCharSkill.get()) {
            // With the direction (1, 0) the orb goes to (3, -1), with (0, 1) to (1, 3). The
            // direction is read before TurnWeapon runs below.
            const rt::Vec2 d = WeaponDirection();
            orb->SetAroundPos(3.0f * d.x + d.y, 3.0f * d.y - d.x, 0.0f);
        }
    }

    // These states drive the body themselves, so no velocity is written here that would cancel a
    // push or a dash. The arrow still follows the input, while angle and the weapon keep their
    // direction.
    if (attackIng || pushIng || skillIng || frozenIng || dashIng) {
        if (IsZero(moveVec)) return;
        arrowAngle = Degrees(moveVec.y, moveVec.x * FacingScale()) - 90.0f;
        TurnArrow();
        return;
    }

    if (IsZero(moveVec)) {
        // The velocity is left as it is; standing still changes the animation only.
        PlayState("Idle");
        return;
    }
    // The length is taken before the vector is normalised, or it would be lost: an input of (0.3,
    // 0.4) gives a moveSpeed of 0.5 and so half speed.
    moveSpeed = std::clamp(moveVec.length(), 0.0f, 1.0f);
    moveVec = moveVec.normalized();
    SetVelocity(moveVec * (moveSpeed * mulMoveSpeed * moveMul));
    PlayState("Run");
    if (moveVec.x != 0.0f) Flip(moveVec.x < 0.0f);
    // Flip comes first because the angle depends on the facing scale. Multiplying x by it mirrors
    // one side onto the other: right at scale -1 and left at scale 1 both give -1.
    arrowAngle = Degrees(moveVec.y, moveVec.x * FacingScale()) - 90.0f;
    TurnArrow();
    angle = arrowAngle + 270.0f;
    TurnWeapon(angle);
}

// ---------------------------------------------------------------------------------------------
// Pushes and forced moves

void CharController::PushPlayer(rt::Vec2 direc, bool powerPush) {
    // A plain push is dropped during a swing or a skill and while the player steers (moveVec
    // longer than 0.3). A power push gets through all of these and cancels a swing, though not a
    // skill.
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
    // The old push is stopped first, so that its ending cannot clear pushIng while the new one is
    // still moving the player.
    stopRoutine("PushRoutine");
    startRoutine("PushRoutine", PushRoutine());
}

rt::Routine CharController::PushRoutine() {
    pushIng = true;
    ApplyForce(pushDirec);
    while (true) {
        // The wait precedes the speed test, so pushIng holds for at least one wait010 before a
        // speed of 0.5 or less ends it.
        co_await rt::WaitForSeconds(wait010);
        if (Velocity().length() <= 0.5f) break;
    }
    pushIng = false;
}

void CharController::AddForceMoveCharacter(float movePower) {
    if (IsDead()) return;
    // Clearing the speed first makes the step depend on the force alone, not on how fast the
    // player was running.
    if (!IsZero(Velocity())) SetVelocity(rt::Vec2{});
    const rt::Vec2 dir = WeaponDirection();
    moveSpeed = std::min(dir.length(), 1.0f);
    const rt::Vec2 force = dir.normalized() * (moveSpeed * mulAttackPush * movePower);
    attackDirec = force;
    ApplyForce(force);
}

// Works like AddForceMoveCharacter with attackDashSpeed * mul as its movePower.
void CharController::ForcePlayerMovePush(float mul) {
    if (IsDead()) return;
    if (!IsZero(Velocity())) SetVelocity(rt::Vec2{});
    const rt::Vec2 dir = WeaponDirection();
    moveSpeed = std::min(dir.length(), 1.0f);
    const rt::Vec2 force = dir.normalized() * (moveSpeed * mulAttackPush * attackDashSpeed * mul);
    attackDirec = force;
    ApplyForce(force);
}

// ---------------------------------------------------------------------------------------------
// Move speed

void CharController::SetMoveSpeedMul() {
    // Rebuilds moveMul from 1 on each call, so it can be called again after any change without
    // bonuses piling up. The counters it reads must already be updated, which is why
    // DurationSystem sets or zeroes them before calling.
    const EquipmentManager* eq = equipmentManager.get();
    const DurationSystem* d = durationSystem.get();
    float m = 1.0f + (eq ? static_cast<float>(eq->GetEquipmentOption(Opt::MoveSpeed)) / 100.0f : 0.0f);
    if (d && d->GetValueDuration(DurationSystem::CheckType::MoveSpeedPotion) >= 1) m += 0.2f;
    if (const ArtifactManager* art = artifactManager.get()) m += art->amountMoveSpeedPlusPer;
    m += TitleManager::Bonus(TitleBonusType::MoveSpeedPer);
    if (const InAppPurchaseManager* shop = inAppPurchaseManager.get(); shop && shop->haveSatgatCharacter) m += 0.2f;
    if (const PetManager* pets = petManager.get()) m += pets->GetMoveSpeedPlusPer();
    // The one factor among the bonuses, so it has to come last: 10 percent from equipment and the
    // potion's 0.2 make 1.3, and this turns it into 1.56.
    if (d && d->GetValueDuration(DurationSystem::CheckType::HighLevelMoveSpeed) >= 1) m *= 1.2f;
    moveMul = m;
}

std::string CharController::GetMoveSpeedMulString() const {
    // Shows the bonus over the base speed: a moveMul of 1.56 is written as 56.
    return PercentN0((static_cast<double>(moveMul) - 1.0) * 100.0);
}

}  // namespace game
