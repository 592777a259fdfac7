/*
 * Runs one timed slime fight from start to result. SetRegenOn reads the entry options and starts
 * two routines that share counter and regenOn: one counts down and leads through the grace to
 * EndSlimeDungeon, the other spawns waves while time remains. Pick-ups come from pools filled in
 * awake and feed seconds back into the same counter, which can also bring waves back near the end.
 * Rewards add up in the earned fields until MakeResult copies them into the record for the result
 * panel. The counter widget belongs to the HUD and outlives this host, so it is hidden and reused
 * instead of destroyed.
 */
#include "dungeon/slime_monster_regen_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/plus_second_item.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/slime_dungeon_result_ui.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "monsters/monster_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"

namespace game {

namespace {

// Monster counts, the spawn area and the spawns must all refer to the same room, or the caps would
// be checked against the wrong crowd.
constexpr rt::Vec2i kRoom{0, 0};
// Spawn distances from the player: normal and special slimes.
constexpr float kNormalMin = 14.0f, kNormalMax = 32.0f;
constexpr float kSpecialMin = 16.0f, kSpecialMax = 34.0f;
// How long the gained seconds stay shown under the counter.
constexpr float kPlusTimeShown = 1.2f;

// A uniform integer in [a, b], both ends included.
int Inclusive(int a, int b) { return rt::Random::range(a, b + 1); }

// Built on first use and then shared through the function's static, so later calls get the same
// controller. "Up" can be entered from any state by the trigger and falls back to "Idle" once it
// has played through.
std::shared_ptr<const rt::AnimatorController> CounterAnimator() {
    static const std::shared_ptr<const rt::AnimatorController> ctl = [] {
        auto c = std::make_shared<rt::AnimatorController>("MapCounter");
        c->addState("Idle", 1.0f);
        c->addState("Up", 0.4f, false);
        c->addTrigger(SlimeMonsterRegenSystem::kUpTrigger);
        c->addAnyStateTransition("Up").whenTrigger(SlimeMonsterRegenSystem::kUpTrigger);
        c->addTransition("Up", "Idle").withExitTime(1.0f);
        return std::shared_ptr<const rt::AnimatorController>(std::move(c));
    }();
    return ctl;
}

// The HUD's "MapCounter": the seconds left at the top of the screen, the seconds gained below.
rt::GameObject* BuildMapCounter(rt::GameObject& normalPanel) {
    // The child names "Text" and "PlusTime" are looked up again in awake, so renaming them here
    // would leave countTx and plusTimeTx empty.
    rt::GameObject* counter = rt::ui::ensureChild(normalPanel, "MapCounter");
    rt::ui::place(counter, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -120.0f}, {360.0f, 150.0f});
    rt::Text* text = rt::ui::label(*counter, "Text", 76.0f, rt::Alignment::MiddleCenter);
    rt::ui::place(&text->gameObject(), {0.0f, 0.35f}, {1.0f, 1.0f});
    text->setOutlineWidth(0.16f);
    rt::Text* plus = rt::ui::label(*counter, "PlusTime", 40.0f, rt::Alignment::MiddleCenter);
    rt::ui::place(&plus->gameObject(), {0.0f, 0.0f}, {1.0f, 0.4f});
    plus->setColor(rt::Color::rgb8(120, 255, 140));
    plus->gameObject().setActive(false);
    counter->getOrAddComponent<rt::Animator>()->setController(CounterAnimator());
    // Built hidden; awake switches the widget on, whether it was just built or found from an
    // earlier visit.
    counter->setActive(false);
    return counter;
}

}  // namespace

// Registration and FillPool both take the key from here, so the two cannot drift apart.
std::string SlimeMonsterRegenSystem::PlusTemplatePath(int seconds) {
    return "Prefabs/System/SlimeDungeon/Plus" + std::to_string(seconds) + "sec";
}

