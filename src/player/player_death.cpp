/*
 * Runs the screen shown when the player dies: it stops game time and offers a revival by potion, a
 * free revival, another try at the floor or a different tower, and it can list what the floor's
 * gatekeeper may drop. SetDeathPanelOn gathers the state and dresses the widgets, and the click
 * handlers test their conditions again before acting. awake finds the widgets by path, so
 * BuildDeathPanel has to run before it and the object names in both must agree. References are
 * tested before use, so a missing widget or manager only drops its own part.
 */
#include "player/player_death.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "effects/icon_cache_manager.h"
#include "effects/level_up_attack.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "monsters/monster_loot.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "screens/inventory_ui.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

constexpr const char* kPanelPath = "Canvas/DeathPanel";
constexpr const char* kSkillIconFolder = "Images/UI/SkillIcon/WeaponSkill/";
// The portal panel's floor buttons, whose colours the drop popup's retry button takes.
constexpr const char* kPortalFloorButtons = "Canvas/PortalPanel/Popup/ScrollRect/Content/F";

template <class T>
rt::Ref<T> ComponentAt(rt::GameObject* root, std::string_view path) {
    // A null root gives an empty reference, which lets awake pass on a popup that was not found
    // without testing it first.
    return rt::Ref<T>(root ? rt::findComponent<T>(root, path) : nullptr);
}

rt::GameObject* ChildOf(rt::GameObject* root, std::string_view path) { return root ? root->find(path) : nullptr; }

void SetColor(rt::GameObject* go, rt::Color c) {
    if (!go) return;
    if (rt::Image* img = go->getComponent<rt::Image>()) img->setColor(c);
}

void Hide(rt::GameObject* go) {
    if (go && go->activeSelf()) go->setActive(false);
}

std::string DeathText(std::string_view key) { return LocalizationManager::GetLocalizedString(PlayerDeath::kTextTable, key); }

}  // namespace

// ---------------------------------------------------------------- creation

void PlayerDeath::awake() {
    rt::Scene& sc = scene();
    rt::GameObject& host = gameObject();
    stageManager = rt::Ref<StageManager>(host.getComponent<StageManager>());
    portalUI = rt::Ref<PortalUI>(host.getComponent<PortalUI>());
    inventoryManager = rt::Ref<InventoryManager>(host.getComponent<InventoryManager>());
    inventoryUI = rt::Ref<InventoryUI>(host.getComponent<InventoryUI>());
    skillManager = rt::Ref<SkillManager>(host.getComponent<SkillManager>());
    messagePopupUI = rt::Ref<MessagePopupUI>(host.getComponent<MessagePopupUI>());
    pInfo = rt::findComponent<PlayerInfo>(sc, "Player");
    // The search includes inactive objects because the wave has to be inactive while it waits:
    // FireResurrectionWave starts it only from that state.
    resurrectionEff = rt::Ref<rt::GameObject>(sc.findIncludingInactive(std::string("Player/") + LevelUpAttack::kResurrectionObject));
    soundEffectManager = rt::findComponent<SoundEffectManager>(sc, "FxManager");
    backgroundMusicManager = rt::findComponent<BackgroundMusicManager>(sc, "BgmManager");

    // BuildDeathPanel leaves the panel switched off, so a search among active objects alone would
    // miss it.
    rt::GameObject* panel = sc.findIncludingInactive(kPanelPath);
    deathPanelObj = rt::Ref<rt::GameObject>(panel);
    // Without a panel the widget references stay empty, but the managers found above are already
    // set, so the revival and retry handlers can still do their work.
    if (!panel) return;
    rt::GameObject* popup = panel->find("DeathPopup/Popup");
    itemBox = rt::Ref<rt::GameObject>(ChildOf(popup, "ItemBox"));
    adsBox = rt::Ref<rt::GameObject>(ChildOf(popup, "AdsBox"));
    textInfo = ComponentAt<rt::Text>(popup, "Text_Info");
    retryBt = ComponentAt<rt::Button>(popup, "RetryBt");
    // This is the whole layer and not the plate inside it, so hiding it also removes the backdrop
    // that catches taps.
    resurrectionPopupObj = rt::Ref<rt::GameObject>(panel->find("ResurrectionPopup"));
    countTx = ComponentAt<rt::Text>(panel, "ResurrectionPopup/Popup/CountTx");
    popupNumberTx = ComponentAt<rt::Text>(panel, "ResurrectionPopup/Popup/ItemBox/NumberArea/Text");
    adsResurrectionPopupObj = rt::Ref<rt::GameObject>(panel->find("AdsResurrectionPopup"));
    thisDropInfoPopupObj = rt::Ref<rt::GameObject>(panel->find("PastDropInfoPopup"));
    thisDropItemsParent = rt::Ref<rt::GameObject>(panel->find("PastDropInfoPopup/Popup/DropItems"));
    bossTx = ComponentAt<rt::Text>(panel, "PastDropInfoPopup/Popup/BossTx");
    pastRetryBt = rt::Ref<rt::GameObject>(panel->find("PastDropInfoPopup/Popup/RetryBt"));

    // Both icons are built on the same spot of the box, so exactly one of them may be active.
    if (rt::GameObject* ads = adsBox.get()) {
        if (rt::GameObject* icon = ads->find("AdsIcon")) icon->setActive(true);
        if (rt::GameObject* pc = ads->find("PcIcon")) pc->setActive(false);
    }
}

