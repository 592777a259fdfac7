/*
 * Runs the demon gate from the goddess's menu to the boss realm and back. RefreshGoddessButton
 * adds a second page of boss destinations to her popup; RequestPortal checks a choice and starts
 * OpeningRoutine, which spawns the gate and passes it to update for upkeep. Enter accepts just the
 * boss and difficulty the gate was opened for and changes the stage; ReturnToTower leads back,
 * after which update removes the used gate. The flags opening, maintainGate and wasInRealm tell
 * these steps apart, so their order of assignment matters.
 */
#include "demonrealm/demon_gate_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "demonrealm/demon_gate_portal.h"
#include "demonrealm/demon_gate_return_reactions.h"
#include "demonrealm/demon_gate_ui.h"
#include "demonrealm/demon_gate_visual.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "monsters/monster_manager.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/char_controller.h"
#include "progression/npc_chatter_controller.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

constexpr float kSideOffset = 1.8f;
constexpr float kAboveOffset = 1.2f;
constexpr float kBelowOffset = -2.6f;
// Closer to the room's centre than this on an axis, the offset's direction comes from the entrance
// direction instead of the feet position.
constexpr float kCentreSlack = 0.1f;
constexpr float kSideInset = 1.4f;
constexpr float kFloorInset = 0.5f;
constexpr float kTopInset = 3.1f;
// Smaller shifts of the wanted position are ignored, so upkeep does not keep rewriting the gate's
// transform.
constexpr float kRegatherDistance = 0.05f;

rt::GameObject* ChildOrNull(rt::GameObject* go, std::string_view path) { return go ? go->find(path) : nullptr; }

// Accepts null and skips objects already in the wanted state, which lets callers pass lookups
// unchecked and repeat calls freely.
void SetActive(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// Clones `original` under its own parent as `name`: its localisation bindings off, every button
// in it calling `click` only.
rt::GameObject* CloneButton(rt::GameObject& original, rt::GameObject& parent, const std::string& name,
                            std::function<void()> click) {
    rt::GameObject* copy = original.scene().clone(original, &parent);
    copy->setName(name);
    for (rt::LocalizedText* loc : copy->getComponentsInChildren<rt::LocalizedText>(true)) loc->setEnabled(false);
    copy->getOrAddComponent<rt::Button>();
    // The same listener goes on nested and inactive buttons too, so no button in the copy keeps
    // the listener of the original.
    for (rt::Button* b : copy->getComponentsInChildren<rt::Button>(true)) b->onClick().setListener(click);
    return copy;
}

}  // namespace

std::string DemonGateManager::L(std::string_view key) { return LocalizationManager::GetLocalizedString(kTable, key); }

// ---------------------------------------------------------------------------------------------
// Rules

int DemonGateManager::HighestAvailableDifficulty(int towerDifficulty, int highLevel) {
    // Integer division, so a level counts only in full steps: with a step of D, level 3D - 1 gives
    // 2 and level 3D gives 3. Negative levels count as 0, and the better of tower progress and
    // level wins.
    const int byLevel = std::max(highLevel, 0) / (StageManager::towerDifficultMax + 5);
    return std::clamp(std::max(towerDifficulty, byLevel), 0, MythicIII);
}

bool DemonGateManager::IsSupportedDifficulty(int boss, int difficulty) {
    return RealTowerWeaponDrop::ValidBoss(boss) && difficulty >= MinimumDifficulty(boss) && difficulty <= MythicIII;
}

std::string DemonGateManager::DifficultyLabel(int difficulty) {
    static constexpr const char* kNumerals[] = {"I", "II", "III"};
    // Difficulties below MythicI are shown as "I" and those beyond the third as "III", which keeps
    // the array index in range.
    const int i = std::clamp(difficulty - MythicI, 0, 2);
    return StageManager::StageText("Mythic") + " " + kNumerals[i];
}

