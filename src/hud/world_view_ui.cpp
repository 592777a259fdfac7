/*
 * Runs both name plates through one set of functions: the public calls pick a plate, and PartsOf
 * turns that choice into its objects, flag, colour and routine name. Showing places the plate,
 * sets its text and ends a running fade; fading is a coroutine that works on the same parts step
 * by step. BuildWorldViewUi has to run before awake, which finds the plates by name and keeps the
 * text colours that later opacity changes start from. The two static functions hold the geometry
 * that moves the portal plate clear of the HUD.
 */
#include "hud/world_view_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace game {

namespace {

constexpr const char* kCanvasWorld = "CanvasWorld";
constexpr const char* kDropItemPlate = "DropItemNameUI";
constexpr const char* kPortalPlate = "PortalNameUI";
constexpr float kPlateScale = 0.01f;  // canvas units -> world units
// The plates' text colour: dark on the white plate.
constexpr rt::Color kPlateTextColor = rt::Color::rgb8(0x2A, 0x22, 0x30);

// The label's own alpha is dropped, because SetOpacity puts a new alpha on this colour each time
// it paints.
rt::Color TextColorOf(const rt::Text* text) { return text ? text->color().withAlpha(1.0f) : kPlateTextColor; }

}  // namespace

void WorldVIewUI::awake() {
    // A canvas or plate that is not found leaves null references behind, and the functions below
    // then skip that plate.
    rt::GameObject* canvas = scene().findIncludingInactive(kCanvasWorld);
    parentTf = rt::Ref<rt::GameObject>(canvas);
    rt::GameObject* item = canvas ? canvas->find(kDropItemPlate) : nullptr;
    dropItemTextBoxObj = rt::Ref<rt::GameObject>(item);
    dropItemTextBoxRT = rt::Ref<rt::RectTransform>(rt::rectOf(item));
    dropItemTextBoxTx = rt::Ref<rt::Text>(rt::findComponent<rt::Text>(item, "Text"));
    dropItemTextColor = TextColorOf(dropItemTextBoxTx.get());
    rt::GameObject* portal = canvas ? canvas->find(kPortalPlate) : nullptr;
    portalTextBoxObj = rt::Ref<rt::GameObject>(portal);
    portalTextBoxRT = rt::Ref<rt::RectTransform>(rt::rectOf(portal));
    portalTextBoxTx = rt::Ref<rt::Text>(rt::findComponent<rt::Text>(portal, "Text"));
    portalTextColor = TextColorOf(portalTextBoxTx.get());
}

// `fading` in the result refers to the component's own flag, so writing it through the returned
// copy changes the component. The pointers are read anew on each call and can be null.
WorldVIewUI::Parts WorldVIewUI::PartsOf(Plate plate) {
    if (plate == Plate::DropItem)
        return {dropItemTextBoxObj.get(), dropItemTextBoxRT.get(), dropItemTextBoxTx.get(), itemDisableIng,
                dropItemTextColor, DropItemDisableRoutine};
    return {portalTextBoxObj.get(), portalTextBoxRT.get(), portalTextBoxTx.get(), portalDisableIng, portalTextColor,
            PortalDisableRoutine};
}

void WorldVIewUI::SetOpacity(Plate plate, float alpha) {
    Parts p = PartsOf(plate);
    if (!p.obj) return;
    if (rt::Image* image = p.obj->getComponent<rt::Image>()) image->setColor(rt::Color::white().withAlpha(alpha));
    if (p.text) p.text->setColor(p.textColor.withAlpha(alpha));
}

// A stopped routine does not reach its closing lines, so the flag and the opacity are put right
// here instead.
void WorldVIewUI::StopFade(Plate plate) {
    Parts p = PartsOf(plate);
    stopRoutine(p.routine);
    p.fading = false;
    SetOpacity(plate, 1.0f);
}

void WorldVIewUI::Show(Plate plate, float x, float y, const std::string& str) {
    Parts p = PartsOf(plate);
    if (!p.obj) return;
    // The world canvas stands at the origin with its pivot in the middle, so an anchored
    // position in its middle is a world position.
    rt::Vec2 origin{};
    if (const rt::GameObject* parent = p.obj->parent()) origin = parent->transform().position();
    rt::Vec2 at{x, y + 1.0f};
    if (plate == Plate::Portal && p.rect) {
        if (const rt::Camera2D* camera = rt::Camera2D::main(scene())) {
            const rt::Vec2 scale = p.rect->transform().lossyScale();
            // The absolute values keep a mirrored (negative) scale from producing a negative plate
            // size.
            const rt::Vec2 size = p.rect->size();
            at = PlaceClearOfHud(at, {size.x * std::abs(scale.x), size.y * std::abs(scale.y)}, camera->viewBounds());
        }
    }
    if (p.rect) p.rect->setAnchoredPosition(at - origin);
    if (p.text) p.text->setText(str);
    if (!p.obj->activeSelf()) p.obj->setActive(true);
    // Without this the running routine would go on dimming the plate just shown and hide it at its
    // last step.
    if (p.fading) StopFade(plate);
}

// For 276 units, a 16:9 view 10 high gives 276 * 10 / 1080 = 2.56 world units. A square 10 x 10
// view is limited by its width, so the factor 1080 / 1920 = 0.5625 brings this down to 1.44.
float WorldVIewUI::HudExtent(float units, const rt::Rect& view) {
    if (view.height <= 0.0f || view.width <= 0.0f) return 0.0f;
    // The canvas's unit is min(W / 1920, H / 1080) pixels and the view is H pixels high.
    return units * view.height / 1080.0f * std::min(view.width / view.height * 1080.0f / 1920.0f, 1.0f);
}