// ---------------------------------------------------------------- opening and closing

bool PlayerDeath::ManualRevivalAllowed() const {
    return DemonRealmRecoveryRule::CanUseManualResurrection(stageManager.get());
}

bool PlayerDeath::PotionBlocked() const { return !ManualRevivalAllowed(); }

// Closes the three popups without a sound, unlike their own close handlers, since here it is part
// of opening the panel and no button was pressed.
void PlayerDeath::HidePopups() {
    Hide(resurrectionPopupObj.get());
    Hide(adsResurrectionPopupObj.get());
    Hide(thisDropInfoPopupObj.get());
    pastDropInfoPopupOn = false;
}

// Opens or closes the whole screen. Opening takes a fresh look at stage, bag and player and may
// start the delayed drop popup; closing undoes the pause, the music stop and the portal's death
// mode.
void PlayerDeath::SetDeathPanelOn(bool on) {
    // A popup still waiting belongs to the death it was started for.
    stopRoutine(kPastDropRoutineName);
    if (!on) {
        // Closing a panel that is not open must leave the time scale alone, or it would end a
        // pause that something else had set.
        if (!deathPanelOn) return;
        deathPanelOn = false;
        rt::Time::setTimeScale(1.0f);
        if (BackgroundMusicManager* music = backgroundMusicManager.get()) music->SetPauseAudio(false);
        if (PortalUI* portal = portalUI.get()) portal->SetPlayerDeathMode(false);
        Hide(deathPanelObj.get());
        return;
    }

    // Opening is not filtered the way closing is: a second call while the panel is open counts
    // again and refreshes every widget.
    ++openCount;
    deathPanelOn = true;
    rt::Time::setTimeScale(0.0f);
    // Closing hides only the panel itself, so a popup left open at the last death would reappear
    // with it if it were not switched off here.
    HidePopups();

    const StageManager* stage = stageManager.get();
    const PlayerInfo* player = pInfo.get();
    const InventoryManager* bag = inventoryManager.get();
    // A snapshot for as long as the panel is open: the potion handlers below test this number and
    // do not count the bag again.
    resurrectionPotionNum = bag ? bag->GetItemAmountNum(kResurrectionPotion) : 0;
    // Where potions are barred the number counts as zero whatever the bag holds, which also
    // satisfies the potion condition of the drop popup below.
    if (PotionBlocked()) resurrectionPotionNum = 0;
    const bool otherWorld = stage && stage->nowStatusInOtherWorld;
    const int used = player ? player->GetResurrectionCnt() : 0;
    const bool freeUsed = player && player->GetUsedAdsResurrection();

    // The drop list opens by itself only on the top floor of a tower, with no potion to use and
    // the free revival spent.
    if (stage && !otherWorld && stage->IsTopFloor() && resurrectionPotionNum < 1 && freeUsed)
        startRoutine(kPastDropRoutineName, OneSecDelayPastDropPopup());

    const bool manual = ManualRevivalAllowed();
    // The potion box.
    if (rt::GameObject* box = itemBox.get()) {
        box->setActive(manual);
        // The limit is reached once used equals maxCnt: for a limit of 3, two uses still leave the
        // box usable and three do not.
        const bool unusable = resurrectionPotionNum < 1 || used > maxCnt - 1;
        const rt::Color tint = unusable ? kDisabledTint : rt::Color::white();
        SetColor(box, tint);
        SetColor(box->find("Item"), tint);
        const std::string count = std::to_string(resurrectionPotionNum);
        if (rt::Text* t = rt::findComponent<rt::Text>(box, "Text"))
            t->setText(unusable ? "<color=#5A5A5A>" + count + "</color>" : count);
        // The number inside the potion popup matters only when that popup can open, and
        // ResurrectionPopupOn demands the same two conditions.
        if (!unusable)
            if (rt::Text* t = popupNumberTx.get()) t->setText(count);
    }
    // The free-revival box.
    if (rt::GameObject* box = adsBox.get()) {
        rt::Text* text = rt::findComponent<rt::Text>(box, "Text");
        if (text) text->setText(DeathText("AdsRessurecttionShort"));
        box->setActive(manual);
        if (manual) {
            // The box stays visible after the free revival is spent and only changes its colours;
            // it is hidden just where manual revival is not allowed.
            SetColor(box, freeUsed ? kAdsUsedBox : kAdsReadyBox);
            SetColor(box->find("AdsIcon"), freeUsed ? kDisabledTint : rt::Color::white());
            if (text) text->setColor(freeUsed ? kAdsUsedText : kAdsReadyText);
        }
    }
    if (rt::Text* t = textInfo.get())
        t->setText(DeathText(otherWorld ? "DeathMent2" : "DeathMent1"));
    // Kept as a field besides the button's own state, because both retry handlers test it
    // themselves.
    retryPossible = !otherWorld;
    if (rt::Button* b = retryBt.get()) b->setInteractable(retryPossible);

    if (SkillManager* skills = skillManager.get()) skills->DisableSkills();
    if (PlayerInfo* p = pInfo.get()) p->SetVelocityZero();
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UsePopupOnSound();
    if (BackgroundMusicManager* music = backgroundMusicManager.get()) music->SetPauseAudio(true);
    if (PortalUI* portal = portalUI.get()) portal->SetPlayerDeathMode(true);
    // The panel is shown last, once its texts, colours and boxes are set, so it does not appear
    // with the content of an earlier death.
    if (rt::GameObject* panel = deathPanelObj.get()) panel->setActive(true);
}

