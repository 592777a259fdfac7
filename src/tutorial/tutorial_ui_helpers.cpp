/*
 * Builds the basic pieces of the tutorial's code-made screens, resolves their texts, and answers
 * whether a tutorial modal or a game menu is open. The drawing helpers add objects and components
 * under a parent the caller passes and keep no state. Text goes from the string table to the
 * built-in dictionary and last to the key itself, with TableLookup as the common first step. The
 * modal registry and the menu cache are static and hold rt::Ref handles, which are tested for a
 * destroyed object before use. A closing modal has to call NotifyModalClosed as well as leave the
 * registry, since only that call starts the lockout.
 */
#include "tutorial/tutorial_ui_helpers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "dungeon/portal_ui.h"
#include "dungeon/slime_dungeon_popup_ui.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "input/keyboard_checker.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/quest_ui.h"
#include "screens/storage_ui.h"
#include "screens/upgrade_item_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"
#include "tutorial/tutorial_guide_hud.h"
#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_step_definition.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Drawing

int TutorialUIHelpers::GlyphSize(float capSize) {
    // In decimal, so that a half (30 x 0.55 = 16.5) goes to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(capSize) * 55.0 / 100.0));
}

rt::Sprite TutorialUIHelpers::WhiteSprite() { return rt::Art::whiteSprite(); }

void TutorialUIHelpers::FullStretch(rt::RectTransform& rect) {
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setOffsetMin({0.0f, 0.0f});
    rect.setOffsetMax({0.0f, 0.0f});
}

// The layout group computes the height its children need and the fitter applies it to the panel.
// Two rows of 40 and 60 with spacing 10 and padding 20 above and below give a panel 150 high.
void TutorialUIHelpers::FitColumn(rt::GameObject& panel, const rt::Padding& padding, float spacing) {
    auto* column = panel.addComponent<rt::VerticalLayoutGroup>();
    column->setPadding(padding);
    column->setSpacing(spacing);
    column->setChildControlWidth(true);
    column->setChildControlHeight(true);
    column->setChildForceExpandWidth(true);
    // Rows keep their own height; only the width is stretched.
    column->setChildForceExpandHeight(false);
    panel.addComponent<rt::ContentSizeFitter>()->setVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
}

rt::Text* TutorialUIHelpers::MakeText(rt::GameObject& parent, std::string_view name, int fontSize, bool bold,
                                      rt::Color color) {
    rt::GameObject* go = rt::ui::createObject(parent, std::string(name));
    auto* text = go->addComponent<rt::Text>();
    text->setFontSize(static_cast<float>(fontSize));
    text->setBold(bold);
    text->setColor(color);
    // Labels sit on top of buttons and cards, so they must let the pointer through to what lies
    // behind them.
    text->setRaycastTarget(false);
    text->setWrap(true);
    return text;
}

// The cap is placed from the parent's centre, so the offset is the distance between the two
// centres, with positive y upwards.
void TutorialUIHelpers::MakeKeyCap(rt::GameObject& parent, std::string_view name, std::string_view glyph, float size,
                                   rt::Vec2 offsetFromCenter) {
    rt::GameObject* cap = rt::ui::createObject(parent, std::string(name));
    rt::ui::place(cap, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offsetFromCenter, {size, size});
    auto* image = cap->addComponent<rt::Image>();
    image->setSprite(WhiteSprite());
    image->setType(rt::Image::Type::Sliced);
    image->setColor({1.0f, 1.0f, 1.0f, 0.25f});
    image->setRaycastTarget(false);

    rt::Text* text = MakeText(*cap, "Glyph", GlyphSize(size), true, {1, 1, 1, 1});
    text->setText(glyph);
    text->setAlignment(rt::Alignment::MiddleCenter);
    // The glyph's rectangle covers the whole cap, which makes the centred alignment centre it in
    // the square.
    FullStretch(text->rectTransform());
}

rt::Text* TutorialUIHelpers::MakeAlignedText(rt::GameObject& parent, std::string_view name, int fontSize, bool bold,
                                             rt::Color color, rt::Alignment align) {
    rt::Text* text = MakeText(parent, name, fontSize, bold, color);
    text->setAlignment(align);
    return text;
}