std::string SlimeMonsterRegenSystem::FormatCounter(float seconds) {
    char buf[32];
    // The width of 5 counts the point and decimals: 9.5 becomes "09.50", 30 becomes "30.00" and
    // 105.25 simply grows to "105.25". The clamp matters because the last frame of a countdown
    // usually steps below zero.
    std::snprintf(buf, sizeof buf, "%05.2f", static_cast<double>(std::max(0.0f, seconds)));
    return buf;
}

// Draws a count from a band that shrinks as the room fills, then cuts it to the free places below
// kNormalCap. At n = 398 the draw of 4 to 7 is cut to 2; from 400 to 429 the difference is zero or
// negative, so the result is 0.
int SlimeMonsterRegenSystem::NormalCountFor(int n) {
    int count = 0;
    if (n >= kNoWaveFrom) return 0;
    if (n < 120) count = Inclusive(34, 39);
    else if (n < 210) count = Inclusive(22, 25);
    else if (n < 320) count = Inclusive(10, 12);
    else count = Inclusive(4, 7);
    return std::max(0, std::min(count, kNormalCap - n));
}

// Expects the count with this wave's normal slimes already added. With 110 in the room, 34 to 39
// normals make m 144 to 149, so 6 to 9 specials come instead of 10. There is no cap here: the
// caller must have ruled out kNoWaveFrom first.
int SlimeMonsterRegenSystem::SpecialCountFor(int m) {
    if (m < 140) return 10;
    if (m < 210) return Inclusive(6, 9);
    if (m < 320) return Inclusive(2, 3);
    return Inclusive(1, 2);
}

// Gives the counts without spawning anything. RunWave applies the same two functions in the same
// order on its own, so a change to the wave rule has to be made in both places. An empty room
// gives 34 to 39 normals and 10 specials.
SlimeMonsterRegenSystem::Wave SlimeMonsterRegenSystem::WaveFor(int n) {
    Wave w;
    if (n >= kNoWaveFrom) return w;
    w.runs = true;
    w.normal = NormalCountFor(n);
    w.special = SpecialCountFor(n + w.normal);
    return w;
}

// Needs mapMin to be no greater than mapMax on both axes, as std::clamp requires. The bounded
// number of tries keeps a player in a corner or a small map from stalling the spawn.
rt::Vec2 SlimeMonsterRegenSystem::GetValidSpawnPosition(rt::Vec2 player, rt::Vec2 mapMin, rt::Vec2 mapMax,
                                                        float minDist, float maxDist) {
    auto candidate = [&] {
        // Normalizing discards the length of the random point, so the distance depends on the
        // second draw alone.
        const rt::Vec2 direction = rt::Random::insideUnitCircle().normalized();
        const float distance = rt::Random::range(minDist, maxDist);
        return player + direction * distance;
    };
    for (int i = 0; i < kSpawnTries; ++i) {
        const rt::Vec2 c = candidate();
        if (c.x >= mapMin.x && c.x <= mapMax.x && c.y >= mapMin.y && c.y <= mapMax.y) return c;
    }
    const rt::Vec2 c = candidate();
    // Clamping can bring the point nearer than minDist: with the player at x = 0 and the area
    // ending at x = 10, a candidate at x = 20 lands at 10. Staying inside the map takes priority
    // over the distance.
    return {std::clamp(c.x, mapMin.x, mapMax.x), std::clamp(c.y, mapMin.y, mapMax.y)};
}

// ---------------------------------------------------------------------------------------------
// The host

void SlimeMonsterRegenSystem::awake() {
    monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    dungeonSystem = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager");
    effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    pTf = scene().find("Player");
    // The search includes inactive objects, so a hidden canvas is still found. Without a canvas or
    // "NormalPanel" the widget references stay empty, and the run goes on without a visible
    // counter.
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas")) {
        rt::GameObject* normal = canvas->find("NormalPanel");
        if (normal) {
            rt::GameObject* widget = normal->find("MapCounter");
            if (!widget) widget = BuildMapCounter(*normal);
            counterObj = widget;
            countTx = rt::findComponent<rt::Text>(*widget, "Text");
            plusTimeTx = rt::findComponent<rt::Text>(*widget, "PlusTime");
            countAni = widget->getComponent<rt::Animator>();
            widget->setActive(true);
        }
    }
    // Neutral options: 100 means x1 for experience and gold. They stay in force if SetRegenOn
    // finds no entry panel.
    expMul100 = 100;
    goldMul100 = 100;
    dropPer = 0.0f;
    zirlLv = 0;
    timeNum = 0.0f;
    FillPool(plus1sec, 1);
    FillPool(plus3sec, 3);
    FillPool(plus5sec, 5);
    FillPool(plus7sec, 7);
}