rt::Routine PlayerDeath::OneSecDelayPastDropPopup() {
    // The panel has set the time scale to 0, so a wait in game time would never end; this one runs
    // on real time.
    co_await rt::WaitForSecondsRealtime(pastDropPopupDelay);
    SetThisDropInfoPopup(true);
    // SetThisDropInfoPopup plays a sound only when it closes, so the opening sound is made here.
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UsePopupOnSound();
}

// ---------------------------------------------------------------- revivals

void PlayerDeath::ShowDemonRealmResurrectionBlockedMessage() {
    if (MessagePopupUI* toasts = messagePopupUI.get())
        toasts->SetMessagePopup(DemonRealmRecoveryRule::GetBlockedMessage(kResurrectionPotion), 2);
}

void PlayerDeath::FireResurrectionWave() {
    rt::GameObject* wave = resurrectionEff.get();
    // A wave that is still active is left to finish and is not started a second time.
    if (!wave || wave->activeSelf()) return;
    wave->setActive(true);
    if (LevelUpAttack* attack = wave->getComponent<LevelUpAttack>()) attack->SetAttack();
}

bool PlayerDeath::ResurrectionPopupShown() const {
    const rt::GameObject* popup = resurrectionPopupObj.get();
    return popup && popup->activeSelf();
}

bool PlayerDeath::AdsResurrectionPopupShown() const {
    const rt::GameObject* popup = adsResurrectionPopupObj.get();
    return popup && popup->activeSelf();
}

// Opens the potion's confirmation popup or closes it. Nothing is spent here; the potion is taken
// only in UseResurrectionPotion.
void PlayerDeath::ResurrectionPopupOn(bool on) {
    SoundEffectManager* snd = soundEffectManager.get();
    if (!on) {
        Hide(resurrectionPopupObj.get());
        if (snd) snd->UseButtonSound();
        return;
    }
    // The barred case comes first so that the player reads the reason instead of hearing just the
    // error sound.
    if (PotionBlocked()) {
        ShowDemonRealmResurrectionBlockedMessage();
        return;
    }
    const PlayerInfo* player = pInfo.get();
    const int used = player ? player->GetResurrectionCnt() : 0;
    if (resurrectionPotionNum > 0 && used <= maxCnt - 1) {
        if (rt::GameObject* popup = resurrectionPopupObj.get()) popup->setActive(true);
        // The text counts the use about to be made: with one of three spent it reads "( 2 / 3 )".
        const int n = used + 1;
        const std::string count = "( " + std::to_string(n) + " / " + std::to_string(maxCnt) + " )";
        // Red marks the last permitted use: for a limit of 3, n = 3 is coloured and n = 2 is not.
        if (rt::Text* t = countTx.get()) t->setText(n > maxCnt - 1 ? "<color=#B70E0A>" + count + "</color>" : count);
        if (snd) snd->UsePopupOnSound();
    } else if (snd) {
        snd->UseErrorSound();
    }
}

