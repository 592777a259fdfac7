/*
 * Draws tutorial guidance on two surfaces: the hint card, pulse rings, title card and off-screen
 * arrows are children of the overlay's own root, while callouts, ground rings and the compass sit
 * under CanvasWorld in world units. Build makes the root with a hidden hint card, and the other
 * elements are created on demand. Fades, pulses and the inventory slot search run as routines,
 * whereas lateUpdate moves the markers and the compass to follow their targets. Targets and
 * glowing images belong to other parts of the game and can vanish, so they are held through Ref
 * handles and tested before use. Close clears what was placed or changed outside the root before
 * destroying the root.
 */
#include "tutorial/tutorial_guide_hud.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "effects/shader_time.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_death.h"
#include "screens/inventory_ui.h"
#include "tutorial/tutorial_file_helpers.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// Scene paths of the PC and mobile button groups. ApplySkillGlow appends a button name directly,
// so the trailing slash is part of the value.
constexpr const char* kPcButtons = "Canvas/NormalPanel/RightBottom/Pc/Buttons/";
constexpr const char* kMobButtons = "Canvas/NormalPanel/RightBottom/Mob/Buttons/";
constexpr const char* kGlowPath = "Materials/ItemFilterGlow_Mat";
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

using tutorial_files::Clamp01;

// Adds a centred, single-line text that fills its parent. Auto-sizing is off, so the size given
// here is the size drawn, in the units of whichever canvas the parent belongs to: 80 for the
// overlay arrow, but 0.7 for the compass in the world.
rt::Text* GlyphText(rt::GameObject& parent, const char* name, std::string_view glyph, float size, bool bold,
                    rt::Color color) {
    rt::GameObject* go = rt::ui::createObject(parent, name);
    auto* text = go->addComponent<rt::Text>();
    text->setText(glyph);
    text->setFontSize(size);
    text->setAutoSize(false);
    text->setBold(bold);
    text->setColor(color);
    text->setRaycastTarget(false);
    text->setWrap(false);
    text->setAlignment(rt::Alignment::MiddleCenter);
    TutorialUIHelpers::FullStretch(text->rectTransform());
    return text;
}

// The first MonsterInfo on the object or above it.
MonsterInfo* MonsterAbove(rt::GameObject* go) {
    for (rt::GameObject* at = go; at; at = at->parent())
        if (MonsterInfo* m = at->getComponent<MonsterInfo>()) return m;
    return nullptr;
}

// The bounds of the first sprite renderer with a sprite on the object or under it.
std::optional<rt::Rect> SpriteBounds(const rt::GameObject* target) {
    for (const rt::SpriteRenderer* r : target->getComponentsInChildren<rt::SpriteRenderer>(true))
        if (r->sprite().valid()) return r->bounds();
    // No usable sprite is an ordinary result: the callers then fall back to the monster's height
    // or a fixed offset.
    return std::nullopt;
}

// Gone, switched off, or a monster that died.
bool Gone(const rt::GameObject* go, const MonsterInfo* mon) { return !go || !go->activeInHierarchy() || (mon && !mon->isAlive); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building and closing

TutorialGuideHUD* TutorialGuideHUD::Build() {
    // Without a current scene there is nowhere to put the overlay, so the caller gets null and has
    // to check for it.
    rt::Scene* scene = rt::Scene::current();
    if (!scene) return nullptr;
    const TutorialUIHelpers::OverlayRoot overlay = TutorialUIHelpers::MakeOverlayRoot(*scene, "TutorialGuideHUD", kSortOrder);
    rt::GameObject* root = overlay.root;
    rt::RectTransform* rootRect = overlay.rect;

    auto* hud = root->addComponent<TutorialGuideHUD>();
    hud->rootRT = rt::Ref<rt::RectTransform>(rootRect);
    hud->rootGroup = rt::Ref<rt::CanvasGroup>(root->addComponent<rt::CanvasGroup>());
    hud->BuildCard();
    // A missing CanvasWorld does not stop the build. EnsureCanvasWorld searches again when the
    // first marker or compass is asked for.
    if (rt::GameObject* world = scene->find("CanvasWorld")) hud->canvasWorldTf = rt::Ref<rt::GameObject>(world);
    return hud;
}

// ClearPulses comes first because it stops the slot search, which could otherwise add glows after
// ClearSkillGlow has restored the materials. The glow and marker steps are needed even though the
// root is destroyed next: the glowing images belong to other screens, and callouts and ground
// rings hang under CanvasWorld, so neither goes away with the root.
void TutorialGuideHUD::Close() {
    ClearPulses();
    ClearSkillGlow();
    ClearWorldMarkers();
    ClearCompass();
    ClearHint();
    scene().destroy(&gameObject());
}

// ---------------------------------------------------------------------------------------------
// Hint card

void TutorialGuideHUD::BuildCard() {
    // The card is anchored and pivoted at the top centre, 200 units below the edge. Its width is
    // fixed at 960 and its height starts at 0; the size fitter takes the height from the laid-out
    // text, so longer hints grow downwards.
    rt::GameObject* card = rt::ui::createObject(gameObject(), "HintCard");
    cardRT = rt::Ref<rt::RectTransform>(
        rt::ui::place(card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -200.0f}, {960.0f, 0.0f}));
    TutorialUIHelpers::SlicedImage(*card, {0.06f, 0.08f, 0.12f, 0.88f});
    auto* row = card->addComponent<rt::HorizontalLayoutGroup>();
    row->setPadding({22.0f, 22.0f, 14.0f, 14.0f});
    row->setChildAlignment(rt::Alignment::MiddleCenter);
    row->setChildControlWidth(true);
    row->setChildControlHeight(true);
    row->setChildForceExpandWidth(true);
    row->setChildForceExpandHeight(false);
    auto* fitter = card->addComponent<rt::ContentSizeFitter>();
    fitter->setVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
    rt::Text* text = TutorialUIHelpers::MakeText(*card, "Text", 32, true, {1.0f, 0.95f, 0.75f, 1.0f});
    text->setAlignment(rt::Alignment::MiddleCenter);
    cardTx = rt::Ref<rt::Text>(text);
    // Hidden until ShowHint gets a text. HintShown reads this active flag, so the flag is the only
    // record of whether a hint is up.
    card->setActive(false);
}

