/*
 * Chooses and shows what an NPC or boss says in its speech bubble. The update method drives it: it
 * loads the definition, hides or restores head marks, steps scripted lines, then turns waiting
 * encounters, a fresh approach or a stored reaction into calls of TryFire. TryFire passes its
 * gates, draws a line by weight and writes the cooldowns that later calls read. The cooldown
 * tables use line addresses as keys, so they belong to the loaded definition and go when it is
 * replaced. The memory of boss lines is static and outlives a single spawn.
 */
#include "progression/npc_chatter_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "bosses/boss_monster_info.h"
#include "dungeon/stage_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "shops/dark_shop_ui.h"
#include "shops/shop_ui.h"
#include "hud/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/text/localization.h"
#include "platform/ui/rich_text.h"
#include "progression/npc_chatter_bubble.h"
#include "progression/npc_chatter_floor.h"

namespace game {

namespace {

// The weighted draw: 0..1, both ends possible.
float Draw() {
    if (rt::Random::scoped()) return rt::Random::value();
    // The scope object needs its name: it has to stay alive until value() has drawn, or the number
    // would come from the main sequence.
    rt::Random::ScopedSource own(rt::Random::stream(NpcChatterController::kRandomStream));
    return rt::Random::value();
}

}  // namespace

void NpcChatterController::SetDefaultResourcePath(std::string_view path, bool resetForSpawn) {
    if (!resetForSpawn && path == defaultResourcePath) {
        // The same path: a loaded definition stays; without one the path is tried again.
        if (!definition) lastAttemptedDefinitionPath.reset();
        return;
    }
    // A temporary string is built before the assignment, so a view into defaultResourcePath itself
    // stays readable. The approach flags and waiting player reactions are not touched by this
    // reset.
    defaultResourcePath = std::string(path);
    definition.reset();
    definitionHeadYOffset.reset();
    lastAttemptedDefinitionPath.reset();
    ReleaseBubble();
    globalCooldownUntil = 0.0f;
    // The keys are addresses of lines in the definition just dropped. Kept entries could match a
    // new line that happens to land at an old address and silence it.
    perLineCooldownUntil.clear();
    tryFireScratchPool.clear();
    pendingTowerLordEncounter = false;
    pendingOtherBossEncounter = false;
    playerHpLowLatchedThisFight = false;
    defeatedFiredThisFight = false;
    otherBossPlayerHpLowLatchedThisFight = false;
    otherBossDefeatedFiredThisFight = false;
    // This clears the timing and phase latch of one speaker. The last-line memory and the set of
    // met bosses are static and survive a respawn until ResetRealTowerSession.
    ResetRealTowerDialogueForSpawn();
    customFirstMeetOverride.reset();
    ++resetCount;
}

void NpcChatterController::ResetRealTowerDialogueForSpawn() {
    realTowerNextCombatLineAt = 0.0f;
    realTowerPhaseSpoken = false;
}

float NpcChatterController::HeadYOffset() const {
    if (!definitionHeadYOffset) return kDefaultHeadYOffset;
    if (BossMonsterInfo* boss = gameObject().getComponent<BossMonsterInfo>())
        return boss->GetChatterHeadYOffset(*definitionHeadYOffset);
    return *definitionHeadYOffset;
}

void NpcChatterController::EnsureDefinition() {
    if (definition || defaultResourcePath.empty()) return;
    // update calls this method on each frame, so without the remembered path a missing definition
    // would be loaded again frame after frame. SetDefaultResourcePath forgets the attempt, which
    // permits another try.
    if (lastAttemptedDefinitionPath && *lastAttemptedDefinitionPath == defaultResourcePath) return;
    lastAttemptedDefinitionPath = defaultResourcePath;
    definition = NpcChatterDefinition::Load(defaultResourcePath);
    if (definition) definitionHeadYOffset = definition->headYOffset;
}

std::string NpcChatterController::ResolveText(const Line* line) {
    if (!line) return {};
    if (line->localizationKey.empty()) return line->textKo;
    try {
        std::string text =
            LocalizationManager::GetLocalizedString(NpcChatterDefinition::kTextTable, line->localizationKey);
        // An empty result or one starting with the missing marker counts as no translation, as
        // does a thrown exception. Those cases fall through to the Korean text, so a raw marker
        // does not reach the bubble.
        if (!text.empty() && !std::string_view(text).starts_with(rt::Localization::kMissingPrefix)) return text;
    } catch (const std::exception&) {
    }
    return line->textKo;
}

// The time grows from the base and is capped at the maximum. With a base of 2 s, 0.1 s per unit
// and a maximum of 5 s, 10 units show for 3 s, and 40 units would give 6 s but are cut to 5 s.
float NpcChatterController::DisplaySeconds(const NpcChatterDefinition& def, std::size_t units) {
    const float t = def.baseDurationSec + def.perCharSec * static_cast<float>(units);
    if (t < def.baseDurationSec) return def.baseDurationSec;
    return std::min(t, def.maxDurationSec);
}

NpcChatterBubble* NpcChatterController::OwnBubble() {
    NpcChatterBubble* b = bubble.get();
    // Bubbles are pooled, so the one held here may meanwhile serve another speaker. Going through
    // this check before use keeps the controller from writing to or hiding someone else's bubble.
    if (b && b->CurrentOwner() != this) {
        bubble = nullptr;
        return nullptr;
    }
    return b;
}

void NpcChatterController::ReleaseBubble() {
    // A bubble that has passed to another owner is merely forgotten; giving it back to the pool
    // here would take it from its present speaker.
    if (NpcChatterBubble* b = OwnBubble()) NpcChatterBubblePool::Release(b);
    bubble = nullptr;
}

BossMonsterInfo* NpcChatterController::EnsureBossInfo() {
    if (!bossInfoLookupAttempted) {
        // The flag is set before the search, so a missing component is remembered too and not
        // searched for again. The boss component must therefore be on the object before the first
        // call.
        bossInfoLookupAttempted = true;
        bossInfoCached = gameObject().getComponent<BossMonsterInfo>();
    }
    return bossInfoCached.get();
}

bool NpcChatterController::AcquireBubbleForShow() {
    if (!definition) return false;
    // A bubble already owned is reused as it is; the height, width and fade settings are handed
    // over only when one is acquired.
    if (OwnBubble()) return true;
    const NpcChatterDefinition& d = *definition;
    bubble = NpcChatterBubblePool::Acquire(this, &gameObject(), ResolveHeadYOffset(), d.bubbleWidth, d.farRadius,
                                           d.ignoreDistanceFade);
    return bubble.get() != nullptr;
}

std::string NpcChatterController::RealTowerLineMemoryKey(NpcChatterCondition condition) const {
    const std::string id = definition ? definition->npcId : std::string();
    // The key joins the definition's npcId and the condition's number, such as "abc:7" for id abc
    // and condition 7. Controllers with the same npcId share an entry, because the map is static.
    return id + ":" + std::to_string(static_cast<int>(condition));
}

// The gate for contextual speakers; others pass at once. It is more than a test: the second-phase
// case below also changes state, so call it only when the line is really about to be tried.
bool NpcChatterController::CanSpeakRealTowerContext(NpcChatterCondition condition, float now) {
    if (!definition || !definition->contextualBossDialogue) return true;
    // This latch silences the defeat line as well, so it has to be set after that line has been
    // fired, not before.
    if (otherBossDefeatedFiredThisFight) return false;
    switch (condition) {
        case NpcChatterCondition::OtherBossEncounter:
        case NpcChatterCondition::OtherBossDefeated:
        case NpcChatterCondition::RealTowerRepeatEncounter: return true;
        case NpcChatterCondition::OtherBossPhase2:
            if (realTowerPhaseSpoken) return false;
            // Reaching the second phase counts as having met the boss, so a waiting greeting is
            // dropped and the id is recorded. Both happen even if TryFire later finds no line to
            // say.
            pendingOtherBossEncounter = false;
            realTowerMet.insert(definition->npcId);
            return true;
        default: break;
    }
    BossMonsterInfo* boss = EnsureBossInfo();
    // From here on come the remaining combat lines. They need a living boss, no greeting still
    // waiting, the minimum gap elapsed and an idle bubble, so they don't cut off a line on screen.
    if (!boss || !boss->IsAlive() || pendingOtherBossEncounter) return false;
    if (now < realTowerNextCombatLineAt) return false;
    NpcChatterBubble* own = OwnBubble();
    return !own || own->IsIdle();
}

void NpcChatterController::ExcludeLastRealTowerLine(NpcChatterCondition condition, std::vector<const Line*>& pool,
                                                    float& totalWeight) const {
    // A single candidate may repeat; removing it would leave the speaker silent.
    if (pool.size() < 2) return;
    const auto it = realTowerLastLines.find(RealTowerLineMemoryKey(condition));
    if (it == realTowerLastLines.end()) return;
    const std::string& remembered = it->second;
    const bool allRemembered =
        std::ranges::all_of(pool, [&](const Line* l) { return l->localizationKey == remembered; });
    // Every candidate carries the remembered key: the exclusion would leave nothing to say, so
    // it is skipped and the line may come again.
    if (allRemembered) return;
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = pool.size(); i-- > 0;) {
        if (pool[i]->localizationKey != remembered) continue;
        // The total must shrink together with the pool, since the draw is scaled by it. With
        // weights 1 and 3 and the second removed, the total falls from 4 to 1.
        totalWeight -= pool[i]->EffectiveWeight();
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void NpcChatterController::RememberRealTowerLine(NpcChatterCondition condition, const Line& line, float now,
                                                 float duration) {
    // The latch is set here, after the line was shown, so a refused second-phase line can still be
    // tried again.
    if (condition == NpcChatterCondition::OtherBossPhase2) realTowerPhaseSpoken = true;
    realTowerLastLines[RealTowerLineMemoryKey(condition)] = line.localizationKey;
    // The gap counts from the start of the line. A 4 s line gives max(4.5, 8), so the next may
    // come after 8 s; a 9 s line gives 9.5 s.
    realTowerNextCombatLineAt = now + std::max(duration + 0.5f, kRealTowerMinCombatGap);
}

void NpcChatterController::ResetRealTowerSession() {
    realTowerLastLines.clear();
    realTowerMet.clear();
}

bool NpcChatterController::TryFire(NpcChatterCondition condition) {
    if (!definition) return false;
    if (suppressAutomaticChatter) return false;
    const float now = rt::Time::time();
    // This stands before the contextual gate because that gate can change state; a call refused
    // during scripted dialogue leaves the waiting encounter intact.
    if (now < authoredReservationUntil || (authoredLines && !authoredLines->empty())) return false;
    if (!CanSpeakRealTowerContext(condition, now)) return false;
    const NpcChatterDefinition& d = *definition;
    const bool contextual = d.contextualBossDialogue;
    const bool hardBypass = NpcChatterFloor::IsHardBypass(condition);
    const bool dialogue = hardBypass || contextual;
    // Action triggers and contextual speakers skip the two waits below. An action line still
    // starts the global cooldown at the end, unless it is also a hard bypass or contextual.
    if (!NpcChatterFloor::IsActionTrigger(condition) && !contextual) {
        if (now < globalCooldownUntil) return false;
        if (NpcChatterFloor::IsLockedFor(&gameObject())) return false;
    }

    tryFireScratchPool.clear();
    float total = 0.0f;
    for (const Line& line : d.lines) {
        if (line.condition != condition) continue;
        if (const auto cd = perLineCooldownUntil.find(&line); cd != perLineCooldownUntil.end() && now < cd->second)
            continue;
        if (NpcChatterFloor::IsGroupLineCoolingDown(d.groupId, &line)) continue;
        tryFireScratchPool.push_back(&line);
        total += line.EffectiveWeight();
    }
    if (tryFireScratchPool.empty()) return false;
    // This runs after the cooldown filter, so the repeat check sees only lines that could be said
    // now.
    if (contextual) ExcludeLastRealTowerLine(condition, tryFireScratchPool, total);

    // The target falls somewhere on the summed weights. With weights 1 and 3 the total is 4: a
    // draw of 0.2 gives 0.8 and picks the first line, a draw of 0.5 gives 2 and picks the second.
    const float target = Draw() * total;
    // The last candidate is the fallback: float rounding, above all after weights were subtracted,
    // can leave the target slightly above the running sum at a draw of 1.
    const Line* chosen = tryFireScratchPool.back();
    float sum = 0.0f;
    for (const Line* line : tryFireScratchPool) {
        sum += line->EffectiveWeight();
        if (sum >= target) {
            chosen = line;
            break;
        }
    }

    const std::string text = ResolveText(chosen);
    if (text.empty()) return false;
    // The bubble is requested last, once there is a text to show, so a call that fails earlier
    // takes none from the pool. No cooldown has been written up to this point.
    if (!AcquireBubbleForShow()) return false;
    NpcChatterBubble* b = bubble.get();
    if (contextual) {
        const rt::Locale* locale = rt::Localization::selectedLocale();
        b->SetDialogueFont(locale ? d.FontForLocale(locale->code) : std::nullopt);
    }
    // The length is counted in UTF-16 units, so a Korean syllable counts as one, not as the three
    // bytes it takes in UTF-8.
    const float duration = DisplaySeconds(d, rt::utf16Length(text));
    if (hardBypass && !contextual)
        b->ShowOrQueue(text, duration);
    else
        b->Show(text, duration);
    // The floor is held after exempt lines too, so ordinary chatter has to respect a line that
    // itself skipped the wait.
    NpcChatterFloor::Hold(&gameObject());
    if (!dialogue) globalCooldownUntil = now + d.globalCooldownSec;
    perLineCooldownUntil[chosen] = now + d.perLineCooldownSec;
    NpcChatterFloor::HoldGroupLine(d.groupId, chosen, d.perLineCooldownSec);
    if (contextual) RememberRealTowerLine(condition, *chosen, now, duration);
    return true;
}

const std::vector<NpcChatterCondition>& NpcChatterController::s_stateOrder() {
    using C = NpcChatterCondition;
    // The order is the priority. QuestRewardReadyHard must precede QuestRewardReady, because a
    // finished quest in slot 2 satisfies both and the general line would otherwise be tried first.
    static const std::vector<C> order{
        C::HpLow,           C::MpLow,           C::NoHpPotion,          C::NoMpPotion,       C::QuestRewardReadyHard,
        C::QuestRewardReady, C::QuestWrongFloor, C::QuestAvailable,      C::CanUpgradeWeapon, C::CanUpgradeEquipment,
        C::EquipmentLagging, C::EquipmentGap,    C::WearingRareGear,     C::RareInStock,      C::StockHasMultipleLegend,
        C::StockHasResurrectionPotion,          C::StockHasSkillItems, C::LongSession,      C::HasGoddessTokens};
    return order;
}

void NpcChatterController::awake() { tryFireScratchPool.reserve(8); }

void NpcChatterController::onEnable() {
    ++s_activeSetVersion;
    Listen(true);
}

rt::GameObject* NpcChatterController::Player() {
    if (!s_player) s_player = scene().find("Player");
    return s_player.get();
}

bool NpcChatterController::IsPlayerWithin(float radius) {
    rt::GameObject* player = Player();
    if (!player) return false;
    const rt::Vec2 pp = player->transform().position();
    const rt::Vec2 me = gameObject().transform().position();
    const float dx = pp.x - me.x;
    const float dy = pp.y - me.y;
    // Squared lengths are compared, which spares a square root. Offsets of 3 and 4 against a
    // radius of 5 give 25 <= 25, so the player counts as within.
    return dx * dx + dy * dy <= radius * radius;
}

bool NpcChatterController::IsPlayerWithinEncounterRange() {
    // A speaking radius of 4 gives 6 and is raised to 8; the radius of 6.5 used without a
    // definition gives 9.75.
    return IsPlayerWithin(std::max(SpeakRadius() * ENCOUNTER_RANGE_MUL, ENCOUNTER_RANGE_FALLBACK));
}

void NpcChatterController::SetCustomFirstMeet(NpcChatterCondition condition) {
    customFirstMeetOverride = condition;
    firstMeetFired = false;
    // A player already standing near then counts as a new approach on a later update.
    // SetDefaultResourcePath clears the replacement when it resets, so set it after that call.
    playerWasNear = false;
}

// References still empty are looked up again on each call, so managers that appear later are
// picked up. A missing GameManager leaves its six references empty.
void NpcChatterController::EnsureRefs() {
    if (!gameManagerCached) gameManagerCached = scene().find("GameManager");
    if (rt::GameObject* gm = gameManagerCached.get()) {
        if (!invCached) invCached = gm->getComponent<InventoryManager>();
        if (!shopUiCached) shopUiCached = gm->getComponent<ShopUI>();
        if (!darkShopUiCached) darkShopUiCached = gm->getComponent<DarkShopUI>();
        if (!eqMgrCached) eqMgrCached = gm->getComponent<EquipmentManager>();
        if (!stageMgrCached) stageMgrCached = gm->getComponent<StageManager>();
        if (!questMgrCached) questMgrCached = gm->getComponent<QuestManager>();
    }
    if (!pInfoCached)
        if (rt::GameObject* player = Player()) pInfoCached = player->getComponent<PlayerInfo>();
}

namespace {

// Both ends of a range are counted. Without an inventory the sum is 0, which the potion states
// read as having none.
int AmountOf(const InventoryManager* inv, const std::array<std::pair<int, int>, 2>& ranges) {
    if (!inv) return 0;
    int sum = 0;
    for (const auto& [from, to] : ranges)
        for (int id = from; id <= to; ++id) sum += inv->GetItemAmountNum(id);
    return sum;
}

}  // namespace

bool NpcChatterController::EvaluateState(NpcChatterCondition condition) {
    using C = NpcChatterCondition;
    EnsureRefs();
    const PlayerInfo* player = pInfoCached.get();
    const InventoryManager* inv = invCached.get();
    const QuestManager* quests = questMgrCached.get();
    const StageManager* stage = stageMgrCached.get();
    const EquipmentManager* eq = eqMgrCached.get();
    const DarkShopUI* dark = darkShopUiCached.get();
    // Without a quest manager the status is -1, which matches none of the values 0, 1 and 2 tested
    // below.
    const auto questStatus = [&](int slot) { return quests ? quests->GetQuestStatus(slot) : -1; };
    const auto wornLevels = [&](std::vector<int>& levels, bool& rare) {
        rare = false;
        if (!eq) return;
        for (int slot = 1; slot <= 10; ++slot) {
            const ItemInfo* item = eq->GetItemInfoWithEquipSlot(static_cast<EquipmentManager::EquipmentSlot>(slot));
            // Empty slots add no level, so they do not distort the gap and lagging tests.
            if (!item) continue;
            levels.push_back(item->GetItemLevel());
            rare = rare || item->ThisItemRarity() > 1;
        }
    };
    switch (condition) {
        case C::HpLow:
            return player && NpcChatterState::IsLow(NpcChatterState::Ratio(player->GetCurHP(), player->GetMaxHP()));
        case C::MpLow:
            return player && NpcChatterState::IsLow(NpcChatterState::Ratio(player->GetCurMP(), player->GetMaxMP()));
        case C::NoHpPotion: return AmountOf(inv, NpcChatterState::kHpPotionIds) <= 0;
        case C::NoMpPotion: return AmountOf(inv, NpcChatterState::kMpPotionIds) <= 0;
        case C::QuestRewardReadyHard: return questStatus(2) == 2;
        case C::QuestRewardReady: return questStatus(0) == 2 || questStatus(1) == 2 || questStatus(2) == 2;
        case C::QuestWrongFloor: {
            if (!quests || !stage || stage->nowStatusInOtherWorld) return false;
            for (int slot = 0; slot < 3; ++slot) {
                if (quests->GetQuestStatus(slot) != 1) continue;
                const QuestManager::Quest* q = quests->GetQuestWithLevel(slot);
                // One active quest for another tower is enough. With quests for towers 3 and 5
                // while the player is in tower 3, the second makes the state hold.
                if (q && q->tower != stage->GetTowerType(false)) return true;
            }
            return false;
        }
        case C::QuestAvailable: return questStatus(0) == 0 || questStatus(1) == 0 || questStatus(2) == 0;
        case C::CanUpgradeWeapon: return eq && eq->GetUpgradePossibleWeapon();
        case C::CanUpgradeEquipment: return eq && eq->GetUpgradePossibleEquipment();
        case C::EquipmentLagging:
        case C::EquipmentGap:
        case C::WearingRareGear: {
            // Only the lagging test reads the stage level, so the other two work without a stage
            // manager.
            if (!eq || (condition == C::EquipmentLagging && !stage)) return false;
            std::vector<int> levels;
            bool rare = false;
            wornLevels(levels, rare);
            if (condition == C::WearingRareGear) return rare;
            if (condition == C::EquipmentGap) return NpcChatterState::HasGap(levels);
            return NpcChatterState::IsLagging(stage->GetStageLevel(), levels);
        }
        case C::RareInStock: return shopUiCached && shopUiCached->ChatterHasRareStock();
        case C::StockHasMultipleLegend: return dark && dark->ChatterStockHasMultipleLegend();
        case C::StockHasResurrectionPotion: return dark && dark->ChatterStockHasResurrection();
        case C::StockHasSkillItems: return dark && dark->ChatterStockHasSkillItems();
        case C::LongSession: return definition && rt::Time::time() > definition->longSessionSec;
        case C::HasGoddessTokens: {
            if (goddessTokenFiredThisStage || !inv) return false;
            for (int i = 0; i < StageManager::DifficultLvMax; ++i)
                if (inv->ExistsInventoryItem(NpcChatterState::kGoddessTokenFirstId + i)) return true;
            return false;
        }
        default: return false;
    }
}

bool NpcChatterController::TryFireBestState() {
    for (NpcChatterCondition c : s_stateOrder()) {
        // A state that holds but has no speakable line, for instance during a cooldown, does not
        // block the ones after it.
        if (!EvaluateState(c) || !TryFire(c)) continue;
        // Set only once the line was really said, so a refused attempt leaves the state available
        // for a later approach.
        if (c == NpcChatterCondition::HasGoddessTokens) goddessTokenFiredThisStage = true;
        return true;
    }
    return false;
}

void NpcChatterController::UpdateMarks() {
    if (!marksLookedUp) {
        // The search happens once, even when it finds nothing; marks added to the object
        // afterwards are not noticed.
        marksLookedUp = true;
        for (const char* name : s_markChildNames)
            for (rt::GameObject* child : gameObject().children())
                if (child->name() == name) {
                    cachedMarks.emplace_back(child);
                    break;
                }
        markWasActiveBeforeHide.assign(cachedMarks.size(), false);
    }
    if (cachedMarks.empty()) return;
    NpcChatterBubble* own = OwnBubble();
    if (own && own->IsVisuallyPresent()) {
        // The states must be recorded once per hiding. A second pass would find the marks already
        // inactive and overwrite the record, and they would not come back.
        if (marksHiddenByBubble) return;
        for (std::size_t i = 0; i < cachedMarks.size(); ++i) {
            rt::GameObject* mark = cachedMarks[i].get();
            markWasActiveBeforeHide[i] = mark && mark->activeSelf();
            if (markWasActiveBeforeHide[i]) mark->setActive(false);
        }
        marksHiddenByBubble = true;
        return;
    }
    RestoreMarks();
}

void NpcChatterController::RestoreMarks() {
    if (!marksHiddenByBubble) return;
    // Marks that were inactive before the bubble appeared stay inactive.
    for (std::size_t i = 0; i < cachedMarks.size(); ++i)
        if (rt::GameObject* mark = cachedMarks[i].get(); mark && markWasActiveBeforeHide[i]) mark->setActive(true);
    marksHiddenByBubble = false;
}

void NpcChatterController::update() {
    using C = NpcChatterCondition;
    EnsureDefinition();
    if (!definition) return;
    // Called for its side effect: it drops the reference to a bubble that now serves another
    // speaker.
    OwnBubble();
    UpdateMarks();
    const float now = rt::Time::time();
    const bool quiet = suppressAutomaticChatter || now < authoredReservationUntil;
    // The nearness is kept current while automatic chatter rests. Otherwise a player who stood
    // there throughout would look like a new arrival as soon as it resumes.
    if (authoredLines || quiet) playerWasNear = IsPlayerWithin(definition->speakRadius);
    bool frameEnds = false;
    // Scripted lines are stepped before the quiet check, since a reservation or suppression
    // silences automatic chatter and not them.
    StepAuthoredLines(frameEnds);
    if (frameEnds || quiet) return;

    // This comes before the time scale test, so a waiting encounter can be said even while the
    // game stands still.
    if ((pendingTowerLordEncounter || pendingOtherBossEncounter) && IsPlayerWithinEncounterRange()) {
        if (pendingTowerLordEncounter) {
            pendingTowerLordEncounter = false;
            FireTowerLordEncounter(pendingTowerLordIsRepeat, pendingTowerLordDifficulty);
        }
        if (pendingOtherBossEncounter) {
            // Lowered before the call, because the contextual gate refuses ordinary combat lines
            // while it is set.
            pendingOtherBossEncounter = false;
            FireOtherBossEncounter(pendingOtherBossIsRepeat);
        }
    }

    // Nobody walks up while the game stands still: the approach is noticed once time runs.
    if (rt::Time::timeScale() <= 0.0f) return;
    if (!IsPlayerWithin(definition->speakRadius)) {
        playerWasNear = false;
        return;
    }
    if (!playerWasNear) {
        // The current approach is counted before the choice. With a threshold of 3 and no state
        // line or outside reset, the first approach tries the first meeting, the second an ambient
        // line, the third a wandering line, and the count restarts at 0.
        ++approachesWithoutInteract;
        if (customFirstMeetOverride) {
            approachesWithoutInteract = 0;
            firstMeetFired = true;
            const C replacement = *customFirstMeetOverride;
            // The replacement is used up by this approach even if neither it nor the first meeting
            // can be said.
            customFirstMeetOverride.reset();
            if (!TryFire(replacement)) TryFire(C::FirstMeet);
        } else if (TryFireBestState()) {
            approachesWithoutInteract = 0;
            // A state line takes the place of the first meeting, which is then not said on the
            // next approach either.
            firstMeetFired = true;
        } else if (!firstMeetFired) {
            // Set before the attempt, so a refused first meeting is not retried.
            firstMeetFired = true;
            TryFire(C::FirstMeet);
        } else if (approachesWithoutInteract < definition->wanderingApproachThreshold) {
            TryFire(C::Ambient);
        } else {
            approachesWithoutInteract = 0;
            TryFire(C::Wandering);
        }
    }
    // This ends the approach: while the player stays near, the block above is skipped, but the
    // reactions below are still checked on each frame.
    playerWasNear = true;

    std::optional<C> pending;
    if (pendingUpgradeCondition)
        pending = pendingUpgradeCondition;
    else if (pendingRevived)
        pending = C::JustRevived;
    else if (pendingStrongKill)
        pending = C::AfterStrongKill;
    else if (pendingFloorEntry)
        pending = C::FloorFirstEntry;
    if (!pending) return;
    // One reaction is tried and the rest are dropped with it, even if TryFire refuses. The chosen
    // condition is a copy, so clearing the fields does not affect it.
    ClearPendingReactions();
    TryFire(*pending);
}

void NpcChatterController::ClearPendingReactions() {
    pendingUpgradeCondition.reset();
    pendingRevived = false;
    pendingStrongKill = false;
    pendingFloorEntry = false;
}

void NpcChatterController::onDisable() {
    authoredLines.reset();
    authoredLineUntil = 0.0f;
    // The suppression ends with the disabling, while authoredReservationUntil is kept and still
    // applies if the controller is enabled again in time.
    suppressAutomaticChatter = false;
    ++s_activeSetVersion;
    Listen(false);
    // A line being spoken may stay on screen; a bubble that is not speaking is hidden at once.
    if (NpcChatterBubble* b = OwnBubble(); b && !b->IsSpeaking()) b->HideNow();
    // update restores marks when the bubble goes, but it does not run while the component is
    // disabled, so hidden marks must be brought back here.
    RestoreMarks();
}

void NpcChatterController::onDestroy() {
    ++s_activeSetVersion;
    ReleaseBubble();
}

}  // namespace game