void PlayerDeath::UseResurrectionPotion() {
    if (PotionBlocked()) {
        ShowDemonRealmResurrectionBlockedMessage();
        return;
    }
    PlayerInfo* player = pInfo.get();
    InventoryManager* bag = inventoryManager.get();
    SoundEffectManager* snd = soundEffectManager.get();
    // The order of the tests matters: UseInventoryItem stands last, so the bag is asked for a
    // potion only when the player exists and the limit still allows a revival. If it returns
    // false, the revival count stays unchanged and the error sound plays.
    if (player && bag && resurrectionPotionNum > 0 && player->GetResurrectionCnt() <= maxCnt - 1 &&
        bag->UseInventoryItem(kResurrectionPotion)) {
        player->PlusRessurectCnt();
        player->Resurrection(true);
        FireResurrectionWave();
        if (snd) snd->UseButtonSound();
        return;
    }
    if (snd) snd->UseErrorSound();
}

// Called with true, this goes straight on to the free revival without showing the popup, provided
// it is allowed and still unspent. Called with false, it hides the popup.
void PlayerDeath::AdsResurrectionPopupOn(bool on) {
    SoundEffectManager* snd = soundEffectManager.get();
    if (!on) {
        Hide(adsResurrectionPopupObj.get());
        if (snd) snd->UseButtonSound();
        return;
    }
    if (!ManualRevivalAllowed()) {
        Hide(adsResurrectionPopupObj.get());
        ShowDemonRealmResurrectionBlockedMessage();
        return;
    }
    const PlayerInfo* player = pInfo.get();
    if (player && !player->GetUsedAdsResurrection())
        UseResurrectionAds();
    else if (snd)
        snd->UseErrorSound();
}

void PlayerDeath::UseResurrectionAds() {
    // The conditions are tested again because the popup's own button calls this method directly,
    // without passing through AdsResurrectionPopupOn.
    if (!ManualRevivalAllowed()) {
        ShowDemonRealmResurrectionBlockedMessage();
        return;
    }
    PlayerInfo* player = pInfo.get();
    SoundEffectManager* snd = soundEffectManager.get();
    if (!player || player->GetUsedAdsResurrection()) {
        if (snd) snd->UseErrorSound();
        return;
    }
    player->Resurrection(true);
    FireResurrectionWave();
    if (snd) snd->UseButtonSound();
    // Marks the free revival as spent. The refusals above return before this point, so a rejected
    // press does not cost the player anything.
    player->SetUsedAdsResurrectionOk();
}

void PlayerDeath::ClickResurrectionAdsBt() {
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseButtonSound();
}

// ---------------------------------------------------------------- ways back without an item

void PlayerDeath::ClickRetryBt() {
    SoundEffectManager* snd = soundEffectManager.get();
    StageManager* stage = stageManager.get();
    // The button is not interactable where no retry is possible, but the panel's cursor and any
    // other caller come here directly.
    if (!retryPossible || !stage) {
        if (snd) snd->UseErrorSound();
        return;
    }
    // Enters the same tower, floor and difficulty again. The revival that follows passes false,
    // where the potion and the free revival pass true, and neither a potion nor a revival count is
    // used up.
    stage->ChangeStage(stage->tower);
    if (PlayerInfo* player = pInfo.get()) player->Resurrection(false);
    if (snd) snd->UseButtonSound();
}

void PlayerDeath::ClickPastRetryBt() {
    StageManager* stage = stageManager.get();
    // Unlike ClickRetryBt, a refusal here is silent.
    if (!retryPossible || !stage) return;
    const StageManager::Tower t = stage->tower;
    // Goes one floor down in the same tower and difficulty: from floor 8 to 7, while floor 1 stays
    // at 1 because of the lower bound.
    stage->ChangeStage(t.type, std::max(1, t.floor - 1), t.difficult);
    if (PlayerInfo* player = pInfo.get()) player->Resurrection(false);
    // Closing through this method also plays the button sound, which is why none is played here.
    SetThisDropInfoPopup(false);
}

// Opens the portal panel on top of the death screen without closing it or reviving the player.
void PlayerDeath::ClickSelectTowerBt() {
    PortalUI* portal = portalUI.get();
    if (!portal) return;
    portal->SetPortalType(3);
    portal->PortalPanelOn(true);
}

// ---------------------------------------------------------------- the gatekeeper's drops

