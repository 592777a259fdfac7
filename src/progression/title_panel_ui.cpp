/*
 * Draws the title interface: a summary bar in the information panel, a popup with a filtered card
 * grid beside a detail pane, and a celebration banner. Opening the information panel binds the
 * bar, whose button opens the popup; the popup is built on first use and kept for later openings.
 * Tabs change the filter, cards change the selection, and the equip button acts on that selection
 * through TitleManager, after which cards, detail and summary are redrawn from the stored stars.
 * Banners are separate from the popup: requests go into a queue that one routine plays in turn,
 * and disabling the component stops it and drops what is waiting.
 */
#include "progression/title_panel_ui.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/display.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/title/title_database.h"
#include "progression/title/title_saved_state.h"
#include "progression/title_manager.h"
#include "progression/title_text.h"

namespace game {
namespace {

// Also colours the strip under the focused tab, so the strip and the tab's text match.
constexpr rt::Color kFocusText{1.0f, 0.86f, 0.32f, 1.0f};
constexpr rt::Color kUnfocusText{0.66f, 0.66f, 0.72f, 1.0f};
constexpr rt::Color kLockedName{0.62f, 0.62f, 0.68f, 1.0f};
constexpr rt::Color kStarsOn{1.0f, 0.82f, 0.22f, 1.0f};
constexpr rt::Color kStarsOff{0.4f, 0.4f, 0.46f, 1.0f};
constexpr rt::Color kEffectOn{0.62f, 0.88f, 1.0f, 1.0f};
// A card's last text row takes this colour while it shows the progress of a title without a star,
// and kEffectOn once it shows the earned effect.
constexpr rt::Color kProgressOff{0.8f, 0.78f, 0.62f, 1.0f};
constexpr rt::Color kCardOn{0.2f, 0.19f, 0.27f, 0.96f};
constexpr rt::Color kCardOff{0.12f, 0.12f, 0.15f, 0.96f};
constexpr rt::Color kBannerGold{1.0f, 0.85f, 0.42f, 1.0f};
constexpr float kGridPadding = 16.0f;
constexpr float kGridSpacing = 12.0f;
// The card's text rows are placed at fixed offsets that end 140 units below its top, so a smaller
// height would push the effect row out of the card. LayoutGrid recalculates the cell width but
// keeps this height.
constexpr float kCardHeight = 150.0f;

// A null root gives null, like a path without a text, so callers need just one test and a panel
// that lacks an element skips that element.
rt::Text* TextAt(rt::GameObject* root, std::string_view path) {
    return root ? rt::findComponent<rt::Text>(*root, std::string(path)) : nullptr;
}

void SetColouredText(rt::Text* t, const std::string& text, rt::Color color) {
    if (!t) return;
    t->setText(text);
    t->setColor(color);
}

// The stored equipped title, none without a title manager or when it holds no star (a stored
// value from another device can name a title not earned here).
TitleId EquippedShown() {
    TitleManager* m = TitleManager::Instance();
    if (!m) return TitleId::None;
    const TitleId id = m->GetEquipped();
    return m->IsUnlocked(id) ? id : TitleId::None;
}

rt::Text* AlignedLabel(rt::GameObject& parent, std::string_view name, float size, rt::Vec2 pos, rt::Vec2 sizeDelta, rt::Alignment align) {
    rt::Text* t = rt::ui::panelLabel(parent, name, size, pos, sizeDelta);
    t->setAlignment(align);
    return t;
}

}  // namespace

// --- Summary bar ---

std::string TitlePanelUI::SummaryText() {
    // The result carries colour markup, so the text that shows it needs rich text switched on;
    // BindSummaryBar does this for the label it creates.
    std::string text = TitleText::Loc("Title_Equipped_Label", "칭호") + "   ";
    const TitleId id = EquippedShown();
    const TitleDefinition* def = id == TitleId::None ? nullptr : TitleDatabase::Get(id);
    if (!def) return text + "<color=#9a9aa8>" + TitleText::Loc("Title_NoneEquipped", "없음") + "</color>";
    std::string stars;
    // A single-tier title shows one star whatever is stored; others show their stored count, with
    // at least one. A three-tier title stored with 2 stars ends in "★★".
    const int n = def->stageOneOnly ? 1 : std::max(TitleSavedState::GetStars(id), 1);
    for (int i = 0; i < n; ++i) stars += "★";
    return text + "<color=#ffd86a>" + TitleText::Name(*def) + " " + stars + "</color>";
}

// The stars are recomputed before the last RefreshSummary, because a rise can change the star
// count in the bar. The refresh is silent, so opening the panel raises no banner or toast.
void TitlePanelUI::OnInfoPanelOpen(rt::GameObject* infoPanelRoot) {
    infoPanelSeen = infoPanelRoot;
    ++onInfoPanelOpenCalls;
    if (infoPanelRoot && !summaryBound) BindSummaryBar(*infoPanelRoot);
    RefreshLocalizedLabels();
    if (TitleManager* m = TitleManager::Instance()) m->RefreshAllStars(true);
    RefreshSummary();
}

void TitlePanelUI::BindSummaryBar(rt::GameObject& infoPanel) {
    // Set before the lookups, so binding is tried once: a panel without "Panel" logs its warning a
    // single time and later openings go on without a bar.
    summaryBound = true;
    rt::GameObject* panel = infoPanel.find("Panel");
    if (!panel) {
        rt::Log::warning("[TitlePanelUI] InformationPanel/Panel/TitleSummaryBar 없음 — 에디터에 요약바(SummaryLabel + TitleListButton) 배치 필요");
        return;
    }
    rt::GameObject* bar = panel->find("TitleSummaryBar");
    if (!bar) {
        // The information panel is built in code: the bar sits above its rows.
        bar = rt::ui::createObject(*panel, "TitleSummaryBar");
        // Anchored across the top edge: 8 units down, 72 high, and 16 units in from each side
        // because the width is the parent's less 32.
        rt::ui::place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-32, 72});
        rt::ui::plate(*bar, {0.16f, 0.15f, 0.22f, 0.96f}, false);
        rt::GameObject* label = rt::ui::createObject(*bar, "SummaryLabel");
        // The label is 220 units narrower than the bar and shifted 90 to the left, so it runs from
        // 20 units inside the left edge to 200 short of the right one. The button covers the last
        // 182 units, which leaves 18 between them.
        rt::ui::place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-90, 0}, {-220, 0});
        rt::Text* t = rt::ui::label(*label, "Text", 28, rt::Alignment::MiddleLeft);
        t->setRichText(true);
        rt::GameObject* button = rt::ui::createObject(*bar, "TitleListButton");
        rt::ui::place(button, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {170, 56});
        rt::ui::plate(*button, {0.32f, 0.27f, 0.5f, 1.0f}, true);
        button->addComponent<rt::Button>();
        rt::ui::label(*button, "Text", 26, rt::Alignment::MiddleCenter);
    }
    // The text may sit on SummaryLabel itself or on a child named "Text". The bar created above
    // uses the child, so both places are tried.
    summaryLabel = rt::findComponent<rt::Text>(*bar, "SummaryLabel");
    if (!summaryLabel) summaryLabel = TextAt(bar, "SummaryLabel/Text");
    if (rt::Button* b = rt::findComponent<rt::Button>(*bar, "TitleListButton")) {
        // An existing bar's button may already have listeners; they are removed so that one press
        // runs just the handler added below.
        b->onClick().removeAllListeners();
        rt::GameObject* optionPanel = infoPanel.parent();
        // The popup is placed under the information panel's parent. The handler keeps a reference
        // that is tested at each press, so a press after that object is gone does nothing.
        rt::Ref<rt::GameObject> target = optionPanel;
        b->onClick().addListener([this, target] {
            if (rt::GameObject* op = target.get()) Open(op);
        });
    }
}

