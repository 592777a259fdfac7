// The title panel: a one-line summary of the equipped title in the information panel, the title
// list popup with category tabs, one card per title, a detail pane and the equip button, and the
// celebration banner shown at the top of the screen when a title is earned or upgraded.
//
// The summary bar ("Panel/TitleSummaryBar" of the information panel) and the popup
// ("TitleListPopup" under the options panel) are built here in code when the scene has none.
// Filter and selection last until the scene reloads; nothing of the panel is stored. The banner
// runs in real time, so it moves while the game is paused.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "progression/title/title_definition.h"

namespace rt {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace rt

namespace game {

class TitlePanelUI : public rt::Component {
public:
    static constexpr const char* kSummaryBarPath = "Panel/TitleSummaryBar";
    static constexpr const char* kPopupName = "TitleListPopup";
    static constexpr const char* kBannerName = "TitleCelebration";
    static constexpr float kSlideInSeconds = 0.45f;
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kSlideOutSeconds = 0.4f;

    struct CardRef {
        const TitleDefinition* def = nullptr;
        rt::Ref<rt::GameObject> go;
        rt::Ref<rt::Image> bg;
        rt::Ref<rt::Text> tagTx;
        rt::Ref<rt::Text> nameTx;
        rt::Ref<rt::Text> starsTx;
        rt::Ref<rt::Text> effTx;
        rt::Ref<rt::GameObject> badge;
    };
    struct CelebItem {
        std::string name;
        int stars = 0;
        bool up = false;
    };

    // The information panel opened: binds its summary bar (once), relabels, refreshes the stars
    // silently and rewrites the summary.
    void OnInfoPanelOpen(rt::GameObject* infoPanelRoot);
    // Rewrites every fixed label in the current language.
    void RefreshLocalizedLabels();

    void Open(rt::GameObject* optionPanel);
    void Close();
    bool IsOpen() const;

    // Queues a banner; nothing while the component is inactive or disabled.
    void ShowCelebration(const std::string& titleName, int stars, bool isUpgrade);
    // Whether a banner can show now: the component is active and enabled and a canvas exists
    // ("Canvas2", else "Canvas"). The title manager falls back to its toast otherwise.
    bool CanCelebrate() const;

    // The summary line: the label, three blanks and the equipped name with its stars (grey "none"
    // when no title is equipped).
    static std::string SummaryText();
    // Columns of the title grid for a screen: 4 from a width/height ratio of 1.9, else 3.
    static int ColumnsFor(float screenWidth, float screenHeight);

    // Tab click: -1 = all, else a category.
    void SetFilter(int category);
    void Select(const TitleDefinition* def);
    // The equip button: equips the selection, or unequips it when it is the equipped title.
    void OnEquipPressed();

    void onDisable() override;

    // State read by tests and the frame dumps.
    int filter = -1;
    const TitleDefinition* selected = nullptr;
    std::vector<CardRef> cards;
    std::vector<rt::Ref<rt::Button>> tabs;
    rt::Ref<rt::Text> summaryLabel;
    rt::Ref<rt::GameObject> popup;
    rt::Ref<rt::GameObject> detail;
    rt::Ref<rt::Button> equipBtn;
    rt::Ref<rt::Text> equipBtnLabel;
    rt::Ref<rt::GameObject> celebrationPopup;
    std::deque<CelebItem> celebQueue;
    bool celebRunning = false;
    bool summaryBound = false;
    bool built = false;
    int columns = 3;
    int refreshLocalizedLabelsCalls = 0;
    int onInfoPanelOpenCalls = 0;
    rt::Ref<rt::GameObject> infoPanelSeen;

private:
    void BindSummaryBar(rt::GameObject& infoPanel);
    void RefreshSummary();
    bool Build(rt::GameObject& optionPanel);
    void BuildTabs(rt::GameObject& popupRoot);
    void BuildCards(rt::GameObject& contents);
    void LayoutGrid();
    void RefreshCards();
    void RefreshCard(CardRef& card);
    void RefreshDetail();
    rt::Routine Pump();
    rt::Routine PlayBanner(CelebItem item);
    void DestroyBanner();
    rt::GameObject* BannerCanvas() const;
};

}  // namespace game
