// What a chatter controller does with each chatter signal: the town reactions (said at once when
// the player is near, else kept for the next approach), the trade lines with their fallbacks, and
// the boss fights with their once-per-fight latches and encounters that wait until the player is
// in range.
#include <optional>

#include "bosses/boss_monster_info.h"
#include "platform/core/game_object.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_chatter_signals.h"

namespace game {

namespace {

using C = NpcChatterCondition;
using Signals = NpcChatterSignals;

// Undoes the conversion made in Listen. The cast is unchecked, so the owner registered with an
// event must be a pointer to the controller itself, not to one of its bases or members.
NpcChatterController* Self(void* owner) { return static_cast<NpcChatterController*>(owner); }

// The operation's type depends on A, so the compiler deduces A from the event alone, and a lambda
// can then convert to the operation type that this event expects. A lambda whose parameters don't
// fit its signal fails to compile.
template <class... A>
void Link(bool on, NpcChatterEvent<A...>& event, void* owner, typename NpcChatterEvent<A...>::Operation op) {
    if (on)
        event.Add(owner, op);
    else
        event.Remove(owner, op);
}

}  // namespace

// Subscribing and unsubscribing run through the same rows, so each call with false names exactly
// the pairs of owner and operation that a call with true added. A new signal needs one row here
// and no separate removal code.
void NpcChatterController::Listen(bool on) {
    using Id_ = Id;
    void* me = this;
    // The lambdas capture nothing. The controller comes back to them as the first argument,
    // followed by the signal's own values.
    Link(on, Signals::OnRevived, me, [](void* s) { Self(s)->HandleRevived(); });
    Link(on, Signals::OnFloorEntered, me, [](void* s) { Self(s)->HandleFloorEntered(); });
    Link(on, Signals::OnStrongMonsterKilled, me, [](void* s) { Self(s)->HandleStrongKill(); });
    Link(on, Signals::OnUpgradeCompleted, me, [](void* s, int r) { Self(s)->HandleUpgrade(r); });
    Link(on, Signals::OnInteractionPanelOpened, me, [](void* s) { Self(s)->HandlePanelOpened(); });
    Link(on, Signals::OnItemSold, me, [](void* s, int n, int r) { Self(s)->HandleSold(n, r); });
    Link(on, Signals::OnItemBought, me, [](void* s, int r, bool hp, bool mp) { Self(s)->HandleBought(r, hp, mp); });
    Link(on, Signals::OnBossEncountered, me, [](void* s, int t) { Self(s)->HandleBossEncountered(t); });
    Link(on, Signals::OnTowerLordEncountered, me, [](void* s, int t, bool rep, int d, Id_ id) {
        Self(s)->HandleTowerLordEncountered(t, rep, d, id);
    });
    Link(on, Signals::OnTowerLordCombatTick, me,
         [](void* s, int t, int d, Id_ id) { Self(s)->HandleTowerLordCombatTick(t, d, id); });
    Link(on, Signals::OnTowerLordPlayerHpLow, me, [](void* s, int t, Id_ id) { Self(s)->HandleTowerLordPlayerHpLow(t, id); });
    Link(on, Signals::OnTowerLordDefeated, me,
         [](void* s, int t, int d, Id_ id) { Self(s)->HandleTowerLordDefeated(t, d, id); });
    Link(on, Signals::OnTowerLordAuraUp, me, [](void* s, int t, int d, Id_ id) { Self(s)->HandleTowerLordAuraUp(t, d, id); });
    Link(on, Signals::OnOtherBossEncountered, me, [](void* s, int n, bool rep, int d, Id_ id) {
        Self(s)->HandleOtherBossEncountered(n, rep, d, id);
    });
    Link(on, Signals::OnOtherBossCombatTick, me,
         [](void* s, int n, int d, Id_ id) { Self(s)->HandleOtherBossCombatTick(n, d, id); });
    Link(on, Signals::OnOtherBossPlayerHpLow, me, [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossPlayerHpLow(n, id); });
    Link(on, Signals::OnOtherBossDefeated, me,
         [](void* s, int n, int d, Id_ id) { Self(s)->HandleOtherBossDefeated(n, d, id); });
    Link(on, Signals::OnOtherBossAuraUp, me, [](void* s, int n, int d, Id_ id) { Self(s)->HandleOtherBossAuraUp(n, d, id); });
    // Signals that carry nothing beyond the boss number and sender share HandleOtherBossLine, and
    // the row itself supplies the condition. A signal that needs a latch, a pending state or a
    // calculation has its own handler instead.
    Link(on, Signals::OnOtherBossBarrier, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossBarrier); });
    Link(on, Signals::OnOtherBossActivation, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossActivation); });
    Link(on, Signals::OnOtherBossSummonTowerBroken, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossSummonTowerBroken); });
    Link(on, Signals::OnOtherBossTowerEcho, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossTowerEcho); });
    Link(on, Signals::OnOtherBossPhaseChanged, me,
         [](void* s, int n, int p, Id_ id) { Self(s)->HandleOtherBossPhaseChanged(n, p, id); });
    Link(on, Signals::OnOtherBossTeleportAttack, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossTeleportAttack); });
    Link(on, Signals::OnOtherBossHealCast, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossHealCast); });
    Link(on, Signals::OnOtherBossHealInterrupted, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossHealInterrupted); });
    Link(on, Signals::OnOtherBossRoomEcho, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossRoomEcho); });
    Link(on, Signals::OnOtherBossStonePulse, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossStonePulse); });
    Link(on, Signals::OnOtherBossPhaseShift, me,
         [](void* s, int n, Id_ id) { Self(s)->HandleOtherBossLine(n, id, C::OtherBossPhaseShift); });
    Link(on, Signals::OnDarkShopBought, me, [](void* s, int r, bool hp, bool mp, bool rare) {
        Self(s)->HandleDarkShopBought(r, hp, mp, rare);
    });
}

