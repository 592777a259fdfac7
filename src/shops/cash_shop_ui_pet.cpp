// The Zirl shop's pet tab: the twelve slots, the four pet slots and the detail with its preview.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "effects/auto_sell_rating_ui.h"
#include "hud/localization_manager.h"
#include "navigation/cash_shop_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/pet_manager.h"
#include "shops/cash_shop_ui.h"
#include "shops/cash_shop_ui_texts.h"
#include "shops/in_app_purchase_manager.h"
#include "shops/pet_catalog.h"

namespace game {

namespace {

using cash_shop_texts::kHidden;

using cash_shop_texts::ChildText;
using cash_shop_texts::SetText;
using cash_shop_texts::Paint;

// The y part is used twice: to place the model and to shorten the height available to it in
// SwapPetModelInstance.
constexpr rt::Vec2 kPetPreviewPosition{0.0f, -80.0f};

// The short description: the text after its first line feed, when that is not its last character.
std::string ShortDescription(const std::string& text) {
    // For "Fox\nGold" the feed is at 3 and the result is "Gold". For "Fox\n" the next position, 4,
    // equals the size, so the whole text is returned instead of an empty one. Further line feeds
    // stay in the result.
    const std::size_t nl = text.find('\n');
    if (nl == std::string::npos || nl + 1 >= text.size()) return text;
    return text.substr(nl + 1);
}

// The mask stays on in both cases so that an empty slot still shows its frame; only the picture
// inside is switched. A null sprite is accepted and counts as nothing to show.
void SetEquipSlotImage(rt::GameObject* slot, const rt::Sprite* sprite, bool show) {
    rt::GameObject* mask = slot ? slot->find("Mask") : nullptr;
    if (!mask) return;
    CashShopUI::SetActiveSafe(mask, true);
    rt::GameObject* img = mask->find("Img");
    if (!img) return;
    if (show && sprite && sprite->valid()) {
        CashShopUI::SetActiveSafe(img, true);
        if (rt::Image* picture = img->getOrAddComponent<rt::Image>()) {
            picture->setSprite(*sprite);
            picture->setColor(rt::Color::white());
            picture->setEnabled(true);
        }
    } else {
        CashShopUI::SetActiveSafe(img, false);
    }
}

}  // namespace

// The pets' shop pictures ("Images/UI/CashShopUI/" + the slot name) are the pets' own drawings
// (their "Prefabs/Pet/" art): no separate shop art exists.
static rt::Sprite PetShopImage(const PetDef& def) {
    // The art is looked up by the kind name of the pet's index, not by uiPrefabName, which names
    // the preview template. RegisterPetPreviewTemplates draws from the same path, so slot,
    // equipment row and preview show the same picture.
    return rt::Art::sprite(PetManager::kTemplateRoot + std::string(PetManager::KindName(def.petIndex)));
}

// The detail and the equipment row are both searched below "LeftPanel", which keeps the lookups
// away from the like-named texts of the shop slots. An equipment slot that is not found is stored
// as null, and the code using the array checks for that.
void CashShopUI::ResolvePetReferences() {
    rt::GameObject* left = FindDeep(petPanel.get(), "LeftPanel");
    petDetailPanel = FindDeep(left, "DetailPanel");
    rt::GameObject* detail = petDetailPanel.get();
    if (rt::GameObject* t = FindDeep(detail, "TitleTx")) petDetailTitleTx = t->getComponent<rt::Text>();
    petDetailLabelTx = ChildText(detail, "Text");
    if (rt::GameObject* t = FindDeep(detail, "ContentsTx")) petDetailContentsTx = t->getComponent<rt::Text>();
    petDetailTargetRt = FindDeep(detail, "TargetRt");
    petDetailEffect = FindDeep(petDetailTargetRt.get(), "Effect");
    petDetailBuyBtnTr = detail ? detail->find("BuyButton") : nullptr;
    rt::GameObject* equipment = FindDeep(left, "Equipment");
    for (std::size_t i = 0; i < petEquipSlots.size(); ++i)
        petEquipSlots[i] = equipment ? equipment->find("Slot" + std::to_string(i)) : nullptr;
}

// Redraws the shop slots, then the equipment row, then the detail. The catalogue must not be
// empty, as its first entry is the fallback selection.
void CashShopUI::RefreshPetPanel(bool /*forceRefresh*/) {
    rt::GameObject* panel = petPanel.get();
    if (!panel) return;
    for (const PetDef& def : PetCatalog::All())
        if (rt::GameObject* slot = FindDeep(panel, def.slotName)) BindPetSlot(slot, def);
    RefreshPetEquipmentSlots();
    // Nothing has been selected yet: the first owned pet in catalogue order is chosen, or the
    // first entry when the player owns none. Afterwards the selection is kept and only its detail
    // is redrawn, without a slot click for the navigation.
    if (currentSelectedPetIndex < 0) {
        const PetDef* first = &PetCatalog::All().front();
        for (const PetDef& def : PetCatalog::All()) {
            if (PetShopHelper::IsOwned(def.petIndex, Iap())) {
                first = &def;
                break;
            }
        }
        SelectPet(first);
    } else if (const PetDef* def = PetCatalog::Find(currentSelectedPetIndex)) {
        RefreshPetDetail(*def);
    }
}

// The click listener keeps the address of def, so callers must pass an entry of the catalogue that
// stays in place, not a copy.
void CashShopUI::BindPetSlot(rt::GameObject* slot, const PetDef& def) {
    const bool owned = PetShopHelper::IsOwned(def.petIndex, Iap());
    const bool equipped = owned && PetShopHelper::IsEquipped(def.petIndex, Pets());
    SetText(ChildText(slot, "TitleTx"), SafeLoc(def.titleLocKey));
    // The slot has room for the short form only; the detail shows the full text of the same key.
    SetText(ChildText(slot, "AbilTx"), ShortDescription(SafeLoc(def.contentsLocKey)));
    rt::Text* cost = ChildText(slot, "CostTx");
    // Ownership comes before the purchase type. A pet that is neither owned nor bought with
    // materials has its cost masked.
    if (owned)
        Paint(cost, SafeLoc(equipped ? "CostumeEquipped" : "CostumeOwned"),
              equipped ? CostTxEquippedColor : CostTxOwnedColor);
    else if (def.type == PetPurchaseType::Material)
        Paint(cost, N0(def.materialCost), CostTxConditionColor);
    else
        Paint(cost, kHidden, CostTxEventLockedColor);
    SetActiveSafe(slot->find("SelectImg"), false);
    if (rt::GameObject* pic = slot->find("ImgBox/Mask/Img")) {
        // Only an image without a valid sprite is filled, so a picture already set on the slot is
        // kept and repeated refreshes do not load it again.
        if (rt::Image* img = pic->getComponent<rt::Image>(); img && !img->sprite().valid()) {
            img->setSprite(PetShopImage(def));
            img->setColor(rt::Color::white());
        }
    }
    EnsureSlotClickable(slot);
    const PetDef* d = &def;
    if (rt::Button* b = slot->getComponent<rt::Button>()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([this, d] { SelectPet(d); });
    }
}

// Sizes the row first, then fills each slot with the equipped pet and a click that takes it off.
// Without a pet manager the row is left untouched.
void CashShopUI::RefreshPetEquipmentSlots() {
    PetManager* pm = Pets();
    if (!pm) return;
    RefreshPetEquipmentLayout();
    for (int slot = 0; slot < static_cast<int>(petEquipSlots.size()); ++slot) {
        rt::GameObject* widget = petEquipSlots[static_cast<std::size_t>(slot)].get();
        if (!widget) continue;
        SetActiveSafe(widget, true);
        const int pet = PetShopHelper::GetEquippedPetInSlot(slot, pm);
        // Pet indices run from 0 to 11, and anything outside that means an empty slot. Its old
        // listener is removed too, so that a pet taken off earlier leaves no action behind.
        if (pet < 0 || pet > 11) {
            SetEquipSlotImage(widget, nullptr, false);
            if (rt::Button* b = widget->getComponent<rt::Button>()) {
                b->onClick().removeAllListeners();
                b->setInteractable(false);
            }
            continue;
        }
        if (const PetDef* def = PetCatalog::Find(pet)) {
            const rt::Sprite sprite = PetShopImage(*def);
            if (sprite.valid()) SetEquipSlotImage(widget, &sprite, true);
        }
        rt::Button* b = widget->getComponent<rt::Button>();
        // The button is added on the first fill only; later refreshes find it and replace just its
        // listener.
        if (!b) {
            b = widget->addComponent<rt::Button>();
            b->setTransition(rt::Selectable::Transition::None);
        }
        b->setInteractable(true);
        b->onClick().removeAllListeners();
        // The slot number is captured by value because the loop variable moves on. The full panel
        // refresh is needed since taking a pet off changes the row, the shop slot's status and the
        // detail's button.
        b->onClick().addListener([this, slot] {
            PetShopHelper::UnequipSlot(slot, Pets());
            RefreshPetPanel(false);
        });
    }
}

// Depends only on its arguments. For 800 by 200: title height 200 * 0.18 = 36, offset 36 * 0.775 +
// 1.25 = 29.15, top padding 8 + 36 + 29.15 = 73.15, spacing 800 * 0.03 = 24. The slot size is the
// smaller of (800 - 72) / 4 = 182 and 126.85 * 0.85 = 107.8, so 107.8.
CashShopUI::PetEquipLayout CashShopUI::ComputePetEquipLayout(float width, float height) {
    PetEquipLayout l;
    l.titleHeight = std::clamp(height * 0.18f, 24.0f, 50.0f);
    l.titleOffset = l.titleHeight * 0.775f + 1.25f;
    l.topPadding = height * 0.04f + l.titleHeight + std::fabs(l.titleOffset);
    l.spacing = std::clamp(width * 0.03f, 6.0f, 30.0f);
    // Four slots share the width left by three gaps, and the height below the title sets the other
    // limit. The lower bound wins over fitting: at a width of 150 the share is 33, yet the slots
    // are 50 wide.
    l.slotSize = std::clamp(std::min((width - 3.0f * l.spacing) * 0.25f, (height - l.topPadding) * 0.85f), 50.0f,
                            180.0f);
    return l;
}

// Measures the parent of slot 0 and fits title, padding, gaps and slots to it. It runs on each
// refresh, so a changed panel size is picked up the next time.
void CashShopUI::RefreshPetEquipmentLayout() {
    rt::GameObject* slot0 = petEquipSlots[0].get();
    rt::GameObject* parent = slot0 ? slot0->parent() : nullptr;
    rt::RectTransform* pr = parent ? rt::rectOf(*parent) : nullptr;
    if (!pr) return;
    const float w = pr->rect().width;
    const float h = pr->rect().height;
    // An area without width or height gives nothing to measure, so the present sizes stay until a
    // later refresh.
    if (w <= 0.0f || h <= 0.0f) return;
    const PetEquipLayout l = ComputePetEquipLayout(w, h);
    if (rt::GameObject* title = parent->find("TitleTx")) {
        SetText(title->getComponent<rt::Text>(), SafeLoc("PetEquippedLabel"));
        rt::LayoutElement* e = title->getOrAddComponent<rt::LayoutElement>();
        // The title is a child of the same object as the slots. Unless the layout ignores it, the
        // horizontal group would line it up as one more item in the row and override the position
        // set below.
        if (!e->ignoreLayout()) e->setIgnoreLayout(true);
        if (rt::RectTransform* r = rt::rectOf(*title)) {
            r->setSizeDelta({r->sizeDelta().x, l.titleHeight});
            r->setAnchoredPosition({r->anchoredPosition().x, -l.titleOffset});
        }
    }
    rt::HorizontalLayoutGroup* group = parent->getComponent<rt::HorizontalLayoutGroup>();
    // Alignment and child control are set only on a group created here; one that already exists
    // keeps its own. Padding and spacing follow the measured size and are set every time.
    if (!group) {
        group = parent->addComponent<rt::HorizontalLayoutGroup>();
        group->setChildAlignment(rt::Alignment::MiddleCenter);
        // The group must not control the children's size, because the slots get theirs from
        // slotSize at the end of this method.
        group->setChildControlWidth(false);
        group->setChildControlHeight(false);
        group->setChildForceExpandWidth(false);
        group->setChildForceExpandHeight(false);
    }
    // The top padding keeps the row clear of the title and is rounded to a whole number, so 73.15
    // becomes 73.
    group->setPadding({0.0f, 0.0f, std::nearbyint(l.topPadding), 0.0f});
    group->setSpacing(l.spacing);
    for (const rt::Ref<rt::GameObject>& s : petEquipSlots)
        if (rt::GameObject* go = s.get())
            if (rt::RectTransform* r = rt::rectOf(*go)) r->setSizeDelta({l.slotSize, l.slotSize});
}

// Stores the selection before redrawing, so that the next RefreshPetPanel keeps it. A null def
// changes nothing.
void CashShopUI::SelectPet(const PetDef* def) {
    if (!def) return;
    currentSelectedPetIndex = def->petIndex;
    for (const PetDef& other : PetCatalog::All())
        if (rt::GameObject* slot = FindDeep(petPanel.get(), other.slotName)) SetActiveSafe(slot->find("SelectImg"), false);
    RefreshPetDetail(*def);
    if (CashShopNavigation* nav = getComponent<CashShopNavigation>()) nav->OnSlotClicked(def->slotName);
}

// The index is a position in the catalogue, which is not the same lookup as PetCatalog::Find by
// petIndex. A position out of range is ignored and the selection stays.
void CashShopUI::SelectPetByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(PetCatalog::All().size())) return;
    SelectPet(&PetCatalog::All()[static_cast<std::size_t>(index)]);
}