void SlimeMonsterRegenSystem::onDestroy() {
    // The next visit's host shows the counter again; the tower has none.
    if (rt::GameObject* widget = counterObj.get()) widget->setActive(false);
}

// Creates the pick-ups once as children of the host, so that offering one during the fight only
// moves and activates it. A missing template leaves the pool empty, and SetPlusSecItem then offers
// nothing for that length.
void SlimeMonsterRegenSystem::FillPool(std::vector<rt::Ref<PlusSecondItem>>& pool, int seconds) {
    pool.clear();
    const std::string path = PlusTemplatePath(seconds);
    if (!rt::Scene::hasTemplate(path)) return;
    for (int i = 0; i < kPoolSize; ++i) {
        rt::GameObject* obj = scene().instantiate(path, &gameObject());
        if (!obj) continue;
        obj->setActive(false);
        pool.emplace_back(obj->getComponent<PlusSecondItem>());
    }
}

// Looked up on each call through the reference to the player object; null when that object or its
// PlayerInfo is gone, which callers have to check.
PlayerInfo* SlimeMonsterRegenSystem::Player() const {
    const rt::GameObject* player = pTf.get();
    return player ? player->getComponent<PlayerInfo>() : nullptr;
}

void SlimeMonsterRegenSystem::SetRegenOn() {
    using O = SlimeDungeonPopupUI::PlusDungeonOption;
    if (const auto* popup = rt::findComponent<SlimeDungeonPopupUI>(scene(), "GameManager")) {
        // Experience and gold options are percentages on top of 100, so an option of 20 gives 120.
        // The drop option becomes a fraction: 15 gives 0.15.
        expMul100 = 100 + popup->GetPlusDungeonOption(O::Exp);
        goldMul100 = 100 + popup->GetPlusDungeonOption(O::Gold);
        dropPer = static_cast<float>(popup->GetPlusDungeonOption(O::Drop)) * 0.01f;
        zirlLv = popup->GetPlusDungeonOption(O::Zirl);
        timeNum = static_cast<float>(popup->GetPlusDungeonOption(O::Time));
    }
    earnedGold = 0;
    earnedZirl = 0;
    earnedItems.clear();
    // Snapshot taken before any slime can pay out; the result panel runs its level bar from these
    // values to those read in EndSlimeDungeon.
    if (const PlayerInfo* player = Player()) {
        startExp = player->GetNowExp();
        startLevel = player->GetLevel();
        startExpPer = player->GetExpPer();
    }
    // Both start equal, for example 35 with a Time option of 5. From here counter falls while
    // maxTime only grows with pick-ups.
    counter = maxTime = kBaseTime + timeNum;
    ShowCounter(counter);
    // Has to be set before the routines start, because both loops test regenOn and would otherwise
    // end at once.
    regenOn = true;
    resultShown = false;
    rt::Log::info("[Slime] the run starts with " + FormatCounter(counter) + " s");
    startRoutine(kCountingRoutine, StartCounting());
    startRoutine(kRegenRoutine, MonsterRegenRoutine());
}

void SlimeMonsterRegenSystem::ShowCounter(float value) {
    if (rt::Text* t = countTx.get()) t->setText(FormatCounter(value));
}

// Decides whether the grace begins and when it may stop early: either a dropped item counted by
// the effect manager or an offered time pick-up is enough.
bool SlimeMonsterRegenSystem::SomethingLeftToCollect() const {
    const EffectManager* effects = effectManager.get();
    return (effects && effects->GetActiveDropItemCount() >= 1) || HasActivePlusSecItems();
}

