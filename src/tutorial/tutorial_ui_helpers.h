// Process-wide utilities of the screens the tutorial builds in code, also used by the input
// readers, the damage intake and other code-built screens:
//  - the white sprite every panel, ring and glow is drawn from, and the control-scheme card;
//  - the tutorial text lookup in the string table "TutorialTable", with a "_PC" or "_Mob"
//    variant by the input in use, and a built-in dictionary of Korean texts for keys the table
//    lacks;
//  - the registry of open tutorial modals with its close lockout of 0.3 s of real time: while it
//    reports a modal the move reader sends no direction, the menu readers report nothing, the
//    play-screen router ignores the gameplay keys;
//  - the test whether any game menu is open.
//
// Every text built in code draws in the runtime's one UI font, which picks the face of the
// selected language, so there is no per-text font to search or bind.
//
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/render/sprite.h"
#include "platform/ui/alignment.h"

namespace rt {
class GameObject;
class Button;
class Canvas;
class Image;
class Scene;
class Text;
class RectTransform;
struct Padding;
}  // namespace rt

namespace game {

class TutorialLessonModal;
class TutorialIntroModal;
struct TutorialStepDefinition;
class MainCenterUI;
class PortalUI;
class ShopUI;
class DarkShopUI;
class EventShopUI;
class StorageUI;
class UpgradeItemUI;
class GoddessUI;
class QuestUI;
class SlimeDungeonPopupUI;

class TutorialUIHelpers {
public:
    // Seconds of real time during which input stays blocked after a modal closed.
    static constexpr float CLOSE_LOCKOUT_SEC = 0.3f;
    static constexpr const char* kTable = "TutorialTable";

    // --- Drawing ---

    // The small opaque white sprite with a one-pixel border (nine-sliced panels).
    static rt::Sprite WhiteSprite();
    // Anchors (0, 0)..(1, 1) and zero offsets: the rectangle fills its parent.
    static void FullStretch(rt::RectTransform& rect);
    // A text child: size, bold or not, colour; no pointer hits, wrapping.
    static rt::Text* MakeText(rt::GameObject& parent, std::string_view name, int fontSize, bool bold, rt::Color color);
    // MakeText with an alignment.
    static rt::Text* MakeAlignedText(rt::GameObject& parent, std::string_view name, int fontSize, bool bold,
                                     rt::Color color, rt::Alignment align);
    // A sliced white image of `color` on `go`; `hits`: it takes pointer hits.
    static rt::Image* SlicedImage(rt::GameObject& go, rt::Color color, bool hits = false);
    // A panel whose children stack top to bottom at full width, the panel's height fitted to them.
    static void FitColumn(rt::GameObject& panel, const rt::Padding& padding, float spacing);

    // The root of a code-built overlay: a scene object `name` with its canvas scaler (1080 x 1920
    // reference, width and height matched half and half), its canvas at `sortOrder` and its
    // rectangle stretched over the screen.
    struct OverlayRoot {
        rt::GameObject* root = nullptr;
        rt::Canvas* canvas = nullptr;
        rt::RectTransform* rect = nullptr;
    };
    static OverlayRoot MakeOverlayRoot(rt::Scene& scene, std::string_view name, int sortOrder);
    // A key cap: a translucent square of `size` at `offsetFromCenter` with its glyph, drawn at
    // size x 0.55 rounded half to even (54 gives 30), in a "Glyph" child.
    static int GlyphSize(float capSize);
    static void MakeKeyCap(rt::GameObject& parent, std::string_view name, std::string_view glyph, float size,
                           rt::Vec2 offsetFromCenter);
    // The control-scheme card: a 260 x 210 button with an empty caption (handed back) and four
    // key caps "KUp", "KLeft", "KDown", "KRight".
    static rt::Button* BuildSchemeCard(rt::GameObject& parent, std::string_view name, std::string_view up,
                                       std::string_view left, std::string_view down, std::string_view right,
                                       rt::Text** caption);

    // --- Texts ---

    // The table text; else the built-in dictionary's; else the key itself ("" for "").
    static std::string ResolveKey(std::string_view key);
    // The PC body key while a keyboard is active, else the mobile one, each falling back to the
    // plain body key; then ResolveKey. No definition gives "".
    static std::string ResolveBody(const TutorialStepDefinition* def);
    // The table text of baseKey + "_PC" (keyboard) or "_Mob"; else ResolveKey(baseKey).
    static std::string ResolveBodyByKey(std::string_view baseKey);
    // The table's text of a key, or nothing (empty, the missing-text answer or a failure).
    static bool TableLookup(std::string_view key, std::string& out);
    // The built-in Korean dictionary.
    static const std::unordered_map<std::string, std::string>& CodeFallback();

    // The string-table reader; tests put a stand-in here (null: the game's string tables).
    using TableReader = std::string (*)(std::string_view table, std::string_view key);
    static inline TableReader s_tableReader = nullptr;

    // --- Modal registry ---

    // True while a registered lesson modal or the intro modal is open, and for 0.3 s of real
    // time after the last modal closed (also while the game is paused). Closed or destroyed
    // lesson modals leave the registry on the way.
    static bool IsAnyModalOpen();
    // A lesson modal opening and closing; none is ignored.
    static void RegisterLessonModal(TutorialLessonModal* modal);
    static void UnregisterLessonModal(TutorialLessonModal* modal);
    // Records the close time, which starts the 0.3 s after a modal closed.
    static void NotifyModalClosed();
    // The first registered lesson modal that is open, or none.
    static TutorialLessonModal* CurrentLessonModal();
    static TutorialIntroModal* CurrentIntroModal();
    static void SetCurrentIntroModal(TutorialIntroModal* modal);

    // --- Game menus ---

    // True while the menu hub, the portal panel, a shop (stage, dark, event), the storage,
    // upgrade, goddess, quest or slime panel is open, read in that order.
    static bool IsAnyGameMenuOpen();
    // A panel's open flag through its cache slot: an empty or destroyed slot is filled with the
    // first active component of exactly that type; none found counts as closed.
    template <class T>
    static bool IsCachedPanelOn(rt::Ref<T>& slot);

    static inline std::vector<rt::Ref<TutorialLessonModal>> s_openLessonModals;
    static inline rt::Ref<TutorialIntroModal> s_currentIntroModal;
    static inline double s_lastCloseRealtime = -10.0;

    static inline rt::Ref<MainCenterUI> s_cachedMainCenter;
    static inline rt::Ref<PortalUI> s_cachedPortal;
    static inline rt::Ref<ShopUI> s_cachedShop;
    static inline rt::Ref<DarkShopUI> s_cachedDarkShop;
    static inline rt::Ref<EventShopUI> s_cachedEventShop;
    static inline rt::Ref<StorageUI> s_cachedStorage;
    static inline rt::Ref<UpgradeItemUI> s_cachedUpgrade;
    static inline rt::Ref<GoddessUI> s_cachedGoddess;
    static inline rt::Ref<QuestUI> s_cachedQuest;
    static inline rt::Ref<SlimeDungeonPopupUI> s_cachedSlime;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("TutorialUIHelpers", rt::StaticSpan::Scene, s_openLessonModals, s_currentIntroModal,
                               s_cachedMainCenter, s_cachedPortal, s_cachedShop, s_cachedDarkShop, s_cachedEventShop,
                               s_cachedStorage, s_cachedUpgrade, s_cachedGoddess, s_cachedQuest, s_cachedSlime) &&
        rt::StaticResets::keep("TutorialUIHelpers program", rt::StaticSpan::Program, s_lastCloseRealtime,
                               s_tableReader);
};

}  // namespace game