// Adds a new Image on each call, so use it once on an object. With hits false the image is drawn
// but lets the pointer pass.
rt::Image* TutorialUIHelpers::SlicedImage(rt::GameObject& go, rt::Color color, bool hits) {
    auto* image = go.addComponent<rt::Image>();
    image->setSprite(WhiteSprite());
    image->setType(rt::Image::Type::Sliced);
    image->setColor(color);
    image->setRaycastTarget(hits);
    return image;
}

TutorialUIHelpers::OverlayRoot TutorialUIHelpers::MakeOverlayRoot(rt::Scene& scene, std::string_view name,
                                                                  int sortOrder) {
    rt::GameObject* root = rt::ui::createObject(scene, std::string(name));
    auto* scaler = root->addComponent<rt::CanvasScaler>();
    scaler->setScaleMode(rt::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1080.0f, 1920.0f});
    scaler->setMatchMode(rt::CanvasScaler::MatchMode::MatchWidthOrHeight);
    scaler->setMatchWidthOrHeight(0.5f);
    auto* canvas = root->addComponent<rt::Canvas>();
    canvas->setSortOrder(sortOrder);
    rt::RectTransform* rect = rt::rectOf(*root);
    rect->stretchToParent();
    return OverlayRoot{root, canvas, rect};
}

rt::Button* TutorialUIHelpers::BuildSchemeCard(rt::GameObject& parent, std::string_view name, std::string_view up,
                                               std::string_view left, std::string_view down, std::string_view right,
                                               rt::Text** caption) {
    rt::GameObject* card = rt::ui::createObject(parent, std::string(name));
    // Centred at a fixed size for a parent without a layout group; the LayoutElement below repeats
    // the size for a parent that has one.
    rt::ui::place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {260.0f, 210.0f});
    auto* image = card->addComponent<rt::Image>();
    image->setSprite(WhiteSprite());
    image->setType(rt::Image::Type::Sliced);
    image->setColor({0.18f, 0.22f, 0.32f, 1.0f});
    auto* button = card->addComponent<rt::Button>();
    auto* layout = card->addComponent<rt::LayoutElement>();
    // Minimum and preferred size are equal, so a layout group that controls its children neither
    // squeezes the card below 260 x 210 nor asks for more.
    layout->setMinWidth(260.0f);
    layout->setPreferredWidth(260.0f);
    layout->setMinHeight(210.0f);
    layout->setPreferredHeight(210.0f);

    // The caption has no text until the caller sets it through the returned pointer.
    rt::Text* cap = MakeText(*card, "Caption", 28, true, {1.0f, 1.0f, 1.0f, 0.9f});
    cap->setAlignment(rt::Alignment::MiddleCenter);
    rt::ui::place(&cap->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 70.0f}, {240.0f, 40.0f});

    // The caps form an inverted T. Caps of 54 at a pitch of 60 leave gaps of 6, and the lower row
    // reaches from -87 to 87, inside the card's half width of 130. The top of the upper cap is at
    // 20 + 27 = 47, just under the caption, whose lower edge is at 70 - 20 = 50.
    MakeKeyCap(*card, "KUp", up, 54.0f, {0.0f, 20.0f});
    MakeKeyCap(*card, "KLeft", left, 54.0f, {-60.0f, -40.0f});
    MakeKeyCap(*card, "KDown", down, 54.0f, {0.0f, -40.0f});
    MakeKeyCap(*card, "KRight", right, 54.0f, {60.0f, -40.0f});
    // A caller that needs no caption may pass null.
    if (caption) *caption = cap;
    return button;
}

// ---------------------------------------------------------------------------------------------
// Texts