// The run's main sequence: a short wait, the countdown, the end toast, an optional grace, then the
// result. The counter is read afresh each frame, so seconds added by ValidateAndAddTime simply
// prolong the loop.
rt::Routine SlimeMonsterRegenSystem::StartCounting() {
    co_await rt::WaitForSeconds(kStartWait);
    while (regenOn && counter > 0.0f) {
        counter -= rt::Time::deltaTime();
        ShowCounter(counter);
        co_await rt::NextFrame{};
    }
    // Removes the overshoot of the last frame, so that GetCounting and the result's remaining time
    // see exactly zero.
    counter = 0.0f;
    ShowCounter(0.0f);
    // Cleared before the toast and the grace: pick-ups taken from now on are used up without
    // adding time, and EndSlimeDungeon does not try to stop the routine it is called from.
    regenOn = false;
    MessagePopupUI* toasts = rt::findComponent<MessagePopupUI>(scene(), "GameManager");
    if (toasts) {
        const StageManager* stage = rt::findComponent<StageManager>(scene(), "GameManager");
        std::string text = StageManager::StageText("SlimeWorldFinish");
        const std::string world =
            stage ? StageManager::StageText(StageManager::OtherWorldTypeName(stage->other.type)) : std::string();
        // 8 is the length of "{TARGET}". Only the first occurrence is replaced, and a text without
        // the placeholder is shown unchanged.
        if (const std::size_t at = text.find("{TARGET}"); at != std::string::npos) text.replace(at, 8, world);
        toasts->SetMessagePopup(text, 1);
    }
    co_await rt::WaitForSeconds(kEndToastWait);
    if (SomethingLeftToCollect()) {
        rt::Text* t = countTx.get();
        // The text belongs to the HUD widget that later runs reuse, so its colour is kept here and
        // put back after the grace.
        const rt::Color kept = t ? t->color() : rt::Color::white();
        if (t) t->setColor(kGraceColor);
        if (toasts)
            toasts->SetMessagePopup(LocalizationManager::GetLocalizedString("Informations", "SlimeGraceCollectItems"), 1);
        // The grace has its own local timer. Using counter instead would make GetCounting true
        // again and report the grace as remaining time.
        float grace = kGraceSeconds;
        do {
            grace -= rt::Time::deltaTime();
            ShowCounter(grace);
            co_await rt::NextFrame{};
        } while (SomethingLeftToCollect() && grace > 0.0f);
        // The reference is resolved again, since the text may have been destroyed during the
        // frames waited in between.
        if (rt::Text* again = countTx.get()) again->setColor(kept);
    }
    if (rt::GameObject* widget = counterObj.get()) widget->setActive(false);
    co_await rt::WaitForSeconds(kCloseWait);
    EndSlimeDungeon();
}

// The first wave comes after about 1.1 s (0.3 s, a frame, then 0.8 s), while the countdown begins
// after 0.6 s. The area is read once, so it must not change during a run.
rt::Routine SlimeMonsterRegenSystem::MonsterRegenRoutine() {
    co_await rt::WaitForSeconds(0.3f);
    const DungeonGenerationSystem* dungeon = dungeonSystem.get();
    const rt::Vec2 mapMin = dungeon ? dungeon->GetRoomAreaMinPos(kRoom) : rt::Vec2{};
    const rt::Vec2 mapMax = dungeon ? dungeon->GetRoomAreaMaxPos(kRoom) : rt::Vec2{};
    co_await rt::NextFrame{};
    while (regenOn && counter > 0.0f) {
        co_await rt::WaitForSeconds(kWaveWait);
        // Too little time skips the wave but does not leave the loop. If a 3 s pick-up is taken at
        // 2.5 s, the counter rises to 5.5 and waves resume.
        if (counter >= kNoWaveBelow) RunWave(mapMin, mapMax);
    }
}