// ---------------------------------------------------------------- town signals

void NpcChatterController::HandleRevived() {
    // The pending flag is set only when the player is out of range. If the player is near and
    // TryFire declines, the reaction is dropped, not kept for later.
    if (IsPlayerWithin(SpeakRadius()))
        TryFire(C::JustRevived);
    else
        pendingRevived = true;
}

void NpcChatterController::HandleFloorEntered() {
    // Cleared before the distance test, so a new floor resets the flag whether or not the player
    // is near enough to hear the entry line.
    goddessTokenFiredThisStage = false;
    if (IsPlayerWithin(SpeakRadius()))
        TryFire(C::FloorFirstEntry);
    else
        pendingFloorEntry = true;
}

void NpcChatterController::HandleStrongKill() {
    if (IsPlayerWithin(SpeakRadius()))
        TryFire(C::AfterStrongKill);
    else
        pendingStrongKill = true;
}

void NpcChatterController::HandleUpgrade(int rarity) {
    // Rarity 3 and above gives the legend line and exactly 2 the unique line. Everything lower, 0
    // and 1 alike, gives the general one.
    const C condition = rarity >= 3 ? C::AfterUpgradeLegend : rarity == 2 ? C::AfterUpgradeUnique : C::AfterUpgrade;
    // There is a single slot for a waiting upgrade, so the newest one wins: a rarity 3 upgrade
    // followed by a rarity 0 upgrade, both out of range, leaves AfterUpgrade waiting.
    if (IsPlayerWithin(SpeakRadius()))
        TryFire(condition);
    else
        pendingUpgradeCondition = condition;
}

void NpcChatterController::HandlePanelOpened() {
    // The controller may have no bubble at this moment, hence the test. ReserveAuthoredDialogue
    // calls this handler too, to silence the chatter in the same way.
    if (NpcChatterBubble* b = OwnBubble()) b->HideNow();
    ClearPendingReactions();
}