// Moves from the feet towards the room's centre, then clamps to the room. In a room from (0, 0) to
// (20, 12), feet at (4, 3) give (4 + 1.8, 3 + 1.2) = (5.8, 4.2). Feet at height 11.8 are above the
// centre, so 11.8 - 2.6 = 9.2, which the top inset cuts to 12 - 3.1 = 8.9.
rt::Vec2 DemonGateManager::CalculatePortalPosition(rt::Vec2 feet, rt::Rect room, int entranceDirection) {
    const rt::Vec2 centre = room.center();
    float side = 0.0f;
    if (std::abs(centre.x - feet.x) > kCentreSlack) side = centre.x >= feet.x ? 1.0f : -1.0f;
    else side = entranceDirection == 1 ? 1.0f : -1.0f;
    float up = 0.0f;
    if (std::abs(centre.y - feet.y) > kCentreSlack) up = feet.y < centre.y ? kAboveOffset : kBelowOffset;
    else up = entranceDirection == 2 ? kAboveOffset : kBelowOffset;
    float x = feet.x + kSideOffset * side;
    if (x < room.x + kSideInset) x = room.x + kSideInset;
    else if (x > room.xMax() - kSideInset) x = room.xMax() - kSideInset;
    float y = feet.y + up;
    if (y < room.y + kFloorInset) y = room.y + kFloorInset;
    else if (y > room.yMax() - kTopInset) y = room.yMax() - kTopInset;
    return {x, y};
}

void DemonGateManager::PrepareEncounter(int boss) {
    // Throws before EncounterBoss changes, so a bad number leaves the current encounter as it was.
    // A negative EncounterBoss means that no demon encounter is set.
    if (!RealTowerWeaponDrop::ValidBoss(boss)) throw std::out_of_range("boss");
    EncounterBoss = boss;
}

int DemonGateManager::HighestAvailableDifficulty() const {
    const StageManager* s = stage.get();
    // Without a stage manager the result is 0, which also makes CanSummon and RequestPortal
    // refuse.
    return s ? HighestAvailableDifficulty(s->GetDifficultLevelTower(), s->GetHighLevel()) : 0;
}

bool DemonGateManager::InOtherWorld() const {
    const StageManager* s = stage.get();
    return s && s->nowStatusInOtherWorld;
}

bool DemonGateManager::CanSummon() const { return !opening && !InOtherWorld() && HighestAvailableDifficulty() > 5; }

bool DemonGateManager::CanAccessBoss(int boss) const {
    // Bosses unlock one difficulty apart: boss 0 at MythicI, boss 2 two steps higher.
    return boss >= 0 && boss < kBossCount && HighestAvailableDifficulty() >= boss + MythicI;
}