// Does nothing without a monster manager or a player. It checks neither regenOn nor the time left;
// those conditions are kept by the calling routine.
void SlimeMonsterRegenSystem::RunWave(rt::Vec2 mapMin, rt::Vec2 mapMax) {
    MonsterManager* monsters = monsterManager.get();
    const rt::GameObject* player = pTf.get();
    if (!monsters || !player) return;
    const int n = monsters->GetNowAmountMonsterNum(kRoom);
    // Needed although NormalCountFor returns 0 here as well, because SpecialCountFor would still
    // give 1 or 2.
    if (n >= kNoWaveFrom) return;
    // Taken once, so the whole wave surrounds the same point.
    const rt::Vec2 at = player->transform().position();
    const int normal = NormalCountFor(n);
    for (int i = 0; i < normal; ++i)
        monsters->CreateNormalMonsterTargetPos(kRoom, GetValidSpawnPosition(at, mapMin, mapMax, kNormalMin, kNormalMax),
                                               false);
    // Uses the number of normals requested, not a fresh count of the room.
    const int special = SpecialCountFor(n + normal);
    for (int i = 0; i < special; ++i) {
        const rt::Vec2 pos = GetValidSpawnPosition(at, mapMin, mapMax, kSpecialMin, kSpecialMax);
        // The upper bound is excluded, so 90 to 99 pass: 10 values of 100, a chance of one in ten
        // for each special slime.
        const bool elite = rt::Random::range(0, 100) > 89;
        monsters->CreateSpecialMonsterTargetPos(kRoom, pos, elite);
    }
}

// ---------------------------------------------------------------------------------------------
// Time pick-ups

std::vector<rt::Ref<PlusSecondItem>>* SlimeMonsterRegenSystem::PoolOf(int seconds) {
    switch (seconds) {
        case 1: return &plus1sec;
        case 3: return &plus3sec;
        case 5: return &plus5sec;
        case 7: return &plus7sec;
        default: return nullptr;
    }
}

void SlimeMonsterRegenSystem::SetPlusSecItem(int n, rt::Vec2 pos) {
    std::vector<rt::Ref<PlusSecondItem>>* pool = PoolOf(n);
    if (!pool) return;
    for (rt::Ref<PlusSecondItem>& r : *pool) {
        PlusSecondItem* item = r.get();
        // The object's own active flag is the pool's only record of use: setting a pick-up
        // inactive makes it available again.
        if (!item || item->gameObject().activeSelf()) continue;
        // Moved while still inactive, so that it does not become active at the place where it last
        // lay.
        item->transform().setPosition(pos);
        item->gameObject().setActive(true);
        item->SettingPlusSeconds(n);
        return;
    }
}

bool SlimeMonsterRegenSystem::ValidateAndAddTime(int time) {
    if (time < 1 || time > 7) return false;
    // True tells the pick-up that it was accepted even though nothing is added, which is how those
    // collected during the grace are used up.
    if (!regenOn || counter <= 0.0f) return true;
    counter += static_cast<float>(time);
    // Raised together with counter so that the result shows the full length: 35 s with pick-ups of
    // 3 and 5 ends at 43.
    maxTime += static_cast<float>(time);
    rt::Log::info("[Slime] a time pick-up adds " + std::to_string(time) + " s: " + FormatCounter(counter) + " left");
    ShowCounter(counter);
    if (rt::Text* plus = plusTimeTx.get()) {
        plus->setText("+" + std::to_string(time) + LocalizationManager::GetLocalizedString("Informations", "Sec"));
        plus->gameObject().setActive(true);
        // The earlier hide must be stopped first. With a second pick-up 0.5 s after the first, it
        // would otherwise remove the new text after only 0.7 s.
        stopRoutine("HidePlusTime");
        startRoutine("HidePlusTime", HidePlusTime());
    }
    if (rt::Animator* ani = countAni.get()) ani->setTrigger(kUpTrigger);
    return true;
}

rt::Routine SlimeMonsterRegenSystem::HidePlusTime() {
    co_await rt::WaitForSeconds(kPlusTimeShown);
    if (rt::Text* plus = plusTimeTx.get()) plus->gameObject().setActive(false);
}