const std::unordered_map<std::string, std::string>& TutorialUIHelpers::CodeFallback() {
    // Built on the first call and kept, so references to it stay valid. These texts are Korean
    // whatever language is selected; they appear only for keys the table does not answer.
    static const std::unordered_map<std::string, std::string> dictionary = {
        // The guidance flows' lessons, hints and markers.
        {"Artifact_Title", "유물 제작"},
        {"Artifact_PanelOpen_Body", "원하는 유물을 선택해 보세요.\n재료가 모인 유물은 우측 정보 창의 '제작' 버튼이 활성화됩니다."},
        {"Artifact_BuyButton_Title", "제작 버튼"},
        {"Artifact_BuyButton_Body", "'제작' 버튼을 눌러 유물 제작을 시작해 보세요."},
        {"Artifact_ConfirmCraft_Title", "제작 확인"},
        {"Artifact_ConfirmCraft_Body", "팝업의 '제작' 버튼을 다시 눌러 제작을 완료하세요."},
        {"Artifact_SetMain_Title", "대표 유물 설정"},
        {"Artifact_SetMain_Body", "방금 제작한 유물을 '대표 설정' 버튼으로 대표 유물로 지정해 보세요."},
        {"Artifact_MainEffect_Title", "대표 유물 효과"},
        {"Artifact_MainEffect_Body",
         "대표 유물로 지정하면 해당 유물의 효과가 캐릭터에 항상 적용됩니다.\n다른 유물을 제작했다면 더 강한 쪽을 대표로 설정해 보세요."},
        {"Nudge_Marker_Here", "여기"},
        {"Nudge_Quest_Hint", "퀘스트 NPC에게 가서 퀘스트를 받아보세요."},
        {"Nudge_Blacksmith_Hint", "대장장이 NPC에게 가서 장비를 강화해 보세요."},
        {"Upgrade_Title", "장비 강화"},
        {"Upgrade_Try_Body", "우측의 강화 버튼을 눌러 무기를 강화해 보세요.\n강화할수록 옵션의 능력치가 증가합니다."},
        {"Upgrade_NoUpgradable_Body", "강화할 수 있는 무기가 없어요. 골드와 재료를 모은 뒤 다시 시도해 보세요."},
        {"Upgrade_Success_Title", "강화 완료"},
        {"Upgrade_Success_Body", "좋아요. 계속 강화하면 무기가 점점 강력해집니다."},
        {"D13_LevelUp_Title", "레벨업!"},
        {"D13_LevelUp_Body_PC", "축하합니다! 새 레벨에 도달했어요. ESC 키로 메뉴를 열고 '마법' 탭을 선택하세요."},
        {"D13_LevelUp_Body_Mob", "축하합니다! 새 레벨에 도달했어요. 우측 상단 메뉴를 열고 '마법' 탭을 선택하세요."},
        {"D13_LevelUp_Body", "축하합니다! 새 레벨에 도달했어요. 메뉴를 열고 '마법' 탭을 선택하세요."},
        {"D14_SkillPoint_Title", "스킬 포인트"},
        {"D14_SkillPoint_Body", "스킬이 요구하는 포인트를 가지고 있다면 스킬을 찍을 수 있습니다. 우측 하단에 보유한 스킬 포인트가 표시됩니다."},
        {"D7_Chest_Body_V2", "보물상자에서 다양한 보상을 얻을 수 있습니다.\n보물상자는 발견하면 항상 열어보세요!"},
        {"B5_Rarity_Body_V2", "몬스터가 아주 희귀한 장비를 떨어뜨렸습니다!\n다가가 아이템을 획득하고 인벤토리를 확인하세요!"},
        {"B1_ItemDrop_Title", "장비 획득"},
        {"B1_ItemDrop_Body_V2", "몬스터가 좋은 장비를 떨어뜨렸습니다!\n다가가 주우면 인벤토리에 보관됩니다."},
        {"D6_Artifact_Body_V2", "유물 재료가 모였습니다!\n좌측 메뉴의 '유물' 탭으로 이동해 새 유물을 제작해 보세요."},
        {"B6_SecondWeapon_Title", "보조 무기"},
        {"B6_SecondWeapon_Body", "두 번째 무기를 얻었습니다!\n메뉴에서 보조 무기 슬롯에 장착하면 새로운 스킬을 추가로 사용할 수 있습니다."},
        {"C9_HpPotion_Title", "체력 포션"},
        {"C9_HpPotion_Body", "체력이 절반 이하로 떨어졌습니다.\n반짝이는 체력 포션 버튼을 눌러 체력을 회복하세요."},
        {"C10_MpPotion_Title", "마나 포션"},
        {"C10_MpPotion_Body", "마나가 절반 이하로 떨어졌습니다.\n반짝이는 마나 포션 버튼을 눌러 마나를 회복하세요."},
        {"D1b_QuestAccept_Body_V2", "퀘스트에서 초급, 중급, 고급 미션을 수락하고 진행할 수 있습니다.\n퀘스트 내용이 마음에 들지 않으면 포기하고 변경할 수 있습니다.\n반복 진행하여 추가로 보상을 얻을 수 있습니다."},
        {"D17_QuestNudge_Title", "퀘스트 받기"},
        {"D17_QuestNudge_Body", "아직 진행 중인 퀘스트가 없습니다.\n퀘스트 NPC에게서 이지·노말·하드 등급의 퀘스트를 받을 수 있고, 등급이 높을수록 보상도 좋아집니다.\n반복 퀘스트라 완료하면 다시 받을 수 있으니 꾸준히 진행해 보세요."},
        {"D18_UpgradeNudge_Title", "장비 강화"},
        {"D18_UpgradeNudge_Body", "현재 장비를 강화할 만큼 자원이 모였습니다.\n대장장이 NPC를 찾아가 장비를 강화하면 옵션의 능력치가 증가합니다.\n진행에 필수적인 시스템이니 꼭 강화하고 다음 층으로 향하세요."},
        {"Common_Skip", "스킵"},
        {"Common_SkipAll", "전체 스킵"},
        {"Common_Got", "확인"},
        {"Common_Next", "다음"},
    };
    return dictionary;
}