rt::Vec2 WorldVIewUI::PlaceClearOfHud(rt::Vec2 at, rt::Vec2 size, const rt::Rect& view) {
    if (!view.contains(at) || view.height <= 0.0f) return at;
    const float top = view.yMax() - HudExtent(kHudTop, view) - size.y / 2.0f;
    const float bottom = view.y + size.y / 2.0f;
    // The height is settled before the sides, because it decides which HUD corners the plate
    // stands beside. When the view is too low for the plate, `bottom` exceeds `top` and the asked
    // height stays; std::clamp must not be called with crossed bounds.
    rt::Vec2 placed = at;
    if (bottom <= top) placed.y = std::clamp(at.y, bottom, top);
    // The left edge: right of the touch stick where the plate reaches down beside it.
    float leftEdge = view.x + HudExtent(kHudLeft, view);
    // In a 16:9 view 10 high centred on 0, the stick reaches up to -5 + 4.22 = -0.78. A plate 0.8
    // high at y = -0.5 reaches down to -0.9, so its left edge must stay right of -8.89 + 4.31 =
    // -4.57.
    if (placed.y - size.y / 2.0f < view.y + HudExtent(kHudStickTop, view))
        leftEdge = std::max(leftEdge, view.x + HudExtent(kHudStickRight, view));
    const float left = leftEdge + size.x / 2.0f;
    // The right edge: left of the room map where the plate reaches up beside it, left of the
    // buttons where it reaches down beside them.
    float rightEdge = view.xMax();
    if (placed.y + size.y / 2.0f > view.yMax() - HudExtent(kHudMapBottom, view))
        rightEdge = std::min(rightEdge, view.xMax() - HudExtent(kHudRight, view));
    if (placed.y - size.y / 2.0f < view.y + HudExtent(kHudButtonsTop, view))
        rightEdge = std::min(rightEdge, view.xMax() - HudExtent(kHudButtonsWidth, view));
    const float right = rightEdge - size.x / 2.0f;
    // Too narrow a free part keeps the plate in its middle.
    placed.x = left <= right ? std::clamp(at.x, left, right) : (left + right) / 2.0f;
    return placed;
}

void WorldVIewUI::Fade(Plate plate) {
    Parts p = PartsOf(plate);
    if (!p.obj || !p.obj->activeSelf()) return;
    // Stopping first keeps a repeated request from running two fades on one plate.
    StopFade(plate);
    startRoutine(p.routine, DisableRoutine(this, plate));
}

void WorldVIewUI::SetDropItemTextUI(float pos_x, float pos_y, const std::string& str) {
    Show(Plate::DropItem, pos_x, pos_y, str);
}
void WorldVIewUI::DisableDropItemTextUI() { Fade(Plate::DropItem); }
void WorldVIewUI::SetPortalTextUI(float pos_x, float pos_y, const std::string& str) {
    Show(Plate::Portal, pos_x, pos_y, str);
}
void WorldVIewUI::DisablePortalTextUI() { Fade(Plate::Portal); }

void WorldVIewUI::ForceDisableAllText() {
    for (Plate plate : {Plate::DropItem, Plate::Portal}) {
        Parts p = PartsOf(plate);
        if (!p.obj || !p.obj->activeSelf()) continue;
        StopFade(plate);
        p.obj->setActive(false);
    }
}

rt::Routine WorldVIewUI::DisableRoutine(WorldVIewUI* self, Plate plate) {
    self->PartsOf(plate).fading = true;
    // Counted in whole steps, so that the time left reaches 0 after exactly kFadeSteps of them.
    for (int step = 1; step <= kFadeSteps; ++step) {
        co_await rt::WaitForSeconds(kFadeStepSeconds);
        // Step 1 leaves 0.02 * 24 = 0.48 s and so opacity 0.96; step 25 leaves exactly 0.
        const float left = kFadeStepSeconds * static_cast<float>(kFadeSteps - step);
        self->SetOpacity(plate, 2.0f * left);
    }
    // Fetched after the last wait, so no object pointer is held while the routine is suspended.
    Parts p = self->PartsOf(plate);
    if (p.obj) p.obj->setActive(false);
    p.fading = false;
    self->SetOpacity(plate, 1.0f);
}

void BuildWorldViewUi(rt::GameObject& canvasWorld) {
    for (const char* name : {kDropItemPlate, kPortalPlate}) {
        rt::GameObject* plate = rt::ui::ensureChild(canvasWorld, name);
        rt::ui::place(plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600.0f, 80.0f});
        if (rt::RectTransform* r = rt::rectOf(*plate)) r->setLocalScale({kPlateScale, kPlateScale});
        rt::Image* image = plate->getOrAddComponent<rt::Image>();
        image->setColor(rt::Color::white());
        image->setRaycastTarget(false);

        rt::GameObject* textObj = rt::ui::ensureChild(*plate, "Text");
        // The anchors span the plate, so the size is relative to it: 600 - 24 by 80 - 8 gives a
        // text box of 576 x 72.
        rt::ui::place(textObj, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-24.0f, -8.0f});
        rt::Text* text = textObj->getOrAddComponent<rt::Text>();
        text->setFontSize(44.0f);
        text->setAutoSize(true);
        text->setAutoSizeRange(24.0f, 44.0f);
        text->setBold(true);
        text->setRichText(true);
        text->setAlignment(rt::Alignment::MiddleCenter);
        text->setWrap(false);
        text->setColor(kPlateTextColor);
        text->setRaycastTarget(false);
        // Show is the one place here that activates a plate again.
        plate->setActive(false);
    }
}

}  // namespace game