int PlayerDeath::DropBaseChance(int d) { return d >= 0 && d <= 3 ? 4 - d : 1; }

int PlayerDeath::GatekeeperEquipmentChance(int item, int d) {
    // The offset by towerNum gives each difficulty a counter of its own for the same item. The
    // counter is added in whole percent: at difficulty 1 with a counter of 5 the chance is 3 + 5 =
    // 8.
    return DropBaseChance(d) + MonsterLoot::GetCounter(item + StageManager::towerNum * d);
}

// The base grows by 6 percent with each tower number: tower 2 gives 12 + 20 = 32, plus the stone's
// counter.
int PlayerDeath::ReinforceStoneChance(int t) { return MonsterLoot::GetCounter(kReinforceStone) + 6 * t + 20; }

// Shows the list of possible drops for the current floor or hides it. The rows are filled anew at
// each opening, since tower, difficulty and counters may have changed since the last one.
void PlayerDeath::SetThisDropInfoPopup(bool on) {
    pastDropInfoPopupOn = on;
    rt::GameObject* popup = thisDropInfoPopupObj.get();
    if (popup) popup->setActive(on);
    if (!on) {
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseButtonSound();
        return;
    }
    const StageManager* stage = stageManager.get();
    if (!stage) return;
    const int t = stage->tower.type;
    const int f = stage->tower.floor;
    const int d = stage->tower.difficult;

    // Two lookups are nested: the tower's own name is put into the placeholder of the gatekeeper
    // text.
    if (rt::Text* boss = bossTx.get())
        boss->setText(StageManager::ReplaceTarget0(StageManager::StageText("Gatekeeper"),
                                                   StageManager::StageText("Tower" + std::to_string(t))));

    // The gatekeeper's weapon, armour, head, shoes and ring, then from difficulty 3 on the stone.
    constexpr std::array<int, 5> kEquipmentBases = {102000, 202000, 212000, 222000, 302000};
    rt::GameObject* rows = thisDropItemsParent.get();
    // Rows are found by name, "0", "1" and so on, as BuildPastDropInfoPopup creates them; a
    // missing row gives null, which SetDropItemInfo ignores.
    const auto row = [rows](int i) { return rows ? rows->find(std::to_string(i)) : nullptr; };
    // Serves both as the index of the next row to fill and, after the loop, as the number of rows
    // in use.
    int shown = 0;
    for (int base : kEquipmentBases) {
        // The tower number completes the item number: base 102000 in tower 2 is item 102002.
        const int item = base + t;
        // Only the weapon, the first base, has a skill picture to show.
        SetDropItemInfo(2, row(shown), item, base == kEquipmentBases[0], GatekeeperEquipmentChance(item, d));
        ++shown;
    }
    if (d >= 3) {
        SetDropItemInfo(2, row(shown), kReinforceStone, false, ReinforceStoneChance(t));
        ++shown;
    }
    // Five entries become six when the stone is listed, and the squares then take the size meant
    // for six.
    const float size = shown == 6 ? kSixRowSize : kFiveRowSize;
    for (int i = 0; i < kDropRows; ++i) {
        rt::GameObject* r = row(i);
        if (!r) continue;
        if (i >= shown) {
            // Hides a row left over from an earlier opening, such as the stone's after a change to
            // a lower difficulty.
            r->setActive(false);
        } else if (rt::RectTransform* rect = rt::rectOf(*r)) {
            // The layout group is built without control over its children's width and height, so
            // the size set here is kept.
            rect->setSizeDelta({size, size});
        }
    }

    if (rt::GameObject* bt = pastRetryBt.get()) {
        if (rt::Text* label = rt::findComponent<rt::Text>(bt, "Text"))
            label->setText(StageManager::ReplaceTarget0(StageManager::StageText("Floor"), std::to_string(f - 1)) + " - " +
                           DeathText("Retry"));
        // Borrows the colour of the matching floor button, for floor 8 the one named F7. Inactive
        // objects are searched too because the portal panel may be closed; if no button is found
        // the old colour stays.
        const rt::GameObject* floorBt = scene().findIncludingInactive(kPortalFloorButtons + std::to_string(f - 1));
        const rt::Image* from = floorBt ? floorBt->getComponent<rt::Image>() : nullptr;
        if (from) SetColor(bt, from->color());
    }
}