bool TutorialGuideHUD::HintShown() const {
    const rt::RectTransform* card = cardRT.get();
    return card && card->gameObject().activeSelf();
}

void TutorialGuideHUD::ShowHint(std::string_view text) {
    rt::Text* tx = cardTx.get();
    rt::RectTransform* card = cardRT.get();
    if (!tx || !card) return;
    // Read before the card is switched on below, because only the change from hidden to shown
    // starts a fade. Replacing the text of a visible card must not make it blink.
    const bool wasShown = card->gameObject().activeSelf();
    tx->setText(text);
    const bool show = !text.empty();
    card->gameObject().setActive(show);
    if (show && !wasShown) {
        // A hint cleared and shown again within the fade time may still have its old fade running.
        // Two routines would then write the same alphas each frame.
        if (hintFadeCo) stopRoutine(hintFadeCo);
        hintFadeCo = startRoutine(FadeInHint(this));
    }
}

void TutorialGuideHUD::ClearHint() {
    if (rt::RectTransform* card = cardRT.get()) card->gameObject().setActive(false);
}

rt::Routine TutorialGuideHUD::FadeInHint(TutorialGuideHUD* self) {
    rt::RectTransform* card = self->cardRT.get();
    rt::Image* image = card ? card->gameObject().getComponent<rt::Image>() : nullptr;
    rt::Text* text = self->cardTx.get();
    if (!image || !text) {
        self->hintFadeCo = {};
        co_return;
    }
    const rt::Color imageColor = image->color();
    const rt::Color textColor = text->color();
    image->setAlpha(0.0f);
    text->setAlpha(0.0f);
    float t = 0.0f;
    while (t < kHintFadeSec) {
        t += rt::Time::unscaledDeltaTime();
        const float k = Clamp01(t / kHintFadeSec);
        // Quadratic ease-out: fast at first, then settling. Halfway through, at 0.1 s, k is 0.5
        // and e is 0.75, so a background of alpha 0.88 is drawn at 0.66.
        const float e = 1.0f - (1.0f - k) * (1.0f - k);
        image->setAlpha(e * imageColor.a);
        text->setAlpha(e);
        co_await rt::NextFrame{};
    }
    image->setColor(imageColor);
    text->setColor(textColor);
    // An empty handle tells ShowHint that there is no fade left to stop.
    self->hintFadeCo = {};
}

// ---------------------------------------------------------------------------------------------
// Pulses

void TutorialGuideHUD::PulsePath(std::string_view canvasPath) {
    rt::GameObject* go = scene().find(canvasPath);
    rt::RectTransform* target = go && go->activeInHierarchy() ? rt::rectOf(*go) : nullptr;
    if (!target) return;
    const std::string name = go->name();
    struct Layer {
        const char* prefix;
        rt::Color color;
        float padding;
        RingMotion motion;
    };
    // The values of each motion are scale min and max, alpha min and max, then speed. The outer
    // ring is wide, faint and slow, the inner one tight, bright and quicker, so the two drift out
    // of step. The padding is the total added to each dimension: a 200 x 100 element gets a 360 x
    // 260 outer ring and a 270 x 170 inner one.
    const Layer layers[2] = {
        {"Pulse_Outer_", {1.0f, 0.75f, 0.2f, 0.45f}, 160.0f, {1.0f, 1.55f, 0.25f, 0.6f, 3.5f}},
        {"Pulse_Inner_", {1.0f, 0.95f, 0.45f, 0.95f}, 70.0f, {1.0f, 1.25f, 0.65f, 1.0f, 4.5f}},
    };
    for (const Layer& layer : layers) {
        rt::Image* ring = MakePulseLayer(layer.prefix + name, layer.color);
        PlaceOver(ring->rectTransform(), *target, layer.padding);
        startRoutine(PulseLoop(rt::Ref<rt::RectTransform>(&ring->rectTransform()), rt::Ref<rt::Image>(ring), layer.motion));
    }
}

// Creates a ring of zero size and records it in activePulses, which is how ClearPulses finds it
// later. PlaceOver must still give it a position and size.
rt::Image* TutorialGuideHUD::MakePulseLayer(std::string name, rt::Color color) {
    rt::GameObject* go = rt::ui::createObject(gameObject(), std::move(name));
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    rt::Image* image = TutorialUIHelpers::SlicedImage(*go, color);
    // A frame, not a filled box: the ring sits above the element it points at and must leave it
    // in sight. The white sprite's one-pixel border is drawn 12 units wide.
    image->setFillCenter(false);
    image->setPixelsPerUnitMultiplier(1.0f / 12.0f);
    // The glow material is optional; without it the ring keeps the image's own material and still
    // pulses.
    if (std::shared_ptr<rt::Material> m = GetGlowMaterial()) image->setMaterial(std::move(m));
    activePulses.emplace_back(rt::rectOf(*go));
    return image;
}

