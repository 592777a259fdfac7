#include <string>

#include "effects/icon_cache_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "player/char_controller.h"

namespace game {

namespace {

constexpr const char* kWeaponImg = "Weapon/CenterW/Img";
constexpr const char* kUiSuffix = "UI";
constexpr const char* kFallbackModel = "NormalModel";
// The tint of the model's weapon while a skill of the second or third weapon is cast.
constexpr rt::Color kSkillWeaponTint{0.9760418f, 1.0f, 0.8459119f, 1.0f};
constexpr rt::Vec2 kCopyScale{145.0f, 145.0f};
constexpr rt::Vec2 kCopyPosition{4.0f, -94.0f};

rt::GameObject* Centered(rt::GameObject& parent, const char* name, rt::Vec2 at, rt::Vec2 size) {
    rt::GameObject* go = rt::ui::createObject(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return go;
}

// The copy of a character model for the inventory panel: the world model's shapes in model
// units (the panel scales the copy up), drawn as images: "Center" (the body) and
// "Weapon"/"CenterW"/"Img" (the weapon picture, empty until one is shown).
void BuildModelUi(rt::GameObject& root, const std::string& modelName) {
    rt::ui::place(&root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1.0f, 1.0f});
    rt::GameObject* center = Centered(root, "Center", {}, {1.0f, 1.0f});
    auto* body = center->addComponent<rt::Image>();
    body->setSprite(rt::Art::sprite(CharController::kModelPrefix + modelName));
    body->setPreserveAspect(true);
    body->setRaycastTarget(false);
    center->transform().setLocalScale({-1.0f, 1.0f});  // the placeholder looks right; the model faces left

    rt::GameObject* weapon = Centered(root, "Weapon", {0.0f, -0.05f}, {1.0f, 1.0f});
    rt::GameObject* centerW = Centered(*weapon, "CenterW", {}, {1.0f, 1.0f});
    rt::GameObject* img = Centered(*centerW, "Img", {-0.38f, 0.0f}, {0.7f, 0.7f});
    img->transform().setLocalRotation(135.0f);  // the sword picture points up and right
    auto* picture = img->addComponent<rt::Image>();
    picture->setPreserveAspect(true);
    picture->setRaycastTarget(false);
}

}  // namespace

void EquipmentManager::RegisterModelUiTemplates() {
    for (int n = 0; n <= 11; ++n) {
        const std::string name(CharController::ModelName(n));
        rt::Scene::registerTemplate(CharController::kModelPrefix + name + kUiSuffix,
                                    [name](rt::GameObject& root) { BuildModelUi(root, name); });
    }
}

void EquipmentManager::BuildInventoryModelPanel(rt::GameObject& optionPanel) {
    rt::GameObject* inven = rt::ui::ensureChild(optionPanel, "InvenPanel");
    rt::ui::place(inven, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* panel = rt::ui::ensureChild(*inven, "Panel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* left = rt::ui::ensureChild(*panel, "Left_Panel");
    rt::ui::place(left, {0.0f, 0.0f}, {0.5f, 1.0f});
    // Shown by the inventory screen; closed until then.
    inven->setActive(false);
}

void EquipmentManager::ChangePlayerModelWeapon(int weapon, bool skillChange) {
    const EquipmentSlot slot = weapon == 2   ? EquipmentSlot::Weapon2
                               : weapon == 1 ? EquipmentSlot::Weapon1
                                             : EquipmentSlot::Weapon0;
    const ItemInfo* item = GetItemInfoWithEquipSlot(slot);
    CharController* controller = Controller();
    rt::GameObject* model = controller ? controller->modelTf.get() : nullptr;
    rt::SpriteRenderer* modelImg = model ? rt::findComponent<rt::SpriteRenderer>(model, kWeaponImg) : nullptr;

    if (!item) {
        if (modelImg) modelImg->setSprite(rt::Sprite{});
        SetInventoryWeaponSprite(nullptr);
        return;
    }
    const rt::Sprite picture = IconCacheManager::GetIcon("Images/" + item->GetItemPath());
    if (modelImg) {
        modelImg->color = skillChange ? kSkillWeaponTint : rt::Color::white();
        modelImg->setSprite(picture);
    }
    SetInventoryWeaponSprite(&picture);
}

void EquipmentManager::ResetModel() {
    rt::Sprite kept;
    bool hadPicture = false;
    if (rt::GameObject* old = playerModelTfInUI.get()) {
        if (const rt::Image* img = rt::findComponent<rt::Image>(old, kWeaponImg)) {
            kept = img->sprite();
            hadPicture = kept.valid();
        }
        scene().destroyImmediate(old);
        playerModelTfInUI.reset();
    }

    rt::GameObject* left = scene().findIncludingInactive(kInventoryModelParent);
    if (!left) return;  // no inventory panel in this scene: nothing to show the copy in
    const std::string name = CurrentModelName();
    std::string path = std::string(CharController::kModelPrefix) + name + kUiSuffix;
    if (!rt::Scene::hasTemplate(path)) path = std::string(CharController::kModelPrefix) + kFallbackModel + kUiSuffix;
    rt::GameObject* copy = scene().instantiate(path, left);
    if (!copy) return;
    copy->setName(name);
    copy->transform().setLocalScale(kCopyScale);
    if (rt::RectTransform* r = rt::rectOf(*copy)) r->setAnchoredPosition(kCopyPosition);
    playerModelTfInUI = rt::Ref<rt::GameObject>(copy);
    if (hadPicture) SetInventoryWeaponSprite(&kept);
}

void EquipmentManager::SetInventoryWeaponSprite(const rt::Sprite* sprite) {
    rt::GameObject* copy = playerModelTfInUI.get();
    if (!copy) return;
    rt::Image* img = rt::findComponent<rt::Image>(copy, kWeaponImg);
    if (!img) return;
    if (sprite) {
        img->setColor(rt::Color::white());
        img->setSprite(*sprite);
    } else {
        // An image without a picture would fill its rectangle in plain white over the model.
        img->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        img->clearSprite();
    }
}

std::string EquipmentManager::CurrentModelName() {
    const CharController* controller = Controller();
    return std::string(CharController::ModelName(controller ? controller->GetModelNum() : 0));
}

}  // namespace game