// Writes out only on success, so on false the caller's string is unchanged.
bool TutorialUIHelpers::TableLookup(std::string_view key, std::string& out) {
    if (key.empty()) return false;
    std::string text;
    try {
        text = s_tableReader ? s_tableReader(kTable, key) : LocalizationManager::GetLocalizedString(kTable, key);
    } catch (const std::exception&) {
        return false;
    }
    // The string table reports a missing key as a sentence, not as an error; without this test
    // that sentence would be shown to the player and the fallbacks never reached.
    if (text.empty() || text.starts_with("No translation found")) return false;
    out = std::move(text);
    return true;
}

std::string TutorialUIHelpers::ResolveKey(std::string_view key) {
    if (key.empty()) return {};
    std::string text;
    if (TableLookup(key, text)) return text;
    const auto& dictionary = CodeFallback();
    if (auto it = dictionary.find(std::string(key)); it != dictionary.end()) return it->second;
    // A key known nowhere is shown as it is, so a nonempty key gives a nonempty text.
    return std::string(key);
}

std::string TutorialUIHelpers::ResolveBody(const TutorialStepDefinition* def) {
    if (!def) return {};
    std::string key = KeyboardChecker::HasActiveKeyboard() ? def->bodyKeyPC : def->bodyKeyMob;
    // The fallback depends on the key being empty, not on the lookup failing. With a keyboard and
    // a bodyKeyPC that neither table nor dictionary knows, the result is that key itself, and
    // bodyKey is not tried.
    if (key.empty()) key = def->bodyKey;
    return ResolveKey(key);
}

std::string TutorialUIHelpers::ResolveBodyByKey(std::string_view baseKey) {
    if (baseKey.empty()) return {};
    const std::string variant = std::string(baseKey) + (KeyboardChecker::HasActiveKeyboard() ? "_PC" : "_Mob");
    std::string text;
    // The variant is looked for in the table alone, because ResolveKey would answer an unknown
    // variant with its own name and the base key would never be tried. So when the table has
    // nothing for "D13_LevelUp_Body", the dictionary's general text is returned, not its "_PC"
    // entry.
    if (TableLookup(variant, text)) return text;
    return ResolveKey(baseKey);
}

// ---------------------------------------------------------------------------------------------
// Modal registry

bool TutorialUIHelpers::IsAnyModalOpen() {
    // Drops closed modals as well as destroyed ones, so one that closed without unregistering
    // cannot hold input blocked.
    std::erase_if(s_openLessonModals, [](const rt::Ref<TutorialLessonModal>& m) {
        const TutorialLessonModal* modal = m.get();
        return !modal || !modal->IsOpen();
    });
    if (!s_openLessonModals.empty()) return true;
    if (const TutorialIntroModal* intro = s_currentIntroModal.get(); intro && intro->IsOpen()) return true;
    // The last close time starts at -10, so at real time 0 the difference is 10 s and no lockout
    // applies at startup. After a close at 20.0 this stays true until just before 20.3.
    return rt::Time::realtimeAsDouble() - s_lastCloseRealtime < CLOSE_LOCKOUT_SEC;
}

