#include "progression/npc_chatter_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "bosses/boss_monster_info.h"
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
    defaultResourcePath = std::string(path);
    definition.reset();
    definitionHeadYOffset.reset();
    lastAttemptedDefinitionPath.reset();
    ReleaseBubble();
    globalCooldownUntil = 0.0f;
    perLineCooldownUntil.clear();
    realTowerNextCombatLineAt = 0.0f;
    realTowerPhaseSpoken = false;
    otherBossDefeatedFiredThisFight = false;
    pendingOtherBossEncounter = false;
    ++resetCount;
}

float NpcChatterController::HeadYOffset() const {
    if (!definitionHeadYOffset) return kDefaultHeadYOffset;
    if (BossMonsterInfo* boss = gameObject().getComponent<BossMonsterInfo>())
        return boss->GetChatterHeadYOffset(*definitionHeadYOffset);
    return *definitionHeadYOffset;
}

void NpcChatterController::EnsureDefinition() {
    if (definition || defaultResourcePath.empty()) return;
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
        if (!text.empty() && !std::string_view(text).starts_with(rt::Localization::kMissingPrefix)) return text;
    } catch (const std::exception&) {
    }
    return line->textKo;
}

float NpcChatterController::DisplaySeconds(const NpcChatterDefinition& def, std::size_t units) {
    const float t = def.baseDurationSec + def.perCharSec * static_cast<float>(units);
    if (t < def.baseDurationSec) return def.baseDurationSec;
    return std::min(t, def.maxDurationSec);
}

NpcChatterBubble* NpcChatterController::OwnBubble() {
    NpcChatterBubble* b = bubble.get();
    if (b && b->CurrentOwner() != this) {
        bubble = nullptr;
        return nullptr;
    }
    return b;
}

void NpcChatterController::ReleaseBubble() {
    if (NpcChatterBubble* b = OwnBubble()) NpcChatterBubblePool::Release(b);
    bubble = nullptr;
}

BossMonsterInfo* NpcChatterController::EnsureBossInfo() {
    if (!bossInfoLookupAttempted) {
        bossInfoLookupAttempted = true;
        bossInfoCached = gameObject().getComponent<BossMonsterInfo>();
    }
    return bossInfoCached.get();
}

bool NpcChatterController::AcquireBubbleForShow() {
    if (!definition) return false;
    if (OwnBubble()) return true;
    const NpcChatterDefinition& d = *definition;
    bubble = NpcChatterBubblePool::Acquire(this, &gameObject(), ResolveHeadYOffset(), d.bubbleWidth, d.farRadius,
                                           d.ignoreDistanceFade);
    return bubble.get() != nullptr;
}

std::string NpcChatterController::RealTowerLineMemoryKey(NpcChatterCondition condition) const {
    const std::string id = definition ? definition->npcId : std::string();
    return id + ":" + std::to_string(static_cast<int>(condition));
}

bool NpcChatterController::CanSpeakRealTowerContext(NpcChatterCondition condition, float now) {
    if (!definition || !definition->contextualBossDialogue) return true;
    if (otherBossDefeatedFiredThisFight) return false;
    switch (condition) {
        case NpcChatterCondition::OtherBossEncounter:
        case NpcChatterCondition::OtherBossDefeated:
        case NpcChatterCondition::RealTowerRepeatEncounter: return true;
        case NpcChatterCondition::OtherBossPhase2:
            if (realTowerPhaseSpoken) return false;
            pendingOtherBossEncounter = false;
            realTowerMet.insert(definition->npcId);
            return true;
        default: break;
    }
    BossMonsterInfo* boss = EnsureBossInfo();
    if (!boss || !boss->IsAlive() || pendingOtherBossEncounter) return false;
    if (now < realTowerNextCombatLineAt) return false;
    NpcChatterBubble* own = OwnBubble();
    return !own || own->IsIdle();
}