// Called on selection and on every panel refresh, so each part, the preview model included, is
// rebuilt from def and the present ownership.
void CashShopUI::RefreshPetDetail(const PetDef& def) {
    rt::GameObject* detail = petDetailPanel.get();
    if (!detail) return;
    SetText(petDetailTitleTx.get(), SafeLoc(def.titleLocKey));
    SetText(petDetailLabelTx.get(), SafeLoc("OwnedEffectLabel"));
    SetText(petDetailContentsTx.get(), SafeLoc(def.contentsLocKey));
    SwapPetModelInstance(def);
    if (rt::GameObject* fx = petDetailEffect.get())
        if (rt::Image* img = fx->getComponent<rt::Image>()) img->setColor(def.themeColor);
    RefreshPetDetailButton(def);
    // Searched from the detail's parent, so the button may sit beside the detail panel. It appears
    // only for pet 9, and only when that pet is owned.
    if (rt::GameObject* autoSell = FindDeep(detail->parent(), "AutoSellBt")) {
        const bool merchant = def.petIndex == 9;
        SetActiveSafe(autoSell, merchant && PetShopHelper::IsOwned(9, Iap()));
        if (merchant) {
            const AutoSellRatingUI* selling = getComponent<AutoSellRatingUI>();
            // The off label also stands in when there is no AutoSellRatingUI component to ask.
            SetText(ChildText(autoSell, "Text"), selling && selling->SellRatingOnCheck()
                                                     ? LocalizationManager::GetLocalizedString("ShopUI", "Auto")
                                                     : std::string(AutoSellRatingUI::kOffLabel));
        }
    }
    if (rt::GameObject* icon = FindDeep(detail, "ElementalIcon")) {
        const std::string_view element = PetCatalog::ElementIconName(def.petIndex);
        // A pet without an element has an empty icon name, which hides the icon instead of loading
        // a picture.
        SetActiveSafe(icon, !element.empty());
        if (!element.empty()) {
            const rt::Sprite sprite = rt::Art::sprite("Images/UI/" + std::string(element));
            if (rt::Image* img = icon->getComponent<rt::Image>(); img && sprite.valid()) img->setSprite(sprite);
        }
    }
}