void TutorialGuideHUD::PlaceOver(rt::RectTransform& ring, const rt::RectTransform& target, float padding) {
    rt::RectTransform* root = rootRT.get();
    if (!root) return;
    // The corners as the target is drawn on screen, whatever canvas or scale it lives in.
    const std::array<rt::Vec2, 4> corners = target.screenCorners();
    rt::Vec2 a{}, b{};
    // Two opposite corners are enough to span the box. If either cannot be mapped into the root's
    // space, the ring keeps the zero size it was created with.
    if (!root->screenPointToLocal(corners[0], a) || !root->screenPointToLocal(corners[2], b)) return;
    ring.setAnchoredPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
    // The absolute values keep the size positive whichever way round the two mapped corners lie.
    ring.setSizeDelta({std::abs(b.x - a.x) + padding, std::abs(b.y - a.y) + padding});
}

// Runs until the ring or its image is destroyed, so it needs no stop flag. The handles are passed
// by value because the routine outlives the PulsePath call that started it.
rt::Routine TutorialGuideHUD::PulseLoop(rt::Ref<rt::RectTransform> ring, rt::Ref<rt::Image> image, RingMotion m) {
    const float scaleRange = (m.scaleMax - m.scaleMin) / 2.0f;
    const float scaleMid = (m.scaleMax + m.scaleMin) / 2.0f;
    const float alphaRange = m.alphaMax - m.alphaMin;
    float t = 0.0f;
    while (ring.get() && image.get()) {
        t += rt::Time::unscaledDeltaTime() * m.speed;
        // One sine drives both values. For the outer ring the scale swings 0.275 either side of
        // 1.275, that is from 1.0 to 1.55. The alpha uses the absolute sine, so it peaks at both
        // the largest and the smallest scale and pulses twice per scale cycle.
        const float s = std::sin(t);
        const float scale = scaleMid + s * scaleRange;
        ring->setLocalScale({scale, scale});
        image->setAlpha(m.alphaMin + alphaRange * std::abs(s));
        co_await rt::NextFrame{};
    }
}

void TutorialGuideHUD::ClearPulses() {
    // This also ends the hint fade and the slot search, not just the ring loops, so the fade
    // handle is emptied with it. An ApplyInventorySlotGlow request still searching is dropped and
    // has to be made again after this call.
    stopAllRoutines();
    hintFadeCo = {};
    for (const rt::Ref<rt::RectTransform>& ring : activePulses) DestroyIfAlive(ring.get());
    activePulses.clear();
}

void TutorialGuideHUD::DestroyIfAlive(rt::RectTransform* rect) {
    if (rect) rect->scene().destroy(&rect->gameObject());
}

// ---------------------------------------------------------------------------------------------
// Glow

std::shared_ptr<rt::Material> TutorialGuideHUD::LoadMaterial(std::string_view path) {
    // Both glow lookups load through here, so setting s_materialLoader replaces the source for
    // each of them.
    return s_materialLoader ? s_materialLoader(path) : rt::Material::load(path);
}

std::shared_ptr<rt::Material> TutorialGuideHUD::GetGlowMaterial() {
    // The flag, not the pointer, decides whether to search, so a failed lookup is remembered too
    // and later pulses do not repeat four loads. The first path that loads wins.
    if (s_glowLookupTried) return s_glowMaterial;
    s_glowLookupTried = true;
    for (const char* path : {"Materials/ItemAura_Mat", "Materials/AuraSprite_Mat", "Materials/ItemFilterGlow_Mat",
                             "Materials/ItemShine_Mat"})
        if ((s_glowMaterial = LoadMaterial(path))) break;
    return s_glowMaterial;
}

std::shared_ptr<rt::Material> TutorialGuideHUD::GetTutorialGlowMaterial() {
    // Unlike GetGlowMaterial, a failure is not remembered here: each further request tries the
    // load again and logs the warning again.
    if (s_tutorialGlowMat) return s_tutorialGlowMat;
    s_tutorialGlowMat = LoadMaterial(kGlowPath);
    if (!s_tutorialGlowMat)
        rt::Log::warning("[Tut] ItemFilterGlow_Mat not found under Resources/Materials — skill icon glow will be skipped.");
    return s_tutorialGlowMat;
}

// Drops only the icon glow, so the next GetTutorialGlowMaterial loads it afresh. The pulse ring
// material and its lookup flag keep their state.
void TutorialGuideHUD::ResetStaticGlowState() { s_tutorialGlowMat = nullptr; }

void TutorialGuideHUD::GlowImage(rt::Image& image, const std::shared_ptr<rt::Material>& glow) {
    // The former material has to be recorded before the swap, since ClearSkillGlow has no other
    // source for it.
    glowSwaps.push_back({rt::Ref<rt::Image>(&image), image.material()});
    image.setMaterial(glow);
}

void TutorialGuideHUD::ApplySkillGlow(std::string_view buttonName) {
    const std::shared_ptr<rt::Material> glow = GetTutorialGlowMaterial();
    if (!glow) return;
    const std::string name(buttonName);
    // Tries the button in both the PC and the mobile layout, and in each the button itself as well
    // as its nested Mask/Img child. Paths that are missing or inactive are skipped, so a layout
    // that is switched off is left alone.
    for (const std::string& path : {kPcButtons + name, kMobButtons + name, kPcButtons + name + "/Mask/Img",
                                    kMobButtons + name + "/Mask/Img"}) {
        rt::GameObject* go = scene().find(path);
        if (!go || !go->activeInHierarchy()) continue;
        if (rt::Image* image = go->getComponent<rt::Image>()) GlowImage(*image, glow);
    }
    EnsureShaderTimeUpdater();
}