void NpcChatterController::HandleSold(int totalCount, int maxRarity) {
    // A trade counts as an interaction, so the run of approaches without one starts again. Trade
    // handlers don't test the distance and leave nothing pending.
    approachesWithoutInteract = 0;
    // One condition is picked, and rarity outranks quantity: 150 items with a top rarity of 1 give
    // AfterSellRare, 150 with rarity 0 give AfterSellBulk, and 99 with rarity 0 stay at
    // AfterSellBase. Unlike the purchase handlers, a declined line isn't replaced by a more
    // general one.
    C condition = C::AfterSellBase;
    if (maxRarity >= 3)
        condition = C::AfterSellLegend;
    else if (maxRarity == 2)
        condition = C::AfterSellUnique;
    else if (maxRarity == 1)
        condition = C::AfterSellRare;
    else if (totalCount >= 100)
        condition = C::AfterSellBulk;
    TryFire(condition);
}

void NpcChatterController::HandleBought(int maxRarity, bool anyHp, bool anyMp) {
    approachesWithoutInteract = 0;
    // From here the conditions are tried from the most specific to the most general, and the first
    // that is said ends the chain. With rarity 0 and both potion kinds bought, the order is HP
    // potion, MP potion, then the base line.
    if (maxRarity >= 1 && TryFire(C::AfterBuyRare)) return;
    if (anyHp && TryFire(C::AfterBuyHpPotion)) return;
    if (anyMp && TryFire(C::AfterBuyMpPotion)) return;
    TryFire(C::AfterBuyBase);
}

void NpcChatterController::HandleDarkShopBought(int maxEquipRarity, bool anyHp, bool anyMp, bool anyConsumableRare) {
    approachesWithoutInteract = 0;
    // A declined legend line doesn't fall back to the unique one, because that needs a rarity of
    // exactly 2. A rarity 3 purchase together with an HP potion tries legend, HP potion and base,
    // in that order. Equipment of rarity 1 has no line of its own here.
    if (maxEquipRarity >= 3 && TryFire(C::AfterBuyLegend)) return;
    if (maxEquipRarity == 2 && TryFire(C::AfterBuyUnique)) return;
    if (anyConsumableRare && TryFire(C::AfterBuyConsumableRare)) return;
    if (anyHp && TryFire(C::AfterBuyHpPotion)) return;
    if (anyMp && TryFire(C::AfterBuyMpPotion)) return;
    TryFire(C::AfterBuyBase);
}

// ---------------------------------------------------------------- boss signals

bool NpcChatterController::IsThisLordOfTower(int towerIdx, Id sender) {
    // Boss signals can reach controllers of other speakers, so each handler first asks whether the
    // signal concerns its own boss. A controller without boss info answers no.
    const BossMonsterInfo* boss = EnsureBossInfo();
    // A sender of 0 means that the signal names no particular object, and the tower index with the
    // lord flag decides. Any other sender must be this very instance, which keeps two lords with
    // the same tower index apart.
    return boss && boss->MonTower() == towerIdx && boss->isTowerLord &&
           (sender == 0 || sender == boss->gameObject().instanceId());
}

bool NpcChatterController::IsThisOtherBoss(int bossNameNum, Id sender) {
    // The counterpart of IsThisLordOfTower, with the boss number in place of the tower index and
    // the same meaning for a sender of 0.
    const BossMonsterInfo* boss = EnsureBossInfo();
    return boss && boss->OtherBossNameNum() == bossNameNum && boss->isOtherBoss &&
           (sender == 0 || sender == boss->gameObject().instanceId());
}

void NpcChatterController::HandleBossEncountered(int /*towerIndex*/) {
    // This signal has no sender and its tower index is ignored, so there is no ownership test as
    // in the other boss handlers.
    EnsureDefinition();
    TryFire(C::BossEncountered);
}