void TitlePanelUI::RefreshSummary() {
    if (rt::Text* t = summaryLabel.get()) t->setText(SummaryText());
}

// --- Labels ---

void TitlePanelUI::RefreshLocalizedLabels() {
    ++refreshLocalizedLabelsCalls;
    if (rt::Text* label = summaryLabel.get()) {
        // Climbs from the text to the bar: one step when the text is on SummaryLabel, two when it
        // is on the child below it. The two lookups in BindSummaryBar give rise to these two
        // cases.
        rt::GameObject* bar = label->gameObject().parent();
        if (bar && bar->name() != "TitleSummaryBar") bar = bar->parent();
        if (rt::GameObject* button = bar ? bar->find("TitleListButton") : nullptr) {
            for (rt::Text* t : button->getComponentsInChildren<rt::Text>(true)) t->setText(TitleText::Loc("Title_Btn_List", "List"));
        }
        RefreshSummary();
    }
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        rt::Button* tab = tabs[k].get();
        if (!tab) continue;
        // Tab 0 stands for all titles and tab k for category k - 1, so tab 3 takes the name of
        // category 2. BuildTabs and SetFilter use the same shift by one, and the three must change
        // together.
        const std::string text = k == 0 ? TitleText::Loc("Title_Tab_All", "All") : TitleText::CatName(static_cast<TitleCategory>(k - 1));
        for (rt::Text* t : tab->gameObject().getComponentsInChildren<rt::Text>(true)) t->setText(text);
    }
    if (rt::GameObject* d = detail.get()) {
        if (rt::Text* t = TextAt(d, "ScrollRect/Abils/AbilMainTx")) t->setText(TitleText::Loc("Title_Label_Effect", "Owned Effect"));
        if (rt::Text* t = TextAt(d, "ScrollRect/Abils/GetMainTx")) t->setText(TitleText::Loc("Title_Label_Condition", "Condition"));
        if (rt::Text* t = TextAt(d, "ScrollRect/Abils/StepMainTx")) t->setText(TitleText::Loc("Title_Label_Progress", "Progress"));
    }
    // Cards and detail exist only after Build; before that a language change touches just the
    // summary bar.
    if (built) {
        RefreshCards();
        RefreshDetail();
    }
}

