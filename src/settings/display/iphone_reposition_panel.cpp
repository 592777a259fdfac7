/*
 * Moves HUD rectangles in from the sides of a very wide screen and places the experience bar by
 * its setting. The first component works in two passes: awake collects rectangles by path into
 * three lists, and start tests platform and screen before it offsets what the lists hold. The
 * second component uses none of these lists and can be called again whenever the setting changes.
 */
#include "settings/display/iphone_reposition_panel.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/display.h"
#include "platform/ui/rect_transform.h"
#include "settings/environment_set.h"

namespace game {

namespace {

// The HUD's rectangles that stand against the screen's left and right edges.
constexpr const char* kLeftPaths[] = {"NormalPanel/UserInfo", "NormalPanel/DurationPanel"};
constexpr const char* kRight25Paths[] = {"NormalPanel/TopBar", "NormalPanel/MapTitle", "NormalPanel/MapInfo"};
constexpr const char* kRight10Paths[] = {"NormalPanel/RightBottom"};

template <std::size_t N>
void Fill(std::vector<rt::Ref<rt::RectTransform>>& list, const rt::GameObject* canvas, const char* const (&paths)[N]) {
    // A list that already has entries is kept as it is: the paths are not merged into it.
    if (!list.empty() || !canvas) return;
    for (const char* path : paths)
        if (auto* rect = rt::findComponent<rt::RectTransform>(*canvas, path)) list.emplace_back(rect);
}

void Shift(const std::vector<rt::Ref<rt::RectTransform>>& list, float dx) {
    for (const rt::Ref<rt::RectTransform>& ref : list) {
        rt::RectTransform* rect = ref.get();
        if (!rect) continue;
        rt::Vec2 p = rect->anchoredPosition();
        // The offset adds to the present position, so a second pass over a list would move it
        // again: 75 twice gives 150.
        p.x += dx;
        rect->setAnchoredPosition(p);
    }
}

}  // namespace

bool IPhoneRePositionPanel::Applies(rt::Vec2i screen) {
    if (!rt::Application::isIPhone() && !rt::Application::isMacPlayer()) return false;
    if (screen.x < 1 || screen.y < 1) return false;
    // The size test above keeps a height of 0 out of this division. 2400 x 1080 gives 2.22 and
    // applies; 1920 x 1080 gives 1.78 and does not.
    return static_cast<float>(screen.x) / static_cast<float>(screen.y) > kWideRatio;
}

void IPhoneRePositionPanel::awake() {
    const rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
    Fill(leftRTs, canvas, kLeftPaths);
    Fill(rightRTs25, canvas, kRight25Paths);
    Fill(rightRTs10, canvas, kRight10Paths);
}

void IPhoneRePositionPanel::start() {
    if (!Applies(rt::Display::main().screenSize())) return;
    Shift(leftRTs, kLeftShift);
    Shift(rightRTs25, -25.0f);
    Shift(rightRTs10, -10.0f);
    shifted_ = true;
}

void IPhoneResetExpTxPosition::SetResetExpTxPosition() {
    rt::RectTransform* box = rt::findComponent<rt::RectTransform>(scene(), "Canvas/NormalPanel/ExpBox", true);
    if (!box) return;
    // Both branches write absolute values, so repeated calls do not add up.
    if (EnvironmentSet::expValueTopView()) {
        box->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        box->setAnchoredPosition({0.0f, -50.0f});
    } else {
        box->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        box->setAnchoredPosition({0.0f, 10.0f});
    }
}

}  // namespace game