// A second registration of the same modal changes nothing, so one UnregisterLessonModal is enough
// to remove it.
void TutorialUIHelpers::RegisterLessonModal(TutorialLessonModal* modal) {
    if (!modal) return;
    for (const rt::Ref<TutorialLessonModal>& m : s_openLessonModals)
        if (m.get() == modal) return;
    s_openLessonModals.emplace_back(modal);
}

// Also clears entries whose modal has been destroyed. The lockout is not started here.
void TutorialUIHelpers::UnregisterLessonModal(TutorialLessonModal* modal) {
    if (!modal) return;
    std::erase_if(s_openLessonModals,
                  [modal](const rt::Ref<TutorialLessonModal>& m) { return m.get() == modal || !m.get(); });
}

// Uses real time because the lockout has to run out even while the time scale is zero or slowed.
void TutorialUIHelpers::NotifyModalClosed() { s_lastCloseRealtime = rt::Time::realtimeAsDouble(); }

TutorialLessonModal* TutorialUIHelpers::CurrentLessonModal() {
    // Destroyed entries have to go first, since the loop below calls IsOpen through each reference
    // without a null test. Closed modals stay in the list here and are merely skipped.
    std::erase_if(s_openLessonModals, [](const rt::Ref<TutorialLessonModal>& m) { return !m.get(); });
    for (const rt::Ref<TutorialLessonModal>& m : s_openLessonModals)
        if (m->IsOpen()) return m.get();
    return nullptr;
}

// May return an intro modal that is already closed; IsAnyModalOpen tests IsOpen itself, and other
// callers must do the same if it matters to them.
TutorialIntroModal* TutorialUIHelpers::CurrentIntroModal() { return s_currentIntroModal.get(); }
// There is one slot, so a new modal replaces the previous one, and null empties it.
void TutorialUIHelpers::SetCurrentIntroModal(TutorialIntroModal* modal) { s_currentIntroModal = rt::Ref<TutorialIntroModal>(modal); }

// ---------------------------------------------------------------------------------------------
// Game menus

template <class T>
bool TutorialUIHelpers::IsCachedPanelOn(rt::Ref<T>& slot) {
    // The scene is searched only while the slot is empty or its panel destroyed. A panel that is
    // not found leaves the slot empty, so the search is repeated on the next call.
    if (!slot.get()) {
        // Exactly this type: the dark shop is a kind of stage shop but has its own slot.
        if (const rt::Scene* scene = rt::Scene::current())
            for (T* panel : scene->findObjectsOfType<T>())
                if (typeid(*panel) == typeid(T)) {
                    slot = rt::Ref<T>(panel);
                    break;
                }
    }
    // Read again after the search, since the slot may still be empty when there is no current
    // scene or no matching panel.
    const T* panel = slot.get();
    return panel && panel->panelOn;
}

bool TutorialUIHelpers::IsAnyGameMenuOpen() {
    // Evaluation stops at the first open panel, so the later slots are neither read nor filled on
    // that call. With everything closed, all ten are checked.
    return IsCachedPanelOn(s_cachedMainCenter) || IsCachedPanelOn(s_cachedPortal) || IsCachedPanelOn(s_cachedShop) ||
           IsCachedPanelOn(s_cachedDarkShop) || IsCachedPanelOn(s_cachedEventShop) ||
           IsCachedPanelOn(s_cachedStorage) || IsCachedPanelOn(s_cachedUpgrade) ||
           IsCachedPanelOn(s_cachedGoddess) || IsCachedPanelOn(s_cachedQuest) || IsCachedPanelOn(s_cachedSlime);
}

// ---------------------------------------------------------------------------------------------
// The guide overlay's lookup with its caller's fallback

std::string TutorialGuideHUD::LocFallback(std::string_view key, std::string_view fallback) {
    std::string text;
    // Text equal to its key counts as missing, so the caller's fallback is used instead of a bare
    // key. The built-in dictionary is not consulted here.
    if (TutorialUIHelpers::TableLookup(key, text) && text != key) return text;
    return std::string(fallback);
}

}  // namespace game