// --- Popup ---

bool TitlePanelUI::IsOpen() const {
    rt::GameObject* p = popup.get();
    return p && p->activeInHierarchy();
}

int TitlePanelUI::ColumnsFor(float screenWidth, float screenHeight) {
    // Four columns from an aspect ratio of 1.9: 2400 x 1080 is about 2.22 and gives 4, 1920 x 1080
    // is about 1.78 and gives 3. The height is raised to at least 1, so a zero height cannot cause
    // a division by zero.
    return screenWidth / std::max(screenHeight, 1.0f) >= 1.9f ? 4 : 3;
}

// The argument matters only for the first build; later calls reuse the popup and accept null.
// Without a popup or a panel to build it in, nothing opens.
void TitlePanelUI::Open(rt::GameObject* optionPanel) {
    if (!built) {
        if (!optionPanel || !Build(*optionPanel)) return;
    }
    rt::GameObject* p = popup.get();
    if (!p) return;
    RefreshLocalizedLabels();
    // Runs before the cards are drawn for the last time below. RefreshLocalizedLabels has already
    // drawn them once with the earlier stars, so dropping the later RefreshCards could leave a
    // newly earned title looking locked.
    if (TitleManager* m = TitleManager::Instance()) m->RefreshAllStars(true);
    p->setActive(true);
    p->setAsLastSibling();
    // Called directly because SetFilter lays the grid out only when the filter changes, and here
    // it receives the current one. This also picks up a screen size that changed while the popup
    // was closed.
    LayoutGrid();
    SetFilter(filter);
    RefreshCards();
    // The first opening selects the first card in category and id order; later openings keep the
    // player's last selection.
    if (!selected && !cards.empty()) selected = cards.front().def;
    RefreshDetail();
}

void TitlePanelUI::Close() {
    if (rt::GameObject* p = popup.get()) p->setActive(false);
}