void NpcChatterController::HandleTowerLordEncountered(int towerIdx, bool isRepeat, int difficulty, Id sender) {
    if (!IsThisLordOfTower(towerIdx, sender)) return;
    EnsureDefinition();
    // Both latches open before the range test, so a fight whose encounter line has to wait still
    // starts with its low HP and defeat lines available.
    playerHpLowLatchedThisFight = false;
    defeatedFiredThisFight = false;
    if (IsPlayerWithinEncounterRange()) {
        FireTowerLordEncounter(isRepeat, difficulty);
        return;
    }
    pendingTowerLordEncounter = true;
    // The repeat flag and difficulty are kept with the pending mark, since they are what
    // FireTowerLordEncounter needs to choose the line later.
    pendingTowerLordIsRepeat = isRepeat;
    pendingTowerLordDifficulty = difficulty;
}

void NpcChatterController::FireTowerLordEncounter(bool isRepeat, int difficulty) {
    // A repeat takes precedence over difficulty: a repeat at difficulty 2 tries the repeat line,
    // then the plain one, and never the difficulty line. A first meeting at difficulty 2 tries the
    // difficulty line, then the plain one, while difficulty 0 goes straight to the plain one.
    if (isRepeat) {
        if (!TryFire(C::TowerLordRepeatEncounter)) TryFire(C::TowerLordEncounter);
    } else if (difficulty <= 0) {
        TryFire(C::TowerLordEncounter);
    } else if (!TryFire(C::TowerLordDifficultyEncounter)) {
        TryFire(C::TowerLordEncounter);
    }
}

void NpcChatterController::HandleTowerLordCombatTick(int towerIdx, int /*difficulty*/, Id sender) {
    if (!IsThisLordOfTower(towerIdx, sender)) return;
    EnsureDefinition();
    // Ticks have no latch, so every tick for this lord is another attempt.
    TryFire(C::TowerLordCombatInterval);
}

void NpcChatterController::HandleTowerLordPlayerHpLow(int towerIdx, Id sender) {
    if (playerHpLowLatchedThisFight || !IsThisLordOfTower(towerIdx, sender)) return;
    EnsureDefinition();
    // The latch closes only after the line was really said. If TryFire declines, the next low HP
    // signal of the same fight may try again.
    if (TryFire(C::TowerLordPlayerHpLow)) playerHpLowLatchedThisFight = true;
}

void NpcChatterController::HandleTowerLordDefeated(int towerIdx, int /*difficulty*/, Id sender) {
    // The latch is tested first, which spares the boss lookup once the line has been said. As with
    // low HP, a declined attempt leaves it open.
    if (defeatedFiredThisFight || !IsThisLordOfTower(towerIdx, sender)) return;
    EnsureDefinition();
    if (TryFire(C::TowerLordDefeated)) defeatedFiredThisFight = true;
}

void NpcChatterController::HandleTowerLordAuraUp(int towerIdx, int /*difficulty*/, Id sender) {
    if (!IsThisLordOfTower(towerIdx, sender)) return;
    EnsureDefinition();
    TryFire(C::TowerLordAfterAura);
}

void NpcChatterController::HandleOtherBossEncountered(int bossNameNum, bool isRepeat, int /*difficulty*/, Id sender) {
    if (!IsThisOtherBoss(bossNameNum, sender)) return;
    EnsureDefinition();
    // These latches are separate from the tower lord ones and reopen only for a signal that passed
    // the identity test.
    otherBossPlayerHpLowLatchedThisFight = false;
    otherBossDefeatedFiredThisFight = false;
    if (IsPlayerWithinEncounterRange()) {
        FireOtherBossEncounter(isRepeat);
        return;
    }
    pendingOtherBossEncounter = true;
    // Difficulty plays no part in the choice for these bosses, so only the repeat flag is stored.
    pendingOtherBossIsRepeat = isRepeat;
}