void TutorialGuideHUD::ApplyInventorySlotGlow(int item) { startRoutine(ApplyInventorySlotGlowRoutine(this, item)); }

rt::Routine TutorialGuideHUD::ApplyInventorySlotGlowRoutine(TutorialGuideHUD* self, int item) {
    const std::shared_ptr<rt::Material> glow = GetTutorialGlowMaterial();
    if (!glow) {
        rt::Log::warning("[Tut] slot glow: material load failed");
        co_return;
    }
    const std::string itemName = ItemInfo::GetItemEnumName(item);
    // Kept as handles because the search waits across frames, during which either object may be
    // destroyed. An emptied handle is simply looked up again on the next attempt.
    rt::Ref<InventoryUI> ui;
    rt::Ref<InventoryManager> inventory;
    rt::GameObject* slot = nullptr;
    for (int attempt = 0; attempt < kSlotSearchFrames && !slot; ++attempt) {
        if (!ui.get()) ui = rt::Ref<InventoryUI>(self->scene().findObjectOfType<InventoryUI>());
        if (!inventory.get()) inventory = rt::Ref<InventoryManager>(self->scene().findObjectOfType<InventoryManager>());
        if (ui.get() && inventory.get()) {
            // The inventory's index of the item is used directly as an index into the UI's icon
            // list, so the two must share one order. The range check covers an item that is not
            // held and an icon list that is not filled yet; both count as a miss and are tried
            // again on the next frame.
            const int i = inventory->GetItemFirstIndex(item);
            const auto& slots = ui->GetInvenIconObjs();
            if (i >= 0 && i < static_cast<int>(slots.size())) slot = slots[static_cast<std::size_t>(i)].get();
        }
        // Waits only after a miss. Once the slot is found no frame passes before its images are
        // swapped, which is why a plain pointer to it is enough.
        if (!slot) co_await rt::NextFrame{};
    }
    if (!slot) {
        rt::Log::warning("[Tut] slot glow: couldn't find " + itemName + " after " + std::to_string(kSlotSearchFrames) +
                         " frames");
        co_return;
    }
    const std::vector<rt::Image*> images = slot->getComponentsInChildren<rt::Image>(true);
    for (rt::Image* image : images) self->GlowImage(*image, glow);
    rt::Log::info("[Tut] slot glow applied to " + std::to_string(images.size()) + " Images on " + itemName + " slot");
    self->EnsureShaderTimeUpdater();
}

void TutorialGuideHUD::EnsureShaderTimeUpdater() {
    // One feeder is enough, whether it is the overlay's own or an active one elsewhere in the
    // scene. A disabled feeder does not count, because it would leave the glow's time standing
    // still.
    if (temporaryShaderTimeUpdater.get()) return;
    for (const ShaderTimeUpdater* feeder : scene().findObjectsOfType<ShaderTimeUpdater>())
        if (feeder->isActiveAndEnabled()) return;
    temporaryShaderTimeUpdater = rt::Ref<ShaderTimeUpdater>(gameObject().addComponent<ShaderTimeUpdater>());
}