// Empties the preview before looking for the new template, so a pet without one shows nothing
// instead of the previous pet.
void CashShopUI::SwapPetModelInstance(const PetDef& def) {
    rt::GameObject* target = petDetailTargetRt.get();
    if (!target) return;
    if (rt::GameObject* old = petDetailModelInstance.get()) scene().destroyImmediate(old);
    petDetailModelInstance.reset();
    // Walks from the end because each destroyed child shortens the list. Here everything but the
    // effect objects goes, whatever its name, so any other object placed under the target is lost
    // at the next swap.
    for (std::size_t i = target->childCount(); i-- > 0;) {
        rt::GameObject* c = target->child(i);
        if (c && c->name() != "Effect" && !c->name().starts_with("Fx_")) scene().destroyImmediate(c);
    }
    if (def.uiPrefabName.empty()) return;
    const std::string path = PetManager::kTemplateRoot + std::string(def.uiPrefabName);
    if (!rt::Scene::hasTemplate(path)) return;
    rt::GameObject* model = scene().instantiate(path, target);
    if (!model) return;
    model->setName(std::string(def.uiPrefabName));
    if (rt::RectTransform* r = rt::rectOf(*model)) {
        r->setAnchoredPosition(kPetPreviewPosition);
        if (const rt::RectTransform* area = rt::rectOf(*target)) {
            // The model hangs 80 below the top, so that much height is unavailable. An area of 300
            // by 260 gives min(300, 180) = 180, which ends exactly at the lower edge; 100 by 100
            // would give 20 and is raised to 40.
            const float side = std::max(std::min(area->rect().width, area->rect().height + kPetPreviewPosition.y), 40.0f);
            r->setSizeDelta({side, side});
        }
    } else
        model->transform().setLocalPosition(kPetPreviewPosition);
    // Kept so that the next swap can destroy this model directly.
    petDetailModelInstance = model;
}