bool TitlePanelUI::Build(rt::GameObject& optionPanel) {
    // A popup already under the options panel is used as it is and only wired up. The object names
    // created below are the paths that the rest of the class looks up, so renaming one means
    // changing its lookups too.
    rt::GameObject* root = optionPanel.find(kPopupName);
    if (!root) {
        // The options panel is built in code: so is the popup, over the whole panel.
        root = rt::ui::createObject(optionPanel, kPopupName);
        rt::ui::place(root, {0, 0}, {1, 1});
        rt::ui::plate(*root, {0.06f, 0.06f, 0.09f, 1.0f}, true);
        root->setActive(false);
        rt::GameObject* top = rt::ui::createObject(*root, "TopBar");
        rt::ui::place(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 96});
        for (const char* name : {"Button_Back", "Button_Home"}) {
            rt::GameObject* b = rt::ui::createObject(*top, name);
            const bool back = std::string_view(name) == "Button_Back";
            rt::ui::place(b, {back ? 0.0f : 1.0f, 0.5f}, {back ? 0.0f : 1.0f, 0.5f}, {back ? 0.0f : 1.0f, 0.5f}, {back ? 24.0f : -24.0f, 0}, {80, 72});
            rt::ui::plate(*b, {0.3f, 0.28f, 0.4f, 1.0f}, true);
            b->addComponent<rt::Button>();
            rt::ui::label(*b, "Text", 34, rt::Alignment::MiddleCenter)->setText(back ? "<" : "X");
        }
        rt::GameObject* left = rt::ui::createObject(*root, "Left_ItemInfo");
        // Stretched over the left 30 percent of the width. The height is the popup's less 120,
        // shifted 48 down, which leaves 108 units above (the 96-unit top bar and a gap of 12) and
        // 12 below. Right_Panel uses the same vertical numbers.
        rt::ui::place(left, {0, 0}, {0.3f, 1}, {0, 0.5f}, {24, -48}, {-24, -120});
        rt::ui::plate(*left, {0.14f, 0.13f, 0.2f, 0.98f}, false);
        AlignedLabel(*left, "TypeTx", 26, {0, 0}, {0, 0}, rt::Alignment::MiddleCenter);
        rt::ui::place(left->find("TypeTx"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-32, 36});
        AlignedLabel(*left, "TitleTx", 38, {0, 0}, {0, 0}, rt::Alignment::MiddleCenter);
        rt::ui::place(left->find("TitleTx"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -62}, {-32, 52});
        AlignedLabel(*left, "StarTx", 34, {0, 0}, {0, 0}, rt::Alignment::MiddleCenter);
        rt::ui::place(left->find("StarTx"), {0, 1}, {1, 1}, {0.5f, 1}, {0, -118}, {-32, 44});
        rt::GameObject* scroll = rt::ui::createObject(*left, "ScrollRect");
        // Leaves 110 units below for the equip button, which ends at 24 + 72 = 96, and 180 above
        // for the three header texts, the last of which ends at 118 + 44 = 162.
        rt::ui::place(scroll, {0, 0}, {1, 1}, {0.5f, 0}, {0, 110}, {-32, -290});
        rt::GameObject* abils = rt::ui::createObject(*scroll, "Abils");
        rt::ui::place(abils, {0, 0}, {1, 1});
        const struct {
            const char* name;
            float y;
            float size;
        } rows[] = {{"AbilMainTx", -10, 26}, {"AbilTx0", -50, 26}, {"AbilTx1", -86, 26}, {"AbilTx2", -122, 26},
                    {"GetMainTx", -176, 26}, {"GetTx", -212, 24}, {"StepMainTx", -300, 26}, {"StepTx", -340, 26}};
        for (const auto& r : rows) {
            rt::Text* t = AlignedLabel(*abils, r.name, r.size, {0, 0}, {0, 0}, rt::Alignment::MiddleLeft);
            const bool hint = std::string_view(r.name) == "GetTx";  // room for two lines
            if (hint) t->setAlignment(rt::Alignment::UpperLeft);
            // The offsets fit these heights: the two-line GetTx runs from -212 to -284 and the
            // next row starts at -300. Making a row taller means moving the rows under it.
            rt::ui::place(&t->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, r.y}, {0, hint ? 72.0f : 34.0f});
        }
        rt::GameObject* eq = rt::ui::createObject(*left, "EquipButton");
        rt::ui::place(eq, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {260, 72});
        rt::ui::plate(*eq, {0.36f, 0.3f, 0.58f, 1.0f}, true);
        eq->addComponent<rt::Button>();
        rt::ui::label(*eq, "Text", 30, rt::Alignment::MiddleCenter);

        rt::GameObject* right = rt::ui::createObject(*root, "Right_Panel");
        rt::ui::place(right, {0.3f, 0}, {1, 1}, {0, 0.5f}, {24, -48}, {-48, -120});
        rt::GameObject* tapMenu = rt::ui::createObject(*right, "TapMenu");
        rt::ui::place(tapMenu, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 72});
        rt::GameObject* tapButtons = rt::ui::createObject(*tapMenu, "TapMenu_Button");
        rt::ui::place(tapButtons, {0, 0}, {1, 1});
        for (int k = 0; k < 6; ++k) {
            rt::GameObject* tab = rt::ui::createObject(*tapButtons, "Tab" + std::to_string(k));
            // Each tab covers a sixth of the row, less 8 units that form the gap to its neighbour.
            rt::ui::place(tab, {k / 6.0f, 0}, {(k + 1) / 6.0f, 1}, {0.5f, 0.5f}, {0, 0}, {-8, 0});
            rt::ui::plate(*tab, {0.16f, 0.15f, 0.22f, 1.0f}, true);
            tab->addComponent<rt::Button>();
            rt::GameObject* focus = rt::ui::createObject(*tab, "TabFocus");
            rt::ui::place(focus, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 6});
            rt::ui::plate(*focus, kFocusText, false);
            rt::ui::label(*tab, "Text", 26, rt::Alignment::MiddleCenter);
        }
        rt::GameObject* scrollRect = rt::ui::createObject(*right, "ScrollRect");
        // The 84 units left free at the top hold the 72-unit tab row and a gap of 12.
        rt::ui::place(scrollRect, {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -84});
        rt::GameObject* contents = rt::ui::createObject(*scrollRect, "Contents");
        // Anchored and pivoted at the top edge, so the height that LayoutGrid sets extends
        // downwards and the first row stays in place.
        rt::ui::place(contents, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        scrollRect->addComponent<rt::RectMask2D>();
        rt::ui::plate(*scrollRect, rt::Color::clear(), true);  // takes the drags between cards
        rt::ScrollRect* scroller = scrollRect->addComponent<rt::ScrollRect>();
        scroller->setContent(contents->getComponent<rt::RectTransform>());
        scroller->setViewport(scrollRect->getComponent<rt::RectTransform>());
        scroller->setHorizontal(false);
        scroller->setVertical(true);
        rt::GridLayoutGroup* grid = contents->addComponent<rt::GridLayoutGroup>();
        // The width is a starting value that LayoutGrid replaces; the height is read back from the
        // grid and kept.
        grid->setCellSize({260, kCardHeight});
        grid->setSpacing({kGridSpacing, kGridSpacing});
        grid->setPadding({kGridPadding, kGridPadding, kGridPadding, kGridPadding});
        rt::GameObject* card = rt::ui::createObject(*contents, "CardTemplate");
        rt::ui::plate(*card, kCardOn, true);
        card->addComponent<rt::Button>();
        const struct {
            const char* name;
            float y;
            float size;
        } cardRows[] = {{"Tag", -18, 20}, {"Name", -52, 28}, {"Stars", -90, 26}, {"Effect", -124, 20}};
        for (const auto& r : cardRows) {
            rt::Text* t = AlignedLabel(*card, r.name, r.size, {0, 0}, {0, 0}, rt::Alignment::MiddleCenter);
            // The y values lie near the middle of each row, and adding 14 turns them into the top
            // edge: Tag at -18 spans -4 to -34, and Effect at -124 spans -110 to -140.
            rt::ui::place(&t->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, r.y + 14}, {-12, 30});
        }
        rt::GameObject* badge = rt::ui::createObject(*card, "EquipBadge");
        rt::ui::place(badge, {1, 1}, {1, 1}, {1, 1}, {-6, -6}, {22, 22});
        rt::ui::plate(*badge, kStarsOn, false);
        // The template stays hidden among the cards; BuildCards activates each clone itself.
        card->setActive(false);
    }
    popup = root;
    detail = root->find("Left_ItemInfo");
    if (rt::GameObject* d = detail.get()) {
        equipBtn = rt::findComponent<rt::Button>(*d, "EquipButton");
        if (rt::GameObject* eq = d->find("EquipButton")) {
            std::vector<rt::Text*> texts = eq->getComponentsInChildren<rt::Text>(true);
            if (!texts.empty()) equipBtnLabel = texts.front();
        }
    }
    // Clears the earlier handlers first, so a button found in an existing popup runs one action
    // per press. A missing button is skipped.
    auto rebind = [](rt::Button* b, auto fn) {
        if (!b) return;
        b->onClick().removeAllListeners();
        b->onClick().addListener(fn);
    };
    rebind(rt::findComponent<rt::Button>(*root, "TopBar/Button_Back"), [this] { Close(); });
    rebind(rt::findComponent<rt::Button>(*root, "TopBar/Button_Home"), [this] { Close(); });
    rebind(equipBtn.get(), [this] { OnEquipPressed(); });
    BuildTabs(*root);
    if (rt::GameObject* contents = root->find("Right_Panel/ScrollRect/Contents")) BuildCards(*contents);
    // Set last, after tabs and cards exist, because RefreshLocalizedLabels takes it as leave to
    // draw them.
    built = true;
    return true;
}