void TutorialGuideHUD::ClearSkillGlow() {
    // Images destroyed since the swap are skipped; their entries are dropped with the rest.
    for (GlowSwap& swap : glowSwaps)
        if (rt::Image* image = swap.img.get()) image->setMaterial(swap.prev);
    glowSwaps.clear();
    // Destroys only the component that was added to the overlay. Feeders that belong to the scene
    // were never stored here and keep running.
    if (ShaderTimeUpdater* feeder = temporaryShaderTimeUpdater.get()) scene().destroy(feeder);
    temporaryShaderTimeUpdater = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Title card

rt::Routine TutorialGuideHUD::ShowTitleCardCoroutine(std::string title, std::string subtitle, float hold) {
    // The strings are taken by value because a coroutine can outlive the caller's arguments. The
    // whole card is built before the first wait; after that each step goes through a Ref, so a
    // card destroyed midway makes the remaining steps do nothing.
    rt::GameObject* card = rt::ui::createObject(gameObject(), "TutorialTitleCard");
    TutorialUIHelpers::FullStretch(*rt::rectOf(*card));
    auto* group = card->addComponent<rt::CanvasGroup>();
    group->setAlpha(0.0f);
    rt::GameObject* dim = rt::ui::createObject(*card, "Backdrop");
    TutorialUIHelpers::FullStretch(*rt::rectOf(*dim));
    TutorialUIHelpers::SlicedImage(*dim, {0.0f, 0.0f, 0.0f, 0.45f});

    auto text = [card](const char* name, const std::string& s, float size, rt::Color c, rt::Vec2 offset, rt::Vec2 box) {
        rt::GameObject* go = rt::ui::createObject(*card, name);
        rt::ui::place(go, {0.5f, 0.55f}, {0.5f, 0.55f}, {0.5f, 0.5f}, offset, box);
        auto* tx = go->addComponent<rt::Text>();
        tx->setText(s);
        tx->setFontSize(size);
        tx->setBold(true);
        tx->setColor(c);
        tx->setRaycastTarget(false);
        tx->setWrap(false);
        tx->setShrinkLongWords(true);
        tx->setAlignment(rt::Alignment::MiddleCenter);
        return tx;
    };
    // The subtitle, line and title start at alpha 0 on their own account. The group's alpha alone
    // would bring them all in together, while they are meant to appear one after another.
    rt::Ref<rt::Text> sub(text("Subtitle", subtitle, 28.0f, {1.0f, 0.85f, 0.35f, 0.0f}, {0.0f, 50.0f}, {800.0f, 40.0f}));
    rt::GameObject* lineGo = rt::ui::createObject(*card, "Line");
    rt::Ref<rt::RectTransform> line(rt::ui::place(lineGo, {0.5f, 0.55f}, {0.5f, 0.55f}, {0.5f, 0.5f}, {0.0f, 12.0f}, {0.0f, 2.0f}));
    rt::Ref<rt::Image> lineImg(TutorialUIHelpers::SlicedImage(*lineGo, {1.0f, 0.85f, 0.35f, 0.0f}));
    rt::Ref<rt::Text> big(text("Title", title, 90.0f, {1.0f, 0.98f, 0.9f, 0.0f}, {0.0f, -50.0f}, {1000.0f, 140.0f}));
    rt::Ref<rt::CanvasGroup> cg(group);
    rt::Ref<rt::GameObject> cardRef(card);

    // Each phase steps once a frame from the next frame on, so it lasts at least its length.
    float t = 0.0f;
    while (t < 0.6f) {
        co_await rt::NextFrame{};
        t += rt::Time::unscaledDeltaTime();
        // The backdrop is fully in after 0.3 s, while the subtitle takes the whole 0.6 s with an
        // ease-out: at 0.3 s it stands at 0.75.
        if (cg) cg->setAlpha(Clamp01(t / 0.3f));
        const float k = Clamp01(t / 0.6f);
        if (sub) sub->setAlpha(1.0f - (1.0f - k) * (1.0f - k));
    }
    t = 0.0f;
    while (t < 0.5f) {
        co_await rt::NextFrame{};
        t += rt::Time::unscaledDeltaTime();
        // Twice the time, as this phase lasts 0.5 s. The cubic ease-out runs ahead of the clock:
        // at 0.25 s k is 0.5 and e is 0.875, so the line is already 315 of its 360 units wide.
        const float k = Clamp01(2.0f * t);
        const float e = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
        if (line) line->setSizeDelta({360.0f * e, 2.0f});
        if (lineImg) lineImg->setAlpha(0.9f * e);
        if (big) big->setAlpha(e);
    }
    co_await rt::WaitForSecondsRealtime(hold);
    t = 0.0f;
    while (t < 0.6f) {
        co_await rt::NextFrame{};
        t += rt::Time::unscaledDeltaTime();
        // Fading the group takes the backdrop and all the texts out together, whatever alpha each
        // one has of its own.
        if (cg) cg->setAlpha(1.0f - Clamp01(t / 0.6f));
    }
    if (rt::GameObject* go = cardRef.get()) go->scene().destroy(go);
}

// ---------------------------------------------------------------------------------------------
// World markers

rt::GameObject* TutorialGuideHUD::EnsureCanvasWorld() {
    // The canvas is searched for again whenever the handle is empty, so one that appears after
    // Build is still picked up. Callers must stop on null, because the world element builders
    // dereference the handle without a check.
    if (rt::GameObject* world = canvasWorldTf.get()) return world;
    rt::GameObject* world = scene().find("CanvasWorld");
    if (!world) {
        rt::Log::warning("[Tut] CanvasWorld not found — world marker skipped.");
        return nullptr;
    }
    canvasWorldTf = rt::Ref<rt::GameObject>(world);
    return world;
}

rt::Vec2 TutorialGuideHUD::WorldToCanvas(rt::Vec2 world) const {
    // The world canvas stands with its pivot in the middle at unit scale: an anchored position in
    // its middle is a world position less the canvas's own.
    const rt::GameObject* canvas = canvasWorldTf.get();
    return canvas ? world - canvas->transform().position() : world;
}

float TutorialGuideHUD::ResolveHeadYOffset(const rt::GameObject* target) {
    if (!target) return 1.7f;
    if (const std::optional<rt::Rect> b = SpriteBounds(target)) {
        // Measured from the target's origin to the top of its sprite, plus a gap of 0.25. With the
        // origin at y 2.0 and the sprite top at 4.2 the result is 2.45. A sprite that hardly rises
        // above the origin gives no usable height, so the monster's height is tried next.
        const float top = b->yMax() - target->transform().position().y;
        if (top > 0.05f) return top + 0.25f;
    }
    if (const MonsterInfo* mon = MonsterAbove(const_cast<rt::GameObject*>(target)); mon && mon->monTall > 0.01f)
        return mon->monTall + 0.3f;
    return 1.7f;
}

float TutorialGuideHUD::ResolveCenterYOffset(const rt::GameObject* target) {
    if (!target) return 0.5f;
    if (const std::optional<rt::Rect> b = SpriteBounds(target)) {
        // The middle of the sprite above the origin: a sprite from y 2.0 to 4.2 on a target at y
        // 2.0 gives 1.1.
        const float c = b->y + b->height * 0.5f - target->transform().position().y;
        if (c > 0.05f) return c;
    }
    if (const MonsterInfo* mon = MonsterAbove(const_cast<rt::GameObject*>(target)); mon && mon->monTall > 0.01f)
        return mon->monTall * 0.5f;
    return 0.5f;
}

// Needs a live CanvasWorld, so EnsureCanvasWorld must have succeeded first. The pivot is at the
// bottom centre, which puts the callout above the point it is given instead of across it.
rt::RectTransform* TutorialGuideHUD::BuildWorldCallout(std::string_view label, rt::Color color, float fontSize) {
    rt::GameObject* go = rt::ui::createObject(*canvasWorldTf.get(), "TutorialWorldCallout");
    rt::RectTransform* rect = rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {1.5f, 1.5f});
    rt::Text* text = GlyphText(*go, "Text", label, fontSize, true, color.withAlpha(1.0f));
    text->setOutlineWidth(0.22f);
    text->setOutlineColor(rt::Color::rgb8(10, 8, 0).withAlpha(230.0f / 255.0f));
    return rect;
}