// Works out text, state and action first and applies them once at the end. The button stays
// clickable except for a pet that is neither owned nor bought with materials.
void CashShopUI::RefreshPetDetailButton(const PetDef& def) {
    rt::GameObject* bt = petDetailBuyBtnTr.get();
    if (!bt) return;
    const int pet = def.petIndex;
    const bool owned = PetShopHelper::IsOwned(pet, Iap());
    const bool equipped = owned && PetShopHelper::IsEquipped(pet, Pets());
    std::string text;
    bool interactable = true;
    std::function<void()> action;
    if (equipped) {
        text = SafeLoc("CostumeUnequip");
        action = [this, pet] {
            PetShopHelper::UnequipPet(pet, Pets());
            RefreshPetPanel(false);
        };
    } else if (owned) {
        text = SafeLoc("CostumeEquip");
        action = [this, pet] {
            PetShopHelper::EquipPet(pet, Pets());
            RefreshPetPanel(false);
        };
    } else {
        text = def.type == PetPurchaseType::Material ? N0(def.materialCost) : std::string(kHidden);
        interactable = def.type == PetPurchaseType::Material;
        // Goes through RefreshAfterPurchase whatever the attempt's outcome, while equipping and
        // unequipping redraw only this panel. The managers are fetched at the click, not at
        // binding.
        action = [this, pet] {
            PetShopHelper::TryPurchaseOrEquip(pet, Iap(), Pets());
            RefreshAfterPurchase();
        };
    }
    // A material cost is shown as plain text in "DolorTx", so the Zirl icon and price stay off in
    // every state.
    SetActiveSafe(bt->find("DolorTx"), true);
    SetText(ChildText(bt, "DolorTx"), text);
    SetActiveSafe(bt->find("ZirlIcon"), false);
    SetActiveSafe(bt->find("ZirlTx"), false);
    if (rt::Button* b = bt->getComponent<rt::Button>()) {
        // The button is reused for every pet, so the previous pet's action must go before this one
        // is added.
        b->onClick().removeAllListeners();
        b->setInteractable(interactable);
        b->onClick().addListener(std::move(action));
    }
}