void TitlePanelUI::BuildTabs(rt::GameObject& popupRoot) {
    tabs.clear();
    rt::GameObject* parent = popupRoot.find("Right_Panel/TapMenu/TapMenu_Button");
    if (!parent) return;
    for (rt::GameObject* child : parent->children()) {
        rt::Button* b = child->getComponent<rt::Button>();
        if (!b) continue;
        // The count before this tab is added, less one: the first button gets -1 (all titles), the
        // second category 0, and so on. Children without a button are skipped and use up no
        // number, so the order of the buttons decides their meaning.
        const int category = static_cast<int>(tabs.size()) - 1;
        b->onClick().removeAllListeners();
        b->onClick().addListener([this, category] { SetFilter(category); });
        tabs.emplace_back(b);
    }
}

void TitlePanelUI::BuildCards(rt::GameObject& contents) {
    cards.clear();
    rt::GameObject* templ = contents.find("CardTemplate");
    if (!templ) return;
    std::vector<const TitleDefinition*> rows;
    // These addresses are kept in the cards, in their click handlers and in the selection, so the
    // rows of the database must stay in place for as long as the panel is used.
    for (const TitleDefinition& def : TitleDatabase::All()) rows.push_back(&def);
    std::stable_sort(rows.begin(), rows.end(), [](const TitleDefinition* a, const TitleDefinition* b) {
        if (a->category != b->category) return a->category < b->category;
        return a->id < b->id;
    });
    cards.reserve(rows.size());
    for (const TitleDefinition* def : rows) {
        rt::GameObject* go = scene().clone(*templ, &contents);
        go->setName(std::string("Card_") + TitleDatabase::IdName(def->id));
        go->setActive(true);
        CardRef c;
        c.def = def;
        c.go = go;
        c.bg = go->getComponent<rt::Image>();
        c.tagTx = TextAt(go, "Tag");
        c.nameTx = TextAt(go, "Name");
        c.starsTx = TextAt(go, "Stars");
        c.effTx = TextAt(go, "Effect");
        c.badge = go->find("EquipBadge");
        if (rt::Button* b = go->getComponent<rt::Button>()) {
            b->onClick().removeAllListeners();
            // Captures the definition and not the card, so the handler does not depend on where
            // the card lies in the vector.
            b->onClick().addListener([this, def] { Select(def); });
        }
        cards.push_back(c);
    }
}