std::pair<rt::RectTransform*, rt::Text*> TutorialGuideHUD::BuildGroundRing(rt::Color color) {
    rt::GameObject* go = rt::ui::createObject(*canvasWorldTf.get(), "TutorialGroundRing");
    rt::RectTransform* rect = rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {3.0f, 3.0f});
    // Starts transparent because the ring is not placed yet; lateUpdate sets its position and
    // alpha together.
    rt::Text* ring = GlyphText(*go, "Ring", "◯", 2.4f, true, color.withAlpha(0.0f));
    return {rect, ring};
}

std::pair<rt::RectTransform*, rt::Text*> TutorialGuideHUD::BuildOffscreenArrow(rt::Color color) {
    // The arrow belongs to the overlay and not to CanvasWorld, since it sits at the screen edge in
    // overlay units. It stays inactive until UpdateOffscreenArrow finds its point out of view.
    rt::GameObject* go = rt::ui::createObject(gameObject(), "OffscreenArrow");
    rt::RectTransform* rect = rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110.0f, 110.0f});
    TutorialUIHelpers::SlicedImage(*go, color.withAlpha(0.0f));
    GlyphText(*go, "Tip", "▲", 80.0f, false, color);
    rt::GameObject* distGo = rt::ui::createObject(*go, "Dist");
    rt::ui::place(distGo, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {160.0f, 36.0f});
    auto* dist = distGo->addComponent<rt::Text>();
    dist->setFontSize(28.0f);
    dist->setBold(true);
    dist->setColor(color);
    dist->setRaycastTarget(false);
    dist->setWrap(false);
    dist->setAlignment(rt::Alignment::MiddleCenter);
    go->setActive(false);
    return {rect, dist};
}

rt::RectTransform* TutorialGuideHUD::TrackWorldTarget(rt::GameObject* target, std::string_view label,
                                                      std::optional<rt::Color> accent, float yOffset) {
    if (!target || !EnsureCanvasWorld()) return nullptr;
    const rt::Color color = accent.value_or(kDefaultAccent);
    // A negative offset is a request for the automatic height, so a callout below the target's
    // origin cannot be asked for here. The height is worked out once and kept, and does not follow
    // later changes of the sprite.
    if (yOffset < 0.0f) yOffset = ResolveHeadYOffset(target);
    WorldMarker m;
    m.rt = rt::Ref<rt::RectTransform>(BuildWorldCallout(label, color, 1.8f));
    auto [arrow, dist] = BuildOffscreenArrow(color);
    m.arrowRT = rt::Ref<rt::RectTransform>(arrow);
    m.arrowDistTx = rt::Ref<rt::Text>(dist);
    auto [ring, glyph] = BuildGroundRing(color);
    m.groundRT = rt::Ref<rt::RectTransform>(ring);
    m.groundTx = rt::Ref<rt::Text>(glyph);
    m.target = rt::Ref<rt::GameObject>(target);
    // Needed besides the handle: when the target is destroyed the handle is empty, just as it is
    // for a fixed point. The flag lets lateUpdate remove the first kind of marker and keep the
    // second.
    m.hasTarget = true;
    m.yOffset = yOffset;
    m.accent = color;
    m.monCached = rt::Ref<MonsterInfo>(MonsterAbove(target));
    worldMarkers.push_back(std::move(m));
    // The pointer is to the callout's rectangle and not into the vector, so adding further markers
    // does not invalidate it. A caller may destroy the callout; lateUpdate then removes the ring
    // and the arrow that go with it.
    return worldMarkers.back().rt.get();
}

rt::RectTransform* TutorialGuideHUD::PointToWorldPosition(rt::Vec2 worldPos, std::string_view label,
                                                          std::optional<rt::Color> accent, float yOffset,
                                                          float fontSize) {
    if (!EnsureCanvasWorld()) return nullptr;
    const rt::Color color = accent.value_or(kDefaultAccent);
    WorldMarker m;
    m.rt = rt::Ref<rt::RectTransform>(BuildWorldCallout(label, color, fontSize));
    auto [arrow, dist] = BuildOffscreenArrow(color);
    m.arrowRT = rt::Ref<rt::RectTransform>(arrow);
    m.arrowDistTx = rt::Ref<rt::Text>(dist);
    auto [ring, glyph] = BuildGroundRing(color);
    m.groundRT = rt::Ref<rt::RectTransform>(ring);
    m.groundTx = rt::Ref<rt::Text>(glyph);
    m.fixedWorldPos = worldPos;
    // Used as given: for a fixed point a negative offset really does place the callout below it.
    m.yOffset = yOffset;
    m.accent = color;
    worldMarkers.push_back(std::move(m));
    return worldMarkers.back().rt.get();
}

void TutorialGuideHUD::ClearWorldMarkers() {
    for (WorldMarker& m : worldMarkers) {
        DestroyIfAlive(m.rt.get());
        DestroyIfAlive(m.groundRT.get());
        DestroyIfAlive(m.arrowRT.get());
    }
    worldMarkers.clear();
}