bool DemonGateManager::CanAccessDifficulty(int boss, int difficulty) const {
    // Two separate questions: whether this boss exists at that difficulty, and whether the player
    // has got that far.
    return IsSupportedDifficulty(boss, difficulty) && HighestAvailableDifficulty() >= difficulty;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void DemonGateManager::awake() {
    Instance = this;
    stage = gameObject().getComponent<StageManager>();
    goddess = gameObject().getComponent<GoddessUI>();
    // Enter looks this component up on the same object and skips its call when there is none, so
    // it is attached up front, once.
    if (!gameObject().getComponent<DemonGateReturnReactions>()) gameObject().addComponent<DemonGateReturnReactions>();
}

void DemonGateManager::onDestroy() {
    // Another manager may have taken over Instance in its awake; clearing it unconditionally would
    // drop that one.
    if (Instance == this) Instance = nullptr;
    // Destruction can fall in the middle of an opening, while input is still held.
    blocksInput = false;
    ClearEncounter();
}

rt::GameObject* DemonGateManager::ActiveGoddess() const {
    const auto* dungeon = gameObject().getComponent<DungeonGenerationSystem>();
    return dungeon ? dungeon->ActiveGoddess() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The demon page

rt::GameObject* DemonGateManager::PopupContents() const {
    const GoddessUI* g = goddess.get();
    return ChildOrNull(g ? g->GetMainPopupObj() : nullptr, "Popup/Contents");
}

// Builds the buttons and arrows the first time their templates are there and puts the popup back
// on its first page on each later call.
void DemonGateManager::RefreshGoddessButton() {
    if (!goddess) goddess = gameObject().getComponent<GoddessUI>();
    rt::GameObject* contents = PopupContents();
    if (!contents) return;
    rt::GameObject* popup = contents->parent();
    // summonButton doubles as the "already built" mark. If the template is missing, nothing is
    // marked and the next call tries again.
    if (!summonButton) {
        rt::GameObject* templ = contents->find("MoveDragonBt");
        if (!templ) return;
        for (int i = 0; i < kBossCount; ++i) {
            rt::GameObject* copy = CloneButton(*templ, *contents, "DemonGateBt" + std::to_string(i), [this, i] {
                if (GoddessUI* g = goddess.get()) g->OpenDemonDungeon(i, true);
            });
            // Stacks the destinations downwards 145 apart: y is 110, -35 and -180.
            rt::ui::place(copy, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 110.0f - 145.0f * static_cast<float>(i)},
                          copy->getComponent<rt::RectTransform>()->sizeDelta());
            if (rt::Text* t = rt::findComponent<rt::Text>(*copy, "Text")) {
                t->setAutoSize(true);
                t->setAutoSizeRange(24.0f, 44.0f);
            }
            destinationButtons[static_cast<std::size_t>(i)] = copy;
        }
        summonButton = destinationButtons[0]->getComponent<rt::Button>();
        summonText = rt::findComponent<rt::Text>(*destinationButtons[0], "Text");
        SetActive(ChildOrNull(popup, "TestMoveBt"), false);
        SetActive(contents->find("TestMoveBt"), false);
    }
    // Has to go through ChangePage, not just clear the flag, because that call restores the menu
    // entries hidden for the demon page.
    if (secondPage) ChangePage(-1);
    for (auto& b : destinationButtons) SetActive(b.get(), false);
    if (!pageNext && popup) {
        // The arrows are copied from the portal panel, which may be closed at this moment, so
        // inactive objects are searched as well. Without an original, a plain plate with its own
        // listener takes its place.
        rt::GameObject* arrows = scene().findIncludingInactive("Canvas/PortalPanel/Popup/Popup");
        for (const auto& [name, from, delta] : {std::tuple<const char*, const char*, int>{"GatePagePrevious", "MinusBt", -1},
                                                std::tuple<const char*, const char*, int>{"GatePageNext", "PlusBt", 1}}) {
            rt::GameObject* original = ChildOrNull(arrows, from);
            rt::GameObject* arrow = original ? CloneButton(*original, *popup, name, [this, d = delta] { ChangePage(d); })
                                             : rt::ui::ensureChild(*popup, name);
            if (!original) {
                rt::ui::plate(*arrow, rt::Color::rgb8(60, 50, 90, 255), true);
                arrow->getOrAddComponent<rt::Button>()->onClick().setListener([this, d = delta] { ChangePage(d); });
            }
            // The previous arrow hangs on the popup's left edge and the next arrow on the right
            // one, centred 90 outside. At a width of 130 that leaves 90 - 65 = 25 between popup
            // and arrow.
            const float edge = delta < 0 ? 0.0f : 1.0f;
            rt::ui::place(arrow, {edge, 0.5f}, {edge, 0.5f}, {0.5f, 0.5f}, {90.0f * static_cast<float>(delta), 0.0f},
                          {130.0f, 170.0f});
            arrow->transform().setLocalScale({1.0f, 1.0f});
            SetActive(arrow->find("TitleTx"), false);
            rt::GameObject* img = arrow->find("Img");
            if (!img) {
                img = rt::ui::ensureChild(*arrow, "Img");
                rt::ui::place(img, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110.0f, 110.0f});
            }
            rt::Image* picture = rt::ui::plate(*img, rt::Color::white(), false);
            picture->setColor(rt::Color::white());
            picture->setSprite(rt::Art::sprite(delta < 0 ? "Images/UI/ArrowLeft" : "Images/UI/ArrowRight"));
            // A copy takes over the original's interactable state, which may have been off when it
            // was cloned.
            if (auto* b = arrow->getComponent<rt::Button>()) b->setInteractable(true);
            (delta < 0 ? pagePrevious : pageNext) = arrow;
        }
        rt::Text* lore = rt::ui::panelLabel(*popup, "GatePageLore", 30.0f, {0.0f, 255.0f}, {610.0f, 65.0f});
        lore->setColor(rt::Color{0.85f, 0.81f, 0.91f, 1.0f});
        lore->setAutoSize(true);
                lore->setAutoSizeRange(24.0f, 34.0f);
        pageLore = &lore->gameObject();
    }
    SetActive(pagePrevious.get(), false);
    SetActive(pageLore.get(), false);
    SetActive(pageNext.get(), HighestAvailableDifficulty() > 5);
    UpdateButton();
}