void NpcChatterController::FireOtherBossEncounter(bool isRepeat) {
    EnsureDefinition();
    if (definition && definition->contextualBossDialogue) {
        // Meetings are remembered by the definition's npcId, so controllers with the same npcId
        // count as the same acquaintance wherever they share this set.
        const bool met = realTowerMet.contains(definition->npcId);
        // The repeat line is tried if either the memory or the signal reports an earlier meeting,
        // and the plain encounter line steps in if it is declined.
        bool said = (met || isRepeat) && TryFire(C::RealTowerRepeatEncounter);
        if (!said) said = TryFire(C::OtherBossEncounter);
        // Only a spoken line counts as a meeting. After a silent encounter the next one is still
        // treated as the first, unless the signal itself says repeat.
        if (said) realTowerMet.insert(definition->npcId);
        return;
    }
    TryFire(C::OtherBossEncounter);
}

void NpcChatterController::HandleOtherBossCombatTick(int bossNameNum, int /*difficulty*/, Id sender) {
    HandleOtherBossLine(bossNameNum, sender, C::OtherBossCombatInterval);
}

void NpcChatterController::HandleOtherBossPlayerHpLow(int bossNameNum, Id sender) {
    if (otherBossPlayerHpLowLatchedThisFight || !IsThisOtherBoss(bossNameNum, sender)) return;
    EnsureDefinition();
    if (TryFire(C::OtherBossPlayerHpLow)) otherBossPlayerHpLowLatchedThisFight = true;
}

void NpcChatterController::HandleOtherBossDefeated(int bossNameNum, int /*difficulty*/, Id sender) {
    if (!IsThisOtherBoss(bossNameNum, sender)) return;
    EnsureDefinition();
    // The waiting encounter is dropped before the latch is looked at, so a greeting can't follow
    // the defeat even when the defeat line was already said.
    pendingOtherBossEncounter = false;
    if (otherBossDefeatedFiredThisFight) return;
    if (TryFire(C::OtherBossDefeated)) otherBossDefeatedFiredThisFight = true;
}

void NpcChatterController::HandleOtherBossAuraUp(int bossNameNum, int /*difficulty*/, Id sender) {
    HandleOtherBossLine(bossNameNum, sender, C::OtherBossAfterAura);
}

void NpcChatterController::HandleOtherBossPhaseChanged(int bossNameNum, int phaseIdx, Id sender) {
    // The three phase conditions have consecutive numbers, and the sum below relies on that: phase
    // 2 gives 100 + 2 - 1 = 101, OtherBossPhase2. A phase outside 1 to 3 would land on a number
    // that belongs to no phase.
    if (phaseIdx < 1 || phaseIdx > 3) return;
    HandleOtherBossLine(bossNameNum, sender, static_cast<C>(static_cast<int>(C::OtherBossPhase1) + phaseIdx - 1));
}

void NpcChatterController::HandleOtherBossLine(int bossNameNum, Id sender, NpcChatterCondition condition) {
    if (!IsThisOtherBoss(bossNameNum, sender)) return;
    EnsureDefinition();
    TryFire(condition);
}

bool NpcChatterController::TryRealTowerBossChatter(NpcChatterCondition condition) {
    const bool skill = condition == C::RealTowerSkill1 || condition == C::RealTowerSkill2 || condition == C::RealTowerSkill3;
    // Only the three skill conditions and OtherBossPhase2 are accepted, and the result tells the
    // caller whether a line was said.
    if (!skill && condition != C::OtherBossPhase2) return false;
    EnsureDefinition();
    const BossMonsterInfo* boss = EnsureBossInfo();
    if (!definition || !definition->contextualBossDialogue) return false;
    // A contextual definition belongs to a demon boss; the boss must have been met and live.
    if (!boss || !boss->isOtherBoss || !boss->IsAlive() || otherBossDefeatedFiredThisFight) return false;
    // Skill lines have no latch here and may be said again, while the phase line below is held to
    // one success by realTowerPhaseSpoken.
    if (skill) return TryFire(condition);
    if (realTowerPhaseSpoken) return false;
    // The flag is set after success only, so a declined phase line can be asked for again.
    if (!TryFire(C::OtherBossPhase2)) return false;
    realTowerPhaseSpoken = true;
    return true;
}

}  // namespace game