std::optional<TutorialGuideHUD::ArrowPlacement> TutorialGuideHUD::PlaceArrow(rt::Vec2 v, float viewZ,
                                                                             rt::Vec2 overlaySize) {
    // In view means inside a margin of 5% at the sides and 8% at the top and bottom, so the arrow
    // appears shortly before the point leaves the screen.
    if (viewZ > 0.0f && v.x > 0.05f && v.x < 0.95f && v.y > 0.08f && v.y < 0.92f) return std::nullopt;
    // A point behind the camera projects to the opposite side, so it is mirrored through the
    // centre: a view x of 0.7 becomes 0.3 and the arrow points left.
    const rt::Vec2 mirrored = viewZ <= 0.0f ? rt::Vec2{1.0f - v.x, 1.0f - v.y} : v;
    rt::Vec2 d{mirrored.x - 0.5f, mirrored.y - 0.5f};
    // A point that falls on the centre has no direction of its own; up is used.
    if (d.x * d.x + d.y * d.y < 0.0001f) d = {0.0f, 1.0f};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    d = len > 0.00001f ? rt::Vec2{d.x / len, d.y / len} : rt::Vec2{0.0f, 0.0f};
    constexpr float kBig = std::numeric_limits<float>::max();
    // The distance along the direction to each inset edge; the nearer one wins. On a 1080 x 1920
    // overlay a view point of (1.5, 1.5) has both components at 0.707, giving kx 636 and ky 1230,
    // so the arrow lands at about (450, 450). A component near zero never reaches its edge, and
    // the huge value also avoids dividing by it.
    const float kx = std::abs(d.x) > 0.001f ? (overlaySize.x / 2.0f - kArrowInset) / std::abs(d.x) : kBig;
    const float ky = std::abs(d.y) > 0.001f ? (overlaySize.y / 2.0f - kArrowInset) / std::abs(d.y) : kBig;
    const float k = std::min(kx, ky);
    // The glyph points up when unrotated, hence the 90 degrees taken off: a direction to the right
    // is 0 degrees and becomes -90, a quarter turn clockwise.
    return ArrowPlacement{{d.x * k, d.y * k}, std::atan2(d.y, d.x) * kRadToDeg - 90.0f};
}

std::string TutorialGuideHUD::DistanceText(float distance) {
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(distance)))) + "m";
}

float TutorialGuideHUD::CompassAlpha(float distance) { return Clamp01((distance - 3.0f) / 3.0f); }

void TutorialGuideHUD::UpdateOffscreenArrow(WorldMarker& m, rt::Vec2 p, float z, const rt::Camera2D& camera) {
    rt::RectTransform* arrow = m.arrowRT.get();
    const rt::RectTransform* root = rootRT.get();
    if (!arrow || !root) return;
    const rt::Camera2D::ViewportPoint v = camera.worldToViewportPoint(p, z);
    const std::optional<ArrowPlacement> place = PlaceArrow({v.x, v.y}, v.z, root->size());
    if (!place) {
        if (arrow->gameObject().activeSelf()) arrow->gameObject().setActive(false);
        return;
    }
    if (!arrow->gameObject().activeSelf()) arrow->gameObject().setActive(true);
    arrow->setAnchoredPosition(place->position);
    arrow->transform().setLocalRotation(place->angle);
    if (rt::Text* dist = m.arrowDistTx.get()) {
        // The distance text is a child of the arrow, so it is turned back by the same angle to
        // stay upright.
        dist->transform().setLocalRotation(-place->angle);
        if (const rt::GameObject* player = GetPlayerCached()) {
            const rt::Vec2 d = p - player->transform().position();
            dist->setText(DistanceText(std::sqrt(d.x * d.x + d.y * d.y)));
        }
    }
}

rt::GameObject* TutorialGuideHUD::GetPlayerCached() {
    // The player is cached for all overlays and searched for again when the handle is empty, so a
    // replaced player is picked up without a reset.
    if (!s_playerTfCached.get())
        if (rt::Scene* scene = rt::Scene::current()) s_playerTfCached = rt::Ref<rt::GameObject>(scene->find("Player"));
    return s_playerTfCached.get();
}

rt::Camera2D* TutorialGuideHUD::GetMainCamCached() {
    if (!s_camMainCached.get()) s_camMainCached = rt::Ref<rt::Camera2D>(rt::Camera2D::main());
    return s_camMainCached.get();
}

bool TutorialGuideHUD::DeathPanelShown() {
    PlayerDeath* death = playerDeath.get();
    if (!death) {
        death = rt::findComponent<PlayerDeath>(scene(), "GameManager");
        playerDeath = rt::Ref<PlayerDeath>(death);
    }
    return death && death->deathPanelOn;
}