void NpcChatterController::ExcludeLastRealTowerLine(NpcChatterCondition condition, std::vector<const Line*>& pool,
                                                    float& totalWeight) const {
    if (pool.size() < 2) return;
    const auto it = realTowerLastLines.find(RealTowerLineMemoryKey(condition));
    if (it == realTowerLastLines.end()) return;
    const std::string& remembered = it->second;
    const bool allRemembered =
        std::ranges::all_of(pool, [&](const Line* l) { return l->localizationKey == remembered; });
    // Every candidate carries the remembered key: the exclusion would leave nothing to say, so
    // it is skipped and the line may come again.
    if (allRemembered) return;
    for (std::size_t i = pool.size(); i-- > 0;) {
        if (pool[i]->localizationKey != remembered) continue;
        totalWeight -= pool[i]->EffectiveWeight();
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void NpcChatterController::RememberRealTowerLine(NpcChatterCondition condition, const Line& line, float now,
                                                 float duration) {
    if (condition == NpcChatterCondition::OtherBossPhase2) realTowerPhaseSpoken = true;
    realTowerLastLines[RealTowerLineMemoryKey(condition)] = line.localizationKey;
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
    if (now < authoredReservationUntil || (authoredLines && !authoredLines->empty())) return false;
    if (!CanSpeakRealTowerContext(condition, now)) return false;
    const NpcChatterDefinition& d = *definition;
    const bool contextual = d.contextualBossDialogue;
    const bool hardBypass = NpcChatterFloor::IsHardBypass(condition);
    const bool dialogue = hardBypass || contextual;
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
    if (contextual) ExcludeLastRealTowerLine(condition, tryFireScratchPool, total);

    const float target = Draw() * total;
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
    if (!AcquireBubbleForShow()) return false;
    NpcChatterBubble* b = bubble.get();
    if (contextual) {
        const rt::Locale* locale = rt::Localization::selectedLocale();
        b->SetDialogueFont(locale ? d.FontForLocale(locale->code) : std::nullopt);
    }
    const float duration = DisplaySeconds(d, rt::utf16Length(text));
    if (hardBypass && !contextual)
        b->ShowOrQueue(text, duration);
    else
        b->Show(text, duration);
    NpcChatterFloor::Hold(&gameObject());
    if (!dialogue) globalCooldownUntil = now + d.globalCooldownSec;
    perLineCooldownUntil[chosen] = now + d.perLineCooldownSec;
    NpcChatterFloor::HoldGroupLine(d.groupId, chosen, d.perLineCooldownSec);
    if (contextual) RememberRealTowerLine(condition, *chosen, now, duration);
    return true;
}

void NpcChatterController::awake() { tryFireScratchPool.reserve(8); }

void NpcChatterController::update() {
    EnsureDefinition();
    OwnBubble();
    UpdateApproach();
}

void NpcChatterController::UpdateApproach() {
    if (!definition || EnsureBossInfo()) return;
    // Nobody walks up while the game stands still (the start panel, an open panel): the
    // approach is noticed once time runs again.
    if (rt::Time::timeScale() <= 0.0f) return;
    if (!s_player) s_player = scene().find("Player");
    rt::GameObject* player = s_player.get();
    if (!player) return;
    const rt::Vec2 pp = player->transform().position();
    const rt::Vec2 me = gameObject().transform().position();
    const bool near = std::hypot(pp.x - me.x, pp.y - me.y) <= definition->speakRadius;
    if (near && !playerNear) {
        ++approachCount;
        approachPending = true;
    }
    playerNear = near;
    if (!near) approachPending = false;
    if (!approachPending) return;
    // The line of this approach waits while the speaker is held back (another speaker's
    // stagger, its own cooldown) and is given up when the player walks away.
    if (!firstMeetDone) {
        const auto first = customFirstMeet >= 0 ? static_cast<NpcChatterCondition>(customFirstMeet)
                                                 : NpcChatterCondition::FirstMeet;
        if (TryFire(first)) {
            firstMeetDone = true;
            customFirstMeet = -1;
            approachPending = false;
            return;
        }
    }
    if (TryFire(NpcChatterCondition::Ambient)) approachPending = false;
}

void NpcChatterController::onDisable() { ReleaseBubble(); }

void NpcChatterController::onDestroy() { ReleaseBubble(); }

}  // namespace game