// The pets' preview templates "Prefabs/Pet/" + each pet's preview name: the pet's drawing as an
// image, registered once.
void RegisterPetPreviewTemplates() {
    // Must run before a preview is opened, since SwapPetModelInstance shows nothing for a path
    // without a template. A path already registered is skipped, which makes repeated calls
    // harmless and lets the first pet win when two share a preview name.
    for (const PetDef& def : PetCatalog::All()) {
        const std::string path = PetManager::kTemplateRoot + std::string(def.uiPrefabName);
        if (rt::Scene::hasTemplate(path)) continue;
        // Captured by value below, because the builder runs when a preview is instantiated, long
        // after this loop has ended.
        const std::string art = PetManager::kTemplateRoot + std::string(PetManager::KindName(def.petIndex));
        // Hung from the top of the preview's area: the preview's offset (0, -80) is from there.
        rt::Scene::registerTemplate(path, [art](rt::GameObject& root) {
            // The size of 220 is only a starting value: SwapPetModelInstance replaces it with a
            // side fitted to the target when the target has a rect.
            rt::ui::place(&root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {220.0f, 220.0f});
            rt::Image* img = root.addComponent<rt::Image>();
            img->setSprite(rt::Art::sprite(art));
            img->setPreserveAspect(true);
            // The picture takes no pointer input, so it does not block clicks meant for what lies
            // behind it.
            img->setRaycastTarget(false);
        });
    }
}

}  // namespace game