// Dresses one row: rarity colour and frame, item icon, optional skill picture and the chance.
// Parts that the row lacks are skipped one by one, so the others are still filled.
void PlayerDeath::SetDropItemInfo(int type, rt::GameObject* targetTf, int item, bool skillOn, int per) {
    if (!targetTf) return;
    targetTf->setActive(true);
    const InventoryUI* inv = inventoryUI.get();
    // The clamp keeps a type outside the range from indexing past the rarity tables: a negative
    // one takes the first entry, a too large one the last.
    const std::size_t rarity = static_cast<std::size_t>(std::clamp(type, 0, InventoryUI::rarityNum - 1));
    if (inv) SetColor(targetTf, inv->iconBackColor[rarity]);
    if (rt::GameObject* frame = targetTf->find("GradeFrame")) {
        if (rt::Image* img = frame->getComponent<rt::Image>(); img && inv) img->setSprite(inv->iconFrame[rarity]);
        if (rt::Image* icon = rt::findComponent<rt::Image>(frame, "Item"))
            icon->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(item)));
    }
    if (rt::GameObject* skill = targetTf->find("SkillImg")) {
        rt::Image* img = skill->getComponent<rt::Image>();
        if (skillOn) {
            skill->setActive(true);
            if (img) img->setSprite(IconCacheManager::GetIcon(kSkillIconFolder + ItemInfo::GetFixedBaseWeaponSkillName(item)));
        } else {
            skill->setActive(false);
            // The row is reused, so the old picture is dropped along with being hidden and cannot
            // turn up for another item.
            if (img) img->clearSprite();
        }
    }
    if (rt::Text* t = rt::findComponent<rt::Text>(targetTf, "Text")) t->setText(std::to_string(per) + "%");
}

// ---------------------------------------------------------------- building the widgets

namespace {

using rt::Color;
using rt::Vec2;

constexpr Color kBackdrop = Color::rgb8(0, 0, 0, 170);
constexpr Color kPopupPlate = Color::rgb8(24, 20, 30, 240);
constexpr Color kButtonPlate = Color::rgb8(60, 62, 88, 255);

rt::GameObject* Place(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    // Anchors and pivot are all in the middle, so a position is the offset between the centre of
    // the child and that of its parent.
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go;
}

rt::Text* PanelLabel(rt::GameObject& parent, std::string_view name, float size, Vec2 pos, Vec2 sizeDelta) {
    return rt::ui::panelLabel(parent, name, size, pos, sizeDelta);
}

// A button that calls `action` on the PlayerDeath of "GameManager", looked up when pressed.
template <class Action>
rt::GameObject* PanelButton(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color colour,
                            Action action) {
    rt::GameObject* bt = Place(parent, name, pos, size);
    rt::ui::plate(*bt, colour, true);
    // Because the component is looked up at the press, the widgets can be built before PlayerDeath
    // exists; if there is none, the press does nothing. The action is copied into the listener,
    // which outlives this call.
    bt->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = bt->scene(), action] {
        if (PlayerDeath* death = rt::findComponent<PlayerDeath>(scene, "GameManager")) action(*death);
    });
    return bt;
}

// A button with a label bound to a "DeathUI" text.
template <class Action>
rt::GameObject* TextButton(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color colour,
                           const char* key, Action action) {
    rt::GameObject* bt = PanelButton(parent, name, pos, size, colour, action);
    // The label is a little smaller than its button: 340 x 110 leaves 320 x 100 for the text.
    rt::Text* t = PanelLabel(*bt, "Text", 36.0f, {}, {size.x - 20.0f, size.y - 10.0f});
    t->gameObject().getOrAddComponent<rt::LocalizedText>()->setEntry(PlayerDeath::kTextTable, key);
    return bt;
}

// A full-screen layer of the panel with its centred popup plate.
rt::GameObject* Layer(rt::GameObject& panel, std::string_view name, Vec2 popupSize, bool backdrop) {
    rt::GameObject* layer = rt::ui::ensureChild(panel, name);
    rt::ui::place(layer, {0.0f, 0.0f}, {1.0f, 1.0f});
    if (backdrop) rt::ui::plate(*layer, kBackdrop, true);  // a modal: nothing below takes taps
    rt::GameObject* popup = Place(*layer, "Popup", {}, popupSize);
    rt::ui::plate(*popup, kPopupPlate, true);
    // The caller gets the plate to put widgets on; the layer that has to be switched on and off is
    // its parent.
    return popup;
}

