// The guidance flows that walk the player through what a lesson just described:
//  - ArtifactCraftFlow (after lesson 450): the artifact tab, crafting, setting the main artifact;
//  - LevelUpSkillFlow (after lesson 520): the menu's skill tab, then the lesson "D14_SkillPoint";
//  - NpcNudgeFlow (after lessons 560 and 570): a marker and compass to the quest NPC or the
//    blacksmith; the blacksmith's upgrade panel hands over to UpgradeCraftFlow;
//  - UpgradeCraftFlow: selects the first upgradable weapon and guides one upgrade.
// (The shop's lesson flow is in shop_tutorial_flow.h.)
//
// Each flow is a component on its own object at the scene root, named after the flow, made by its
// static Begin and destroyed when it ends; at most one of a kind exists. Flows poll the panels
// once per frame on real time (their clocks run while the game is paused), show their lessons
// through the lesson modal without waiting for other tutorial modals, and store nothing of their
// own. The skill flow and the nudge give up after 180 s. Main thread only.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class RectTransform;
}  // namespace rt

namespace game {

class ArtifactManager;
class ArtifactUI;
class DungeonGenerationSystem;
class EquipmentManager;
class ItemInfo;
class MainCenterUI;
class QuestUI;
class TutorialGuideHUD;
class UpgradeItemUI;
struct TutorialStepDefinition;

class ArtifactCraftFlow : public rt::Component {
public:
    enum class Stage : int { WaitArtifactPanelOpen = 0, WaitItemSelected = 1, WaitCraftPopup = 2, WaitCraftSuccess = 3,
                             WaitSetMain = 4, Final = 5, Done = 6 };
    static constexpr const char* PATH_ARTIFACT_PANEL = "Canvas/OptionPanel/ArtifactPanel";
    static constexpr const char* PATH_CONTENTS = "Canvas/OptionPanel/ArtifactPanel/ContentsPopup";
    static constexpr const char* PATH_BUYBT = "Canvas/OptionPanel/ArtifactPanel/ContentsPopup/MenuButtons/BuyBt";
    static constexpr const char* PATH_SETMAIN = "Canvas/OptionPanel/ArtifactPanel/ContentsPopup/MenuButtons/SetMainBt";
    static constexpr const char* PATH_UPGRADE_POPUP = "Canvas2/UpgardePopup";
    static constexpr const char* PATH_UPGRADE_BT = "Canvas2/UpgardePopup/Popup/UpgradeBt";

    // Nothing when one exists.
    static void Begin();
    static ArtifactCraftFlow* Current();

    void start() override;
    void update() override;
    Stage CurrentStage() const { return stage; }
    bool ModalOpen() const { return modalOpen; }

private:
    void Resolve();
    void ShowStageModal(const char* title, const char* body, const char* pulse);
    Stage stage = Stage::WaitArtifactPanelOpen;
    bool modalOpen = false;
    rt::Ref<rt::GameObject> artifactPanel, contentsPopup, upgradePopup, buyBtTf, upgradeBtTf, setMainBtTf;
    rt::Ref<ArtifactUI> artifactUI;
    rt::Ref<ArtifactManager> artifactManager;
    int trackedArtifactNum = -1;
    int prevArtifactLevel = -1;
};

class LevelUpSkillFlow : public rt::Component {
public:
    static constexpr float PULSE_RETRY_INTERVAL = 0.2f;
    static constexpr int SKILL_TAB_INDEX = 1;
    static constexpr float SAFETY_TIMEOUT_SEC = 180.0f;
    static constexpr int TOTAL_PULSE_PATHS = 2;

    // Nothing while step 530 is suppressed; otherwise ends a running one and starts anew.
    static void Begin();
    static LevelUpSkillFlow* Current();
    // Ends the flow: overlay closed, object destroyed.
    void Finish();
    // Closes the overlay only.
    void Cleanup();

    void start() override;
    void update() override;
    void onDestroy() override;
    bool D14Shown() const { return d14Shown; }
    TutorialGuideHUD* Hud() const { return hud.get(); }
    const std::set<std::string>& PulsedPaths() const { return pulsedPaths; }

    // Begin calls, shown or not.
    static inline int begins = 0;

private:
    rt::Ref<TutorialGuideHUD> hud;
    rt::Ref<MainCenterUI> mainCenterUI;
    std::shared_ptr<const TutorialStepDefinition> d14Def;
    bool d14Shown = false;
    float safetyTimeoutTimer = 0.0f;
    float pulseRetryTimer = 0.0f;
    std::set<std::string> pulsedPaths;
    bool finished = false;
};

class NpcNudgeFlow : public rt::Component {
public:
    enum class Kind : int { Quest = 0, Blacksmith = 1 };
    static constexpr float RESOLVE_RETRY_INTERVAL = 0.25f;
    static constexpr float SAFETY_TIMEOUT_SEC = 180.0f;

    static void BeginQuest() { Begin(Kind::Quest); }
    static void BeginBlacksmith() { Begin(Kind::Blacksmith); }
    // Ends a running one and starts anew.
    static void Begin(Kind kind);
    static NpcNudgeFlow* Current();
    void Finish();
    void Cleanup();

    void update() override;
    void onDestroy() override;
    Kind GetKind() const { return kind; }
    rt::GameObject* Npc() const { return npcTf.get(); }
    bool HintShown() const { return hintShown; }
    TutorialGuideHUD* Hud() const { return hud.get(); }

private:
    void EnsureHud();
    void ApplyMarker();
    Kind kind = Kind::Quest;
    rt::Ref<TutorialGuideHUD> hud;
    rt::Ref<rt::GameObject> npcTf;
    rt::Ref<rt::RectTransform> marker;
    rt::Ref<QuestUI> questUI;
    rt::Ref<UpgradeItemUI> upgradeItemUI;
    rt::Ref<DungeonGenerationSystem> dg;
    float resolveRetryTimer = 0.0f;
    float safetyTimeoutTimer = 0.0f;
    bool hintShown = false;
    bool finished = false;
};

class UpgradeCraftFlow : public rt::Component {
public:
    enum class Stage : int { AutoSelect = 0, WaitUpgradeButton = 1, WaitUpgradeSuccess = 2, Final = 3, Done = 4 };
    static constexpr const char* PATH_UPGRADE_BT = "Canvas/UpgradeItemPanel/PopupUpgradeItem/Panel/UpgradeItemBt";

    // Nothing when one exists.
    static void Begin();
    static UpgradeCraftFlow* Current();

    void update() override;
    Stage CurrentStage() const { return stage; }

private:
    void Resolve();
    void ShowStageModal(const char* title, const char* body, const char* pulse);
    void End();
    Stage stage = Stage::AutoSelect;
    bool modalOpen = false;
    rt::Ref<UpgradeItemUI> upgradeItemUI;
    rt::Ref<EquipmentManager> equipmentManager;
    std::shared_ptr<const ItemInfo> trackedWeapon;
    int prevWeaponLevel = -1;
    bool ended = false;
};

}  // namespace game