void TitlePanelUI::LayoutGrid() {
    rt::GameObject* p = popup.get();
    if (!p) return;
    rt::GameObject* view = p->find("Right_Panel/ScrollRect");
    float width = 1100.0f;
    if (view) {
        if (rt::RectTransform* rt_ = view->getComponent<rt::RectTransform>()) width = rt_->rect().width;
    }
    // A view that has no usable width yet keeps its previous layout; going on would give cells
    // with a negative width.
    if (width <= 1.0f) return;
    const rt::Vec2i screen = rt::Display::main().screenSize();
    columns = ColumnsFor(static_cast<float>(screen.x), static_cast<float>(screen.y));
    rt::GameObject* contents = p->find("Right_Panel/ScrollRect/Contents");
    rt::GridLayoutGroup* grid = contents ? contents->getComponent<rt::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    // What remains after the padding and the gaps is shared out equally. With a width of 1100,
    // padding 16 and spacing 12, three columns get (1100 - 32 - 24) / 3 = 348 each and four get
    // 258.
    const float cellW = (width - grid->padding().left - grid->padding().right - grid->spacing().x * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    grid->setCellSize({cellW, grid->cellSize().y});
    grid->setConstraint(rt::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(columns);
    grid->setChildAlignment(rt::Alignment::UpperCenter);
    // The content grows with the rows shown, so that the list scrolls to its last card.
    int shown = 0;
    // Counts by the filter and not by which cards are active, since SetFilter calls this before it
    // switches the cards.
    for (const CardRef& c : cards)
        if (filter == -1 || filter == static_cast<int>(c.def->category)) ++shown;
    // Rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows, and a height of 32 + 3 * 150 + 2
    // * 12 = 506. With no card shown there are 0 rows, and the max below keeps the gap count from
    // going negative.
    const int rows = (shown + columns - 1) / columns;
    if (rt::RectTransform* crt = contents->getComponent<rt::RectTransform>())
        crt->setSizeDelta({crt->sizeDelta().x, grid->padding().top + grid->padding().bottom +
                                                   static_cast<float>(rows) * grid->cellSize().y +
                                                   static_cast<float>(std::max(rows - 1, 0)) * grid->spacing().y});
}

void TitlePanelUI::SetFilter(int category) {
    const bool changed = filter != category;
    // Stored before LayoutGrid runs, which reads it to size the content. While the popup is closed
    // the layout is skipped, as Open does it again.
    filter = category;
    if (changed && IsOpen()) LayoutGrid();
    for (CardRef& c : cards) {
        if (rt::GameObject* go = c.go.get()) go->setActive(filter == -1 || filter == static_cast<int>(c.def->category));
    }
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        rt::Button* tab = tabs[k].get();
        if (!tab) continue;
        const bool focused = static_cast<int>(k) == filter + 1;
        if (rt::GameObject* f = tab->gameObject().find("TabFocus")) f->setActive(focused);
        for (rt::Text* t : tab->gameObject().getComponentsInChildren<rt::Text>(true)) t->setColor(focused ? kFocusText : kUnfocusText);
    }
}

void TitlePanelUI::Select(const TitleDefinition* def) {
    selected = def;
    RefreshDetail();
}

void TitlePanelUI::RefreshCards() {
    for (CardRef& c : cards) RefreshCard(c);
}

void TitlePanelUI::RefreshCard(CardRef& card) {
    const TitleDefinition& def = *card.def;
    const int s = TitleSavedState::GetStars(def.id);
    const bool locked = s < 1;
    SetColouredText(card.tagTx.get(), TitleText::CatName(def.category), TitleText::CatColor(def.category));
    SetColouredText(card.nameTx.get(), TitleText::Name(def), locked ? kLockedName : rt::Color::white());
    SetColouredText(card.starsTx.get(), TitleText::Stars(s, def.stageOneOnly), locked ? kStarsOff : kStarsOn);
    // The same text row serves two purposes: progress towards the first star while the title is
    // locked, and the effect at the current stars afterwards.
    if (locked)
        SetColouredText(card.effTx.get(), TitleText::ProgressText(TitleManager::Instance(), def), kProgressOff);
    else
        SetColouredText(card.effTx.get(), TitleText::EffectSummary(def, s), kEffectOn);
    if (rt::Image* bg = card.bg.get()) bg->setColor(locked ? kCardOff : kCardOn);
    // Uses EquippedShown, so a stored title that holds no star here gets no badge.
    if (rt::GameObject* badge = card.badge.get()) badge->setActive(!locked && def.id == EquippedShown());
}

void TitlePanelUI::RefreshDetail() {
    rt::GameObject* d = detail.get();
    if (!d || !selected) return;
    const TitleDefinition& def = *selected;
    TitleManager* m = TitleManager::Instance();
    const int s = TitleSavedState::GetStars(def.id);
    if (rt::Text* t = TextAt(d, "TypeTx")) t->setText(TitleText::CatName(def.category));
    if (rt::Text* t = TextAt(d, "TitleTx")) t->setText(TitleText::Name(def));
    if (rt::Text* t = TextAt(d, "StarTx")) t->setText(TitleText::Stars(s, def.stageOneOnly));
    rt::GameObject* abils = d->find("ScrollRect/Abils");
    // Gives null when the pane has no "Abils" object, so the loops below skip their rows without a
    // separate test.
    auto line = [abils](int i) { return abils ? abils->find("AbilTx" + std::to_string(i)) : nullptr; };
    if (TitleText::IsHintRevealed(m, &def)) {
        // A title without a star is previewed at one star. A main value of 0.30 is thus shown as
        // about 0.099 at 0 or 1 stars, 0.198 at 2 and 0.30 at 3; a single-tier title shows the
        // full value.
        const double f = def.stageOneOnly ? 1.0 : TitleManager::GetStageMultiplier(std::max(s, 1), false);
        std::vector<std::string> lines;
        auto add = [&lines](std::string t) {
            if (!t.empty()) lines.push_back(std::move(t));
        };
        add(TitleText::BonusText(def.mainBonus, f * def.mainValue));
        if (def.subBonus != TitleBonusType::None) add(TitleText::BonusText(def.subBonus, f * def.subValue));
        // The signature bonus appears from three stars and is not scaled by the stage.
        if (s >= 3 && def.signatureBonus != TitleBonusType::None) add(TitleText::BonusText(def.signatureBonus, def.signatureValue));
        // Lines fill up from the top without holes: with no sub bonus, the signature bonus moves
        // to the second row. Unused rows are hidden, which also clears what the previous selection
        // left there.
        for (int i = 0; i < 3; ++i) {
            rt::GameObject* go = line(i);
            if (!go) continue;
            const std::string text = i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : std::string();
            if (rt::Text* t = go->getComponent<rt::Text>()) t->setText(text);
            go->setActive(!text.empty());
        }
    } else {
        if (rt::GameObject* go = line(0)) {
            if (rt::Text* t = go->getComponent<rt::Text>()) t->setText(std::string(TitleText::kHiddenHint));
            // An earlier selection may have hidden this row, so it is switched on again.
            go->setActive(true);
        }
        for (int i = 1; i < 3; ++i)
            if (rt::GameObject* go = line(i)) go->setActive(false);
    }
    if (abils) {
        if (rt::Text* t = TextAt(abils, "GetMainTx")) t->setText(TitleText::Loc("Title_Label_Condition", "조건"));
        if (rt::Text* t = TextAt(abils, "GetTx")) t->setText(TitleText::HintOrHidden(m, def));
        if (rt::Text* t = TextAt(abils, "StepTx")) t->setText(TitleText::ProgressText(m, def));
    }
    if (rt::Button* b = equipBtn.get()) b->setInteractable(s >= 1);
    if (rt::Text* t = equipBtnLabel.get()) {
        if (s < 1)
            t->setText(TitleText::Loc("Title_Btn_Locked", "미획득"));
        else if (def.id == EquippedShown())
            t->setText(TitleText::Loc("Title_Btn_Unequip", "해제"));
        else
            t->setText(TitleText::Loc("Title_Btn_Equip", "장착"));
    }
}

void TitlePanelUI::OnEquipPressed() {
    TitleManager* m = TitleManager::Instance();
    if (!m || !selected || TitleSavedState::GetStars(selected->id) < 1) return;
    // The selected title has a star at this point, so comparing with the raw stored value agrees
    // with the button text, which RefreshDetail chooses through EquippedShown.
    if (selected->id == m->GetEquipped())
        m->Unequip();
    else
        m->Equip(selected->id);
    // All cards are redrawn because equipping can take the badge off one card and put it on
    // another.
    RefreshCards();
    RefreshDetail();
    RefreshSummary();
}

// --- Celebration banner ---

rt::GameObject* TitlePanelUI::BannerCanvas() const {
    rt::Scene& s = const_cast<TitlePanelUI*>(this)->scene();
    // "Canvas2" is preferred, with "Canvas" as the fallback; null means that no banner can be
    // shown.
    if (rt::GameObject* c = s.find("Canvas2")) return c;
    return s.find("Canvas");
}

// Callers need to ask this first if they want another kind of notice instead: ShowCelebration
// drops a request while the component is inactive, and PlayBanner drops one that finds no canvas.
bool TitlePanelUI::CanCelebrate() const { return isActiveAndEnabled() && BannerCanvas() != nullptr; }

void TitlePanelUI::ShowCelebration(const std::string& titleName, int stars, bool isUpgrade) {
    if (!isActiveAndEnabled()) return;
    celebQueue.push_back({titleName, stars, isUpgrade});
    // While a banner is playing the request just waits in the queue, so banners follow one another
    // and do not overlap.
    if (!celebRunning) startRoutine("TitleCelebration", Pump());
}

rt::Routine TitlePanelUI::Pump() {
    celebRunning = true;
    while (!celebQueue.empty()) {
        // Taken out of the queue before the wait, because ShowCelebration can add entries while
        // the banner plays. The loop tests the queue again afterwards and so picks them up.
        CelebItem item = std::move(celebQueue.front());
        celebQueue.pop_front();
        co_await PlayBanner(std::move(item));
    }
    celebRunning = false;
}

// The item is taken by value, so its text lives in the routine's own frame through all the waits
// below.
rt::Routine TitlePanelUI::PlayBanner(CelebItem item) {
    rt::GameObject* canvas = BannerCanvas();
    if (!canvas) co_return;
    rt::GameObject* banner = rt::ui::createObject(*canvas, kBannerName);
    celebrationPopup = banner;
    float canvasWidth = 1920.0f;
    if (rt::RectTransform* crt = canvas->getComponent<rt::RectTransform>()) canvasWidth = crt->rect().width;
    // Starts hidden: pivoted at its top edge and 280 units above the canvas top, the 260-unit
    // banner ends 20 units above the visible area. The width is at most 580 and leaves 48 units
    // free on a narrow canvas, so a width of 500 gives 452.
    rt::RectTransform* rect = rt::ui::place(banner, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 280}, {std::min(canvasWidth - 48.0f, 580.0f), 260});
    banner->setAsLastSibling();
    rt::Image* image = rt::ui::plate(*banner, {0.13f, 0.12f, 0.18f, 1.0f}, false);
    (void)image;
    rt::CanvasGroup* group = banner->addComponent<rt::CanvasGroup>();
    group->setInteractable(false);
    // Touches pass through the banner to the controls beneath it.
    group->setBlocksRaycasts(false);
    group->setAlpha(0.0f);

    std::string heading = item.up ? TitleText::Loc("Title_Celebrate_Up", "칭호 등급 상승!") : TitleText::Loc("Title_Celebrate_Get", "칭호 획득!");
    std::string stars;
    for (int i = 0; i < std::clamp(item.stars, 0, 3); ++i) stars += "★";
    rt::Log::info("[Title] " + heading + " [" + item.name + " " + stars + "]");
    const struct {
        const char* name;
        std::string text;
        float y, height, size;
        rt::Color color;
        bool bold;
    } rows[] = {
        {"Heading", heading, 80, 32, 26, kBannerGold, false},
        {"TitleName", item.name, 27, 58, 36, rt::Color::white(), true},
        {"Stars", stars, -30, 32, 27, kBannerGold, false},
        {"Congratulations", TitleText::Loc("Title_Celebrate_Congrats", "축하합니다!"), -82, 30, 22, {0.82f, 0.8f, 0.88f, 1.0f}, false},
    };
    for (const auto& r : rows) {
        rt::GameObject* go = rt::ui::createObject(*banner, r.name);
        rt::ui::place(go, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, r.y}, {-88, r.height});
        rt::Text* t = go->addComponent<rt::Text>();
        t->setText(r.text);
        t->setFontSize(r.size);
        t->setAutoSize(true);
        // A long title name shrinks to as little as 65 percent of its size, for example from 36 to
        // 23.4, to fit its row.
        t->setAutoSizeRange(r.size * 0.65f, r.size);
        t->setAlignment(rt::Alignment::MiddleCenter);
        t->setWrap(true);
        t->setLineSpacing(10);
        t->setColor(r.color);
        t->setBold(r.bold);
        t->setRaycastTarget(false);
    }

    // Smooth start and stop: 0 gives 0, 0.25 gives about 0.156, 0.5 gives 0.5 and 1 gives 1.
    auto ease = [](float u) { return 3.0f * u * u - 2.0f * u * u * u; };
    // Applies the pose first and waits afterwards, so the start is set without delay. The clamp
    // makes the last pass use exactly 1, and the banner reaches its end position whatever the
    // frame times were. The duration must be above zero, as the first pass divides zero by it.
    auto phase = [&](float duration, auto apply) -> rt::Routine {
        float elapsed = 0.0f;
        while (true) {
            const float u = std::clamp(elapsed / duration, 0.0f, 1.0f);
            apply(ease(u));
            if (u >= 1.0f) break;
            co_await nullptr;
            // Unscaled time here, and the real-time wait for the hold, let the banner play on
            // while the game's time scale is zero.
            elapsed += rt::Time::unscaledDeltaTime();
        }
    };
    co_await phase(kSlideInSeconds, [&](float e) {
        // Moves from 280 to 280 - 328 = -48, which is 48 units below the canvas top; halfway it is
        // at 116 with half opacity. The slide-out uses the same 328 units back up, so the two must
        // change together.
        rect->setAnchoredPosition({0, 280.0f - 328.0f * e});
        group->setAlpha(e);
    });
    co_await rt::WaitForSecondsRealtime(kHoldSeconds);
    co_await phase(kSlideOutSeconds, [&](float e) {
        rect->setAnchoredPosition({0, -48.0f + 328.0f * e});
        group->setAlpha(1.0f - e);
    });
    DestroyBanner();
}

void TitlePanelUI::DestroyBanner() {
    if (rt::GameObject* b = celebrationPopup.get()) scene().destroy(b);
    celebrationPopup = nullptr;
}

void TitlePanelUI::onDisable() {
    // Stopped before the banner is destroyed, because PlayBanner keeps plain pointers to the
    // banner's components across its waits.
    stopAllRoutines();
    celebQueue.clear();
    // A stopped Pump does not reach its own reset; without this line ShowCelebration would take it
    // to be running still and start no further banner after the component is enabled again.
    celebRunning = false;
    DestroyBanner();
}

}  // namespace game
