/*
 * Fills, places and toggles a small hover panel listing three chances that grow with stored miss
 * counts. The builder makes the hidden panel and its text child, which Init then looks up by name,
 * so building has to come before Init. Init also puts triggers on the two map objects, and their
 * pointer enter and exit events call back into ShowPanel and HidePanel. Nothing is cached between
 * hovers: counters and texts are fetched again each time.
 */
#include "hud/clear_portal_percent_ui.h"

#include <algorithm>

#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/placeholders.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

constexpr rt::Color kPanelColor = rt::Color::rgb8(12, 12, 20, 225);
constexpr rt::Color kTextColor = rt::Color::rgb8(240, 236, 221, 255);

// Both tags are filled by name, so a translation may put the name and the number in either order.
std::string Line(const std::string& templ, int percent, const std::string& name) {
    const std::string per = std::to_string(percent);
    return rt::Placeholders::fill(templ, {{"{PER}", per}, {"{NAME}", name}});
}

}  // namespace

// The added factor makes zero misses show one full factor. With factor 5, 3 misses give 5 * 3 + 5
// = 20; with factor 30 they give 120, shown as 100.
int ClearPortalPercentUI::ShownChance(int factor, int misses) { return std::min(factor * misses + factor, 100); }

std::string ClearPortalPercentUI::PanelText(int s, int o, int d) {
    const std::string portalLine = LocalizationManager::GetLocalizedString("Stage", "ClearPortalLine");
    const std::string npcLine = LocalizationManager::GetLocalizedString("Stage", "ClearNpcLine");
    return LocalizationManager::GetLocalizedString("Stage", "ClearPortalTitle") + "\n" +
           Line(portalLine, ShownChance(StageManager::kSlimePortalChancePerMiss, s),
                LocalizationManager::GetLocalizedString("Stage", "SlimeDungeon")) +
           "\n" +
           Line(portalLine, ShownChance(StageManager::kOtherWayChancePerMiss, o),
                LocalizationManager::GetLocalizedString("Stage", "OtherWay")) +
           "\n" +
           Line(npcLine, ShownChance(StageManager::kDarkShopChancePerMiss, d),
                LocalizationManager::GetLocalizedString("Stage", "DarkShop"));
}

// Either target may be null: it then gets no trigger, and without a map box the panel keeps its
// built position.
void ClearPortalPercentUI::Init(rt::GameObject* mapTitle, rt::GameObject* mapInfo, StageManager* sm) {
    stageManager = rt::Ref<StageManager>(sm);
    mapInfoRT = rt::Ref<rt::RectTransform>(mapInfo ? rt::rectOf(*mapInfo) : nullptr);
    panel = rt::Ref<rt::GameObject>(&gameObject());
    panelRT = rt::Ref<rt::RectTransform>(rt::rectOf(gameObject()));
    rt::GameObject* textObj = gameObject().find(kTextName);
    infoText = rt::Ref<rt::Text>(textObj ? textObj->getComponent<rt::Text>() : nullptr);
    // Needs the panel reference set above, since HidePanel does nothing without it.
    HidePanel();
    AddTrigger(mapTitle);
    AddTrigger(mapInfo);
}

void ClearPortalPercentUI::AddTrigger(rt::GameObject* target) {
    if (!target) return;
    if (rt::Graphic* g = target->getComponent<rt::Graphic>()) {
        g->setRaycastTarget(true);
    } else {
        // The rect comes first because the image added next is laid out and hit through it.
        if (!rt::rectOf(*target)) target->addComponent<rt::RectTransform>();
        rt::Image* clear = target->addComponent<rt::Image>();
        clear->setColor(rt::Color{0.0f, 0.0f, 0.0f, 0.0f});
        clear->setRaycastTarget(true);
    }
    // Reuses an existing trigger, so a repeated Init points it here again instead of stacking a
    // second one.
    target->getOrAddComponent<ClearPortalPercentTrigger>()->Init(this);
}

void ClearPortalPercentUI::ShowPanel() {
    const StageManager* sm = stageManager.get();
    // A missing stage manager counts as not being in another world, so the panel still opens.
    if (sm && sm->nowStatusInOtherWorld) return;
    const int s = rt::SecurePrefs::getInt(StageManager::SlimeDungeonPerKey, 0);
    const int o = rt::SecurePrefs::getInt(StageManager::OtherWayPerKey, 0);
    const int d = rt::SecurePrefs::getInt(StageManager::DarkShopPerKey, 0);
    if (rt::Text* text = infoText.get()) text->setText(PanelText(s, o, d));
    rt::RectTransform* own = panelRT.get();
    const rt::RectTransform* box = mapInfoRT.get();
    // Moves down by the box's height: a box at y -40 that is 300 high puts the panel at y -340,
    // with x unchanged.
    if (own && box) own->setAnchoredPosition(box->anchoredPosition() - rt::Vec2{0.0f, box->size().y});
    if (rt::GameObject* p = panel.get()) {
        p->setAsLastSibling();  // over the HUD's buttons below the map
        p->setActive(true);
    }
}

void ClearPortalPercentUI::HidePanel() {
    if (rt::GameObject* p = panel.get()) p->setActive(false);
}

void ClearPortalPercentTrigger::onPointerEnter(rt::PointerData&) {
    if (ClearPortalPercentUI* p = ui.get()) p->ShowPanel();
}

void ClearPortalPercentTrigger::onPointerExit(rt::PointerData&) {
    if (ClearPortalPercentUI* p = ui.get()) p->HidePanel();
}

void BuildClearPortalPercentPanel(rt::GameObject& normalPanel) {
    rt::GameObject* panel = rt::ui::ensureChild(normalPanel, ClearPortalPercentUI::kObjectName);
    rt::ui::place(panel, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -400.0f}, {400.0f, 170.0f});
    rt::Image* back = panel->getOrAddComponent<rt::Image>();
    back->setColor(kPanelColor);
    // Neither the background nor the text catches the pointer, so the panel cannot take the hover
    // from a target it overlaps and so hide itself.
    back->setRaycastTarget(false);
    rt::GameObject* textObj = rt::ui::ensureChild(*panel, ClearPortalPercentUI::kTextName);
    // Stretched over the panel, so the negative size is a margin: 400 x 170 leaves 380 x 156 for
    // the text.
    rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-20.0f, -14.0f});
    rt::Text* text = textObj->getOrAddComponent<rt::Text>();
    text->setFontSize(26.0f);
    text->setAutoSize(true);
    text->setAutoSizeRange(14.0f, 26.0f);
    text->setRichText(true);
    text->setAlignment(rt::Alignment::MiddleLeft);
    text->setWrap(true);
    text->setColor(kTextColor);
    text->setRaycastTarget(false);
    panel->setActive(false);
}

}  // namespace game