void BuildDeathPopup(rt::GameObject& panel) {
    // No backdrop of its own, since the panel behind it already has one. This is also the one
    // layer left active, as it is the view the panel opens with.
    rt::GameObject* popup = Layer(panel, "DeathPopup", {980.0f, 640.0f}, false);
    // Not bound to a fixed text entry, because SetDeathPanelOn chooses between two messages.
    PanelLabel(*popup, "Text_Info", 40.0f, {0.0f, 220.0f}, {900.0f, 120.0f});

    // The child names "Item" and "Text" are looked up again by SetDeathPanelOn for the tint and
    // the count, so a rename has to be made in both places.
    rt::GameObject* item = PanelButton(*popup, "ItemBox", {-170.0f, 30.0f}, {220.0f, 220.0f}, Color::white(),
                                       [](PlayerDeath& d) { d.ResurrectionPopupOn(true); });
    rt::ui::plate(*Place(*item, "Item", {0.0f, 20.0f}, {140.0f, 140.0f}), Color::white(), false)
        ->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(PlayerDeath::kResurrectionPotion)));
    PanelLabel(*item, "Text", 36.0f, {0.0f, -80.0f}, {200.0f, 50.0f});

    rt::GameObject* ads = PanelButton(*popup, "AdsBox", {170.0f, 30.0f}, {220.0f, 220.0f}, PlayerDeath::kAdsReadyBox,
                                      [](PlayerDeath& d) { d.AdsResurrectionPopupOn(true); });
    rt::ui::plate(*Place(*ads, "AdsIcon", {0.0f, 20.0f}, {120.0f, 120.0f}), Color::white(), false)
        ->setSprite(rt::Art::sprite("Images/UI/AdsIcon"));
    rt::ui::plate(*Place(*ads, "PcIcon", {0.0f, 20.0f}, {120.0f, 120.0f}), Color::white(), false)
        ->setSprite(rt::Art::sprite("Images/UI/PcIcon"));
    PanelLabel(*ads, "Text", 28.0f, {0.0f, -80.0f}, {210.0f, 50.0f});

    TextButton(*popup, "RetryBt", {-200.0f, -230.0f}, {340.0f, 110.0f}, Color::rgb8(60, 130, 90, 255), "Retry",
               [](PlayerDeath& d) { d.ClickRetryBt(); });
    TextButton(*popup, "SelectTowerBt", {200.0f, -230.0f}, {340.0f, 110.0f}, kButtonPlate, "SelectTower",
               [](PlayerDeath& d) { d.ClickSelectTowerBt(); });
}

void BuildResurrectionPopup(rt::GameObject& panel) {
    rt::GameObject* popup = Layer(panel, "ResurrectionPopup", {760.0f, 600.0f}, true);
    PanelLabel(*popup, "Text", 34.0f, {0.0f, 225.0f}, {700.0f, 110.0f})
        ->gameObject()
        .getOrAddComponent<rt::LocalizedText>()
        ->setEntry(PlayerDeath::kTextTable, "ResurrectionPotionMent");
    // Left without text here; ResurrectionPopupOn writes the count at each opening.
    PanelLabel(*popup, "CountTx", 36.0f, {0.0f, 125.0f}, {500.0f, 60.0f});
    rt::GameObject* box = Place(*popup, "ItemBox", {0.0f, -10.0f}, {180.0f, 180.0f});
    rt::ui::plate(*box, Color::rgb8(50, 44, 60, 255), false);
    rt::ui::plate(*Place(*box, "Item", {}, {140.0f, 140.0f}), Color::white(), false)
        ->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(PlayerDeath::kResurrectionPotion)));
    // Sits over the lower right corner of the 180 wide box: centred at x = 60 and 90 wide, it ends
    // at 105, which is 15 beyond the box's edge.
    rt::GameObject* number = Place(*box, "NumberArea", {60.0f, -60.0f}, {90.0f, 50.0f});
    PanelLabel(*number, "Text", 30.0f, {}, {90.0f, 50.0f});
    TextButton(*popup, "UseBt", {150.0f, -215.0f}, {260.0f, 100.0f}, Color::rgb8(60, 130, 90, 255), "Use",
               [](PlayerDeath& d) { d.UseResurrectionPotion(); });
    TextButton(*popup, "CancelBt", {-150.0f, -215.0f}, {260.0f, 100.0f}, Color::rgb8(120, 60, 60, 255), "Cancel",
               [](PlayerDeath& d) { d.ResurrectionPopupOn(false); });
    // Switches off the layer and not just the plate, otherwise its invisible-looking remainder,
    // the backdrop, would go on catching taps.
    popup->parent()->setActive(false);
}