void TutorialGuideHUD::lateUpdate() {
    if (rt::CanvasGroup* group = rootGroup.get()) group->setAlpha(DeathPanelShown() ? 0.0f : 1.0f);
    const float T = rt::Time::unscaledTime();
    // Comes before the early return below because the compass works without any markers.
    UpdateCompass(T);
    if (worldMarkers.empty()) return;
    const rt::Camera2D* camera = GetMainCamCached();
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    // Erasing also invalidates m, so both removal branches go straight to the next marker.
    for (int i = static_cast<int>(worldMarkers.size()) - 1; i >= 0; --i) {
        WorldMarker& m = worldMarkers[static_cast<std::size_t>(i)];
        rt::RectTransform* callout = m.rt.get();
        if (!callout) {
            DestroyIfAlive(m.groundRT.get());
            DestroyIfAlive(m.arrowRT.get());
            worldMarkers.erase(worldMarkers.begin() + i);
            continue;
        }
        rt::Vec2 p = m.fixedWorldPos;
        float z = m.fixedWorldZ;
        rt::GameObject* target = m.target.get();
        if (m.hasTarget) {
            if (Gone(target, m.monCached.get())) {
                DestroyIfAlive(callout);
                DestroyIfAlive(m.groundRT.get());
                DestroyIfAlive(m.arrowRT.get());
                worldMarkers.erase(worldMarkers.begin() + i);
                continue;
            }
            p = target->transform().position();
            z = target->transform().z();
        }
        // The index serves as a phase offset, which keeps several markers from bobbing and pulsing
        // in step.
        const float fi = static_cast<float>(i);
        callout->setAnchoredPosition(WorldToCanvas({p.x, p.y + m.yOffset + 0.1f * std::sin(3.0f * T + fi)}));
        if (rt::RectTransform* ring = m.groundRT.get()) {
            if (rt::Text* glyph = m.groundTx.get()) {
                // The centre is worked out anew each frame, so the ring follows a sprite whose
                // bounds change, unlike the callout's fixed offset.
                const float c = m.hasTarget ? ResolveCenterYOffset(target) : 0.5f;
                const float o = std::sin(0.7f * fi + 2.2f * T);
                ring->setAnchoredPosition(WorldToCanvas({p.x, p.y + c}));
                ring->setLocalScale({1.0f + 0.18f * o, 1.0f + 0.18f * o});
                // The scale swings between 0.82 and 1.18, and the alpha between 0.35 and 0.70. The
                // alpha follows the size of the swing, so the ring is brightest at both extremes.
                glyph->setColor(m.accent.withAlpha(0.35f + 0.35f * std::abs(o)));
            }
        }
        if (camera) UpdateOffscreenArrow(m, p, z, *camera);
    }
}

// ---------------------------------------------------------------------------------------------
// Compass

void TutorialGuideHUD::SetCompassTarget(rt::GameObject* target, std::optional<rt::Color> accent) {
    // A null target is accepted: the arrow is switched on below, and the next UpdateCompass finds
    // no target and hides it.
    compassTarget = rt::Ref<rt::GameObject>(target);
    compassTargetMon = rt::Ref<MonsterInfo>(target ? MonsterAbove(target) : nullptr);
    compassUseFixed = false;
    compassAccent = accent.value_or(kDefaultAccent);
    EnsureCompass();
}

void TutorialGuideHUD::SetCompassWorldPosition(rt::Vec2 worldPos, std::optional<rt::Color> accent) {
    // The old target is let go, and the flag set below makes UpdateCompass skip its target test,
    // which would otherwise hide the arrow.
    compassTarget = nullptr;
    compassTargetMon = nullptr;
    compassFixedWorld = worldPos;
    compassUseFixed = true;
    compassAccent = accent.value_or(kDefaultAccent);
    EnsureCompass();
}

void TutorialGuideHUD::ClearCompass() {
    compassTarget = nullptr;
    compassTargetMon = nullptr;
    compassUseFixed = false;
    // The arrow is only switched off, so that EnsureCompass can reuse the same object for the next
    // target.
    if (rt::RectTransform* c = compassRT.get()) c->gameObject().setActive(false);
}

void TutorialGuideHUD::EnsureCompass() {
    if (rt::RectTransform* c = compassRT.get()) {
        c->gameObject().setActive(true);
        if (rt::Text* glyph = compassTx.get()) glyph->setColor(compassAccent);
        return;
    }
    rt::GameObject* world = EnsureCanvasWorld();
    if (!world) return;
    rt::GameObject* go = rt::ui::createObject(*world, "TutorialCompass");
    compassRT = rt::Ref<rt::RectTransform>(rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0.8f, 0.8f}));
    compassTx = rt::Ref<rt::Text>(GlyphText(*go, "Arrow", "▲", 0.7f, true, compassAccent));
}

void TutorialGuideHUD::UpdateCompass(float T) {
    rt::RectTransform* compass = compassRT.get();
    // An inactive compass is not examined further. Once hidden for lack of a player or target it
    // therefore stays hidden, until SetCompassTarget or SetCompassWorldPosition switches it on
    // again.
    if (!compass || !compass->gameObject().activeInHierarchy()) return;
    const rt::GameObject* player = GetPlayerCached();
    if (!player) {
        compass->gameObject().setActive(false);
        return;
    }
    rt::Vec2 point = compassFixedWorld;
    if (!compassUseFixed) {
        const rt::GameObject* target = compassTarget.get();
        if (Gone(target, compassTargetMon.get())) {
            compass->gameObject().setActive(false);
            return;
        }
        point = target->transform().position();
    }
    // The orbit's centre is 0.6 above the player's origin. Distance and direction are both
    // measured from there, so the fade refers to this point as well.
    const rt::Vec2 o = player->transform().position() + rt::Vec2{0.0f, 0.6f};
    const rt::Vec2 delta = point - o;
    const float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // When the point all but coincides with the centre the arrow points up, which avoids a
    // division by nearly zero.
    const rt::Vec2 dir = dist > 0.01f ? rt::Vec2{delta.x / dist, delta.y / dist} : rt::Vec2{0.0f, 1.0f};
    const float radius = 2.2f + 0.08f * std::sin(3.5f * T);
    compass->setAnchoredPosition(WorldToCanvas({o.x + radius * dir.x, o.y + radius * dir.y}));
    compass->transform().setLocalRotation(std::atan2(dir.y, dir.x) * kRadToDeg - 90.0f);
    if (rt::Text* glyph = compassTx.get()) glyph->setColor(compassAccent.withAlpha(CompassAlpha(dist)));
}

}  // namespace game