void DemonGateManager::ChangePage(int delta) {
    if (HighestAvailableDifficulty() < MythicI) return;
    const bool toDemon = delta > 0;
    // Switching to the page already shown must do nothing: a second pass to the demon page would
    // record the hidden menu entries as their original state, and going back would leave them
    // hidden.
    if (toDemon == secondPage) return;
    rt::GameObject* contents = PopupContents();
    if (!contents) return;
    secondPage = toDemon;
    if (toDemon) {
        originalMenuVisibility.clear();
        for (rt::GameObject* child : contents->children()) {
            // Prefix test that skips the destination buttons, whose visibility is decided by
            // UpdateButton and must not be saved or restored with the menu.
            if (child->name().rfind("DemonGateBt", 0) == 0) continue;
            originalMenuVisibility.emplace_back(child, child->activeSelf());
            child->setActive(false);
        }
    } else {
        // Entries destroyed while the demon page was open come back as null and are skipped.
        for (auto& [child, was] : originalMenuVisibility)
            if (rt::GameObject* c = child.get()) c->setActive(was);
    }
    // Shows the three buttons together for the moment; UpdateButton at the end hides those whose
    // boss is still locked.
    for (auto& b : destinationButtons) SetActive(b.get(), secondPage);
    SetActive(pagePrevious.get(), secondPage);
    SetActive(pageNext.get(), !secondPage);
    SetActive(pageLore.get(), secondPage);
    if (secondPage)
        if (rt::GameObject* lore = pageLore.get())
            if (auto* t = lore->getComponent<rt::Text>()) t->setText(L("GateRecoveryHint"));
    UpdateButton();
}

// Called from update as well as on page changes, so a new difficulty or a changed translation
// reaches an open popup without rebuilding it.
void DemonGateManager::UpdateButton() {
    if (!summonButton) return;
    for (int i = 0; i < kBossCount; ++i) {
        rt::GameObject* b = destinationButtons[static_cast<std::size_t>(i)].get();
        if (!b) continue;
        if (rt::Text* t = rt::findComponent<rt::Text>(*b, "Text")) t->setText(L("GateDestination" + std::to_string(i)));
        const bool access = CanAccessBoss(i);
        // A locked boss is hidden, whereas a gate that is still opening merely makes the visible
        // buttons unclickable.
        SetActive(b, secondPage && access);
        if (auto* button = b->getComponent<rt::Button>()) button->setInteractable(!opening && access);
    }
    // When the detail panel is not in summon mode its move button stays available; otherwise it
    // follows CanSummon.
    if (GoddessUI* g = goddess.get(); g && g->IsDemonDetailOpen()) g->SetDemonMoveAvailable(g->demonSummon ? CanSummon() : true);
}

// ---------------------------------------------------------------------------------------------
// The gate

bool DemonGateManager::RequestPortal(int boss, int difficulty) {
    // The refusals come before any assignment, so a rejected request leaves a standing gate and
    // its boss and difficulty untouched.
    if (opening || InOtherWorld() || HighestAvailableDifficulty() <= 5 || !ActiveGoddess()) return false;
    if (!RealTowerWeaponDrop::ValidBoss(boss) || !CanAccessDifficulty(boss, difficulty)) return false;
    PortalBoss = boss;
    PortalDifficulty = difficulty;
    DestroyGate();
    // Stays false until the opening succeeds; EndOpening reads it to decide whether the new gate
    // is kept.
    maintainGate = false;
    if (GoddessUI* g = goddess.get()) g->SetGoddessPanelOn(false);
    stopRoutine(kOpeningRoutine);
    startRoutine(kOpeningRoutine, OpeningRoutine());
    return true;
}

void DemonGateManager::DestroyGate() {
    if (rt::GameObject* g = gate.get()) {
        // Hidden first, so the gate is gone from view without depending on when the destruction
        // takes effect.
        g->setActive(false);
        scene().destroy(g);
    }
    gate = nullptr;
}