// Checks activeSelf, the same flag that SetPlusSecItem uses to find a free pick-up, so offered and
// active mean the same in both.
bool SlimeMonsterRegenSystem::HasActivePlusSecItems() const {
    for (const auto* pool : {&plus1sec, &plus3sec, &plus5sec, &plus7sec})
        for (const rt::Ref<PlusSecondItem>& r : *pool)
            if (const PlusSecondItem* item = r.get(); item && item->gameObject().activeSelf()) return true;
    return false;
}

std::vector<rt::Vec2> SlimeMonsterRegenSystem::GetActivePlusSecItemPositions() const {
    std::vector<rt::Vec2> out;
    GetActivePlusSecItemPositions(out);
    return out;
}

void SlimeMonsterRegenSystem::GetActivePlusSecItemPositions(std::vector<rt::Vec2>& out) const {
    // Clearing a vector keeps its capacity, so a caller that passes the same one repeatedly avoids
    // new allocations.
    out.clear();
    for (const auto* pool : {&plus1sec, &plus3sec, &plus5sec, &plus7sec})
        for (const rt::Ref<PlusSecondItem>& r : *pool)
            if (const PlusSecondItem* item = r.get(); item && item->gameObject().activeSelf())
                out.push_back(item->transform().position());
}

// ---------------------------------------------------------------------------------------------
// Tallies and the end

void SlimeMonsterRegenSystem::AddEarnedItem(int itemType, int count) {
    for (auto& e : earnedItems) {
        if (e.first == itemType) {
            e.second += count;
            return;
        }
    }
    earnedItems.emplace_back(itemType, count);
}

int SlimeMonsterRegenSystem::GetEarnedItemNum(int itemType) const {
    for (const auto& e : earnedItems)
        if (e.first == itemType) return e.second;
    return 0;
}

// Copies the fields as they are and does not read the player. The end level and experience are
// therefore current only after EndSlimeDungeon has refreshed them.
SlimeDungeonResultData SlimeMonsterRegenSystem::MakeResult() const {
    SlimeDungeonResultData d;
    d.startLevel = startLevel;
    d.startExp = startExp;
    d.startExpPer = startExpPer;
    d.endLevel = endLevel;
    d.endExp = endExp;
    d.endExpPer = endExpPer;
    d.earnedExp = earnedExp;
    d.maxTime = maxTime;
    d.remainingTime = counter;
    d.earnedGold = earnedGold;
    d.earnedZirl = earnedZirl;
    d.earnedItems = earnedItems;
    return d;
}

void SlimeMonsterRegenSystem::EndSlimeDungeon() {
    // An end called from elsewhere during the grace leaves the counting routine running; when that
    // routine arrives here later, this check keeps the panel from opening twice.
    if (resultShown) return;
    // True only when the run is cut short. After a full countdown regenOn is already false, and
    // the counting routine, which is the caller, is left to finish by itself.
    if (regenOn) {
        regenOn = false;
        stopRoutine(kCountingRoutine);
        stopRoutine(kRegenRoutine);
    }
    // Read after the last reward has been collected, so that gains made during the grace count
    // too. Without a player the end values keep what they held before.
    if (const PlayerInfo* player = Player()) {
        endExp = player->GetNowExp();
        endLevel = player->GetLevel();
        endExpPer = player->GetExpPer();
    }
    resultShown = true;
    rt::Log::info("[Slime] the run ends: " + std::to_string(static_cast<int>(maxTime)) + " s, " + earnedGold.toString() +
                  " gold, " + earnedExp.toString() + " experience, " + std::to_string(earnedZirl) + " Zirl, " +
                  std::to_string(earnedItems.size()) + " kinds of items");
    if (SlimeDungeonResultUI* result = gameObject().getComponent<SlimeDungeonResultUI>()) result->ShowResult(MakeResult());
}

// Stops both routines without testing regenOn, so it also works during the end toast and the
// grace, when that flag is already false but the counting routine would still go on to open the
// result.
void SlimeMonsterRegenSystem::ForceExitRegen() {
    regenOn = false;
    stopRoutine(kCountingRoutine);
    stopRoutine(kRegenRoutine);
    if (rt::GameObject* widget = counterObj.get()) widget->setActive(false);
}

}  // namespace game