void BuildAdsResurrectionPopup(rt::GameObject& panel) {
    rt::GameObject* popup = Layer(panel, "AdsResurrectionPopup", {760.0f, 440.0f}, true);
    PanelLabel(*popup, "Text", 34.0f, {0.0f, 90.0f}, {700.0f, 160.0f})
        ->gameObject()
        .getOrAddComponent<rt::LocalizedText>()
        ->setEntry(PlayerDeath::kTextTable, "AdsResurrectionMent");
    TextButton(*popup, "UseBt", {150.0f, -130.0f}, {260.0f, 100.0f}, Color::rgb8(60, 130, 90, 255), "Use",
               [](PlayerDeath& d) { d.UseResurrectionAds(); });
    TextButton(*popup, "CancelBt", {-150.0f, -130.0f}, {260.0f, 100.0f}, Color::rgb8(120, 60, 60, 255), "Cancel",
               [](PlayerDeath& d) { d.AdsResurrectionPopupOn(false); });
    popup->parent()->setActive(false);
}

void BuildPastDropInfoPopup(rt::GameObject& panel) {
    rt::GameObject* popup = Layer(panel, "PastDropInfoPopup", {1240.0f, 600.0f}, true);
    PanelLabel(*popup, "BossTx", 42.0f, {0.0f, 220.0f}, {1100.0f, 80.0f});
    rt::GameObject* items = Place(*popup, "DropItems", {0.0f, 20.0f}, {1180.0f, 200.0f});
    // The group places the rows and keeps them centred, so five or six visible ones need no
    // positions of their own. Control and expansion are off so that the rows stay square.
    rt::HorizontalLayoutGroup* layout = items->getOrAddComponent<rt::HorizontalLayoutGroup>();
    layout->setSpacing(14.0f);
    layout->setChildAlignment(rt::Alignment::MiddleCenter);
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    // The full set of rows is made once and kept inactive; SetDropItemInfo switches on the ones an
    // opening needs.
    for (int i = 0; i < PlayerDeath::kDropRows; ++i) {
        rt::GameObject* row = Place(*items, std::to_string(i), {}, {PlayerDeath::kFiveRowSize, PlayerDeath::kFiveRowSize});
        rt::ui::plate(*row, Color::rgb8(70, 70, 90, 255), false);
        rt::GameObject* frame = rt::ui::ensureChild(*row, "GradeFrame");
        rt::ui::place(frame, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::ui::plate(*frame, Color::white(), false);
        rt::GameObject* icon = rt::ui::ensureChild(*frame, "Item");
        // Anchors from 0.12 to 0.88 leave a margin of 12 percent on each side, which scales along
        // when the row is resized.
        rt::ui::place(icon, {0.12f, 0.12f}, {0.88f, 0.88f});
        rt::ui::plate(*icon, Color::white(), false);
        rt::GameObject* skill = rt::ui::ensureChild(*row, "SkillImg");
        // Covers the upper left corner, 38 percent of the row in each direction.
        rt::ui::place(skill, {0.0f, 0.62f}, {0.38f, 1.0f});
        rt::ui::plate(*skill, Color::white(), false);
        skill->setActive(false);
        rt::Text* t = PanelLabel(*row, "Text", 32.0f, {}, {});
        // Anchored to the row's lower edge with the pivot at its own top, the chance hangs 4 units
        // below the square and is as wide as the row.
        rt::ui::place(&t->gameObject(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {0.0f, 44.0f});
        row->setActive(false);
    }
    rt::GameObject* retry = PanelButton(*popup, "RetryBt", {180.0f, -220.0f}, {420.0f, 100.0f}, kButtonPlate,
                                        [](PlayerDeath& d) { d.ClickPastRetryBt(); });
    // The text stays open here because it names a floor; SetThisDropInfoPopup writes it together
    // with the button's colour.
    PanelLabel(*retry, "Text", 34.0f, {}, {400.0f, 90.0f});
    TextButton(*popup, "CloseBt", {-180.0f, -220.0f}, {260.0f, 100.0f}, Color::rgb8(120, 60, 60, 255), "Close",
               [](PlayerDeath& d) { d.SetThisDropInfoPopup(false); });
    popup->parent()->setActive(false);
}

}  // namespace

// Creates the widget tree that awake and the handlers of PlayerDeath look up by name. It holds no
// state itself, and the buttons reach the component only when pressed.
void BuildDeathPanel(rt::GameObject& canvas) {
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "DeathPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);  // a modal: the HUD below takes no taps
    BuildDeathPopup(*panel);
    BuildResurrectionPopup(*panel);
    BuildAdsResurrectionPopup(*panel);
    BuildPastDropInfoPopup(*panel);
    // The finished panel stays hidden until SetDeathPanelOn shows it; left active, its full-screen
    // backdrop would block the HUD from the start.
    panel->setActive(false);
}

}  // namespace game