rt::Routine DemonGateManager::OpeningRoutine() {
    // Ties EndOpening to the coroutine's lifetime: it runs after an early co_return, at the normal
    // end, and when a suspended coroutine is destroyed. Without it, an interrupted opening would
    // leave input blocked.
    struct CleanUp {
        DemonGateManager* self;
        ~CleanUp() { self->EndOpening(); }
    } cleanUp{this};
    opening = true;
    blocksInput = true;
    rt::GameObject* npc = ActiveGoddess();
    rt::GameObject* player = scene().find("Player");
    // Leaving here releases input again through cleanUp, and no gate has been created yet.
    if (!npc || !player || !rt::Scene::hasTemplate(kGateTemplate)) co_return;
    if (auto* c = player->getComponent<CharController>()) {
        // Blocking input does not cancel movement already under way, so the stored direction and
        // the body's velocity are cleared too.
        c->moveVec = {};
        if (rt::Rigidbody2D* rb = c->m_rigidbody.get()) rb->setVelocity({});
    }
    Say("GateInvocation", kInvocationSeconds);
    rt::GameObject* g = scene().instantiate(kGateTemplate, FindPortalPosition(*npc));
    gate = g;
    if (auto* visual = g ? g->getComponent<DemonGateVisual>() : nullptr) {
        visual->Bind(npc);
        visual->Open();
    }
    SoundEffectManager* sounds = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (sounds) sounds->UsePortalLazerSound(0.5f);
    co_await rt::WaitForSeconds(kOpeningSeconds);
    // The gate is read again through its handle because it may have been destroyed during the
    // wait, and the player may have changed worlds meanwhile.
    if (rt::GameObject* opened = gate.get(); opened && !InOtherWorld()) {
        if (auto* portal = opened->getComponent<DemonGatePortal>()) portal->SetReady(true);
        // Must be set before the coroutine ends, or EndOpening would destroy the finished gate. It
        // also keeps the goddess's automatic chatter off during the line spoken below.
        maintainGate = true;
        if (sounds) sounds->UseQuickPortalSound();
        Say("GateMaintain", kMaintainSeconds);
    }
}

void DemonGateManager::EndOpening() {
    // Makes a repeated call harmless: the release time is not pushed back, and no gate is
    // destroyed by mistake.
    if (!opening) return;
    opening = false;
    blocksInput = false;
    inputReleaseAt = rt::Time::realtimeAsDouble() + kInputReleaseSeconds;
    // An opening that did not reach its last step leaves no half-open gate behind.
    if (!maintainGate) DestroyGate();
    SetGoddessQuiet();
}

void DemonGateManager::SetGoddessQuiet() {
    // The suppression is computed afresh from the current flags, so chatter resumes by itself once
    // the gate is gone.
    if (rt::GameObject* npc = ActiveGoddess())
        if (auto* chatter = npc->getComponent<NpcChatterController>())
            chatter->suppressAutomaticChatter = opening || (maintainGate && gate.get() != nullptr);
}

void DemonGateManager::Say(std::string_view key, float duration) {
    rt::GameObject* npc = ActiveGoddess();
    auto* chatter = npc ? npc->getComponent<NpcChatterController>() : nullptr;
    if (!chatter) return;
    // Quiet comes first so that an automatic line does not compete with the authored one.
    SetGoddessQuiet();
    chatter->SpeakAuthoredLine(L(key), duration);
}

rt::Vec2 DemonGateManager::FindPortalPosition(const rt::GameObject& npc) const {
    const rt::GameObject* pivot = npc.find("Pivot");
    const rt::Vec2 feet = (pivot ? pivot : &npc)->transform().position();
    if (const auto* d = gameObject().getComponent<DungeonGenerationSystem>()) {
        // The room's lower left corner is its grid cell times the cell size, plus a margin of 3
        // and 1. Cell (2, 1) with cells of 30 by 20 starts at (63, 21).
        const rt::Rect room{static_cast<float>(d->firstPos.x * d->roomSize.x + 3), static_cast<float>(d->firstPos.y * d->roomSize.y + 1),
                            static_cast<float>(d->realRoomSize.x), static_cast<float>(d->realRoomSize.y)};
        return CalculatePortalPosition(feet, room, static_cast<int>(d->firstDirec));
    }
    // With no dungeon there is no room to clamp to, so the gate simply goes 1.8 to the left of the
    // feet and 2.6 below.
    return {feet.x - kSideOffset, feet.y + kBelowOffset};
}

void DemonGateManager::update() {
    const double now = rt::Time::realtimeAsDouble();
    // The upkeep below runs once per kUpkeepStep of real time, not on each frame.
    if (now < scanAt) return;
    scanAt = now + kUpkeepStep;
    UpdateButton();
    SetGoddessQuiet();
    rt::GameObject* g = gate.get();
    // In the realm the gate is hidden but not destroyed, because ShowEntrance and Enter still
    // require it when the player opens the entrance from there.
    if (InOtherWorld()) {
        SetActive(g, false);
        return;
    }
    // First upkeep pass after leaving the realm: the gate has served its visit and is removed, so
    // the player has to request a new one.
    if (wasInRealm) {
        wasInRealm = false;
        maintainGate = false;
        DestroyGate();
        SetGoddessQuiet();
        return;
    }
    // During an opening maintainGate is still false, so the routine alone handles the gate until
    // it is ready.
    if (!maintainGate || !g) return;
    rt::GameObject* npc = ActiveGoddess();
    if (!npc) return;
    // Binds again on each pass, since the active goddess can be a different object from the one
    // the gate was opened with.
    if (auto* visual = g->getComponent<DemonGateVisual>()) visual->Bind(npc);
    const rt::Vec2 want = FindPortalPosition(*npc);
    if ((g->transform().position() - want).length() > kRegatherDistance) g->transform().setPosition(want);
    SetActive(g, true);
}

bool DemonGateManager::ShowEntrance() {
    // Inside another world the entrance is offered only during a demon encounter; in the tower a
    // finished gate is enough.
    if (!gate || opening || (InOtherWorld() && EncounterBoss < 0)) return false;
    if (!gameObject().getComponent<DemonGateUI>()) gameObject().addComponent<DemonGateUI>();
    GoddessUI* g = goddess.get();
    if (!g) return false;
    // Within the realm the panel shows the boss being fought, outside it the boss the gate was
    // requested for.
    g->OpenDemonDungeon(InOtherWorld() ? EncounterBoss : PortalBoss, false);
    return true;
}

bool DemonGateManager::Enter(int boss, int difficulty) {
    if (!gate || opening || (InOtherWorld() && EncounterBoss < 0)) return false;
    // A gate opened for boss 1 refuses boss 2, and also boss 1 at another difficulty. Access is
    // checked again because it is read live from the stage manager.
    if (boss != PortalBoss || difficulty != PortalDifficulty || !CanAccessDifficulty(boss, difficulty)) return false;
    // The encounter's boss is recorded before the stage changes, so it is already known while the
    // realm is being set up.
    PrepareEncounter(boss);
    if (auto* reactions = gameObject().getComponent<DemonGateReturnReactions>()) reactions->Begin(boss);
#ifdef GAME_TEST_HOOKS
    MonsterManager::testRealTowerBoss = false;
#endif
    if (DemonGateUI::IsOpen()) DemonGateUI::Close();
    SetActive(gate.get(), false);
    if (StageManager* s = stage.get()) {
        const StageManager::OtherWorld realm{static_cast<int>(StageManager::OtherWorldType::OtherWorld9), 1, difficulty};
        // The realm's details are handed over before the change of stage to the same realm.
        s->SetOtherInfo(realm);
        s->ChangeStage(realm);
    }
    // Leaves a note for update, which removes the gate once the player is no longer in another
    // world.
    wasInRealm = true;
    return true;
}

bool DemonGateManager::ReturnToTower() {
    StageManager* s = stage.get();
    // The EncounterBoss test keeps this from pulling the player out of another world that was not
    // entered for a demon boss.
    if (!s || !s->nowStatusInOtherWorld || EncounterBoss < 0) return false;
    DemonGateUI::Close();
    if (auto* sounds = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) sounds->UseButtonSound();
    // Only the stage changes here; the hidden gate is left for the next upkeep pass in the tower
    // to clear away.
    s->ChangeStage(s->tower);
    return true;
}

}  // namespace game
