// The Zirl shop's costume tab: the eleven slots, the detail with its preview and one button.
#include <algorithm>
#include <functional>
#include <string>

#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "navigation/cash_shop_navigation.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "shops/cash_shop_ui.h"
#include "shops/cash_shop_ui_texts.h"
#include "shops/costume_catalog.h"
#include "shops/event_check_manager.h"
#include "shops/in_app_purchase_manager.h"

namespace game {

namespace {

using cash_shop_texts::kHidden;

using cash_shop_texts::ChildText;
using cash_shop_texts::SetText;
using cash_shop_texts::Paint;

// Offset of the preview model from its parent, applied as an anchored position when the model has
// a rect and as a local position when it has none.
constexpr rt::Vec2 kPreviewPosition{0.0f, -50.0f};

// The length test has to come first: for a shorter s the unsigned subtraction would wrap round and
// substr would throw on the huge start position.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A preview model's part: the child the previous costume left under the preview's parent.
bool IsModelChild(std::string_view name) {
    // The glow objects share the parent with the model and must outlive each swap, because their
    // references are cached once and tinted again for every costume. Testing them first also keeps
    // an "Fx_" child whose name happens to end in "Model".
    if (name == "Effect" || name.starts_with("Fx_")) return false;
    return EndsWith(name, "ModelUI") || EndsWith(name, "ModelUI(Clone)") || EndsWith(name, "Model") ||
           EndsWith(name, "Model(Clone)");
}

// The button's "DolorTx" shown with a text, or the Zirl price shown beside its icon.
void ShowButtonText(rt::GameObject* bt, const std::string& text, rt::Color colour) {
    // This and ShowButtonPrice each set all three children, so one button can go from price to
    // text and back without a leftover from its former state.
    if (!bt) return;
    CashShopUI::SetActiveSafe(bt->find("DolorTx"), true);
    Paint(ChildText(bt, "DolorTx"), text, colour);
    CashShopUI::SetActiveSafe(bt->find("ZirlIcon"), false);
    CashShopUI::SetActiveSafe(bt->find("ZirlTx"), false);
}

void ShowButtonPrice(rt::GameObject* bt, int price) {
    if (!bt) return;
    CashShopUI::SetActiveSafe(bt->find("DolorTx"), false);
    CashShopUI::SetActiveSafe(bt->find("ZirlIcon"), true);
    CashShopUI::SetActiveSafe(bt->find("ZirlTx"), true);
    Paint(ChildText(bt, "ZirlTx"), CashShopUI::N0(price), rt::Color::white());
}

// The panel is refreshed many times over the same buttons, so the old listeners go before the new
// one is added. Without that, one click would run the action of every earlier refresh. A null
// object or one without a Button is skipped, which lets callers pass the result of a failed
// lookup.
void BindButton(rt::GameObject* go, bool interactable, std::function<void()> action) {
    rt::Button* b = go ? go->getComponent<rt::Button>() : nullptr;
    if (!b) return;
    b->onClick().removeAllListeners();
    b->setInteractable(interactable);
    b->onClick().addListener(std::move(action));
}

}  // namespace

// Each lookup starts from the result of an earlier one, so the order matters: panel, detail,
// preview parent, effect, glow. The detail's texts are searched below the detail and not below the
// panel, because the slots have a "TitleTx" of their own.
void CashShopUI::ResolveCostumeReferences() {
    rt::GameObject* panel = costumePanel.get();
    costumeDetailPanel = FindDeep(panel, "DetailPanel");
    rt::GameObject* detail = costumeDetailPanel.get();
    if (rt::GameObject* t = FindDeep(detail, "TitleTx")) costumeDetailTitleTx = t->getComponent<rt::Text>();
    costumeDetailLabelTx = ChildText(detail, "Text");
    if (rt::GameObject* t = FindDeep(detail, "ContentsTx")) costumeDetailContentsTx = t->getComponent<rt::Text>();
    costumeDetailTargetRt = FindDeep(detail, "TargetRt");
    costumeDetailEffect = FindDeep(costumeDetailTargetRt.get(), "Effect");
    costumeDetailFxGlow = FindDeep(costumeDetailEffect.get(), "Fx_Glow");
    costumeDetailBuyBtnTr = detail ? detail->find("BuyButton") : nullptr;
}

// Three things must hold together: not owned, of the Condition type and not yet revealed. A Gem
// costume is therefore never hidden, and buying or earning a costume uncovers it at once.
bool CashShopUI::IsCostumeHidden(const CostumeDef& def) {
    return !CostumeShopHelper::IsOwned(def.modelNum, Iap()) && def.type == CostumePurchaseType::Condition &&
           !CostumeShopHelper::IsConditionRevealed(def.modelNum, getComponent<InventoryManager>(),
                                                   getComponent<EventCheckManager>());
}

// Binds the slots first and then the detail. It relies on the catalogue having at least one entry,
// since the first one is the fallback selection.
void CashShopUI::RefreshCostumePanel(bool /*forceRefresh*/) {
    rt::GameObject* panel = costumePanel.get();
    if (!panel) return;
    for (const CostumeDef& def : CostumeCatalog::All())
        if (rt::GameObject* slot = FindDeep(panel, def.slotName)) BindCostumeSlot(slot, def);
    // A negative number means that nothing has been selected yet, so the worn costume is chosen,
    // or the first entry when none is found. Later refreshes keep the player's choice and redraw
    // the detail without reporting a slot click to the navigation.
    if (currentSelectedCostumeModelNum < 0) {
        const CostumeDef* worn = CostumeCatalog::Find(CostumeShopHelper::EquippedModelNum());
        SelectCostume(worn ? worn : &CostumeCatalog::All().front());
    } else if (const CostumeDef* def = CostumeCatalog::Find(currentSelectedCostumeModelNum)) {
        RefreshCostumeDetail(*def);
    }
}

// The listeners keep the address of def, so it must be a catalogue entry that stays in place for
// as long as the slot can be clicked, not a temporary copy.
void CashShopUI::BindCostumeSlot(rt::GameObject* slot, const CostumeDef& def) {
    const bool owned = CostumeShopHelper::IsOwned(def.modelNum, Iap());
    const bool equipped = owned && CostumeShopHelper::IsEquipped(def.modelNum);
    const bool hidden = IsCostumeHidden(def);
    SetText(ChildText(slot, "TitleTx"), SafeLoc(def.titleLocKey));
    SetText(ChildText(slot, "AbilTx"), hidden ? kHidden : SafeLoc(def.contentsLocKey));

    rt::GameObject* buy = slot->find("BuyButton");
    rt::GameObject* zirl = slot->find("ZirlBuyButton");
    rt::GameObject* condition = slot->find("ConditionBuyButton");
    const std::string ownedText = SafeLoc(equipped ? "CostumeEquipped" : "CostumeOwned");
    const rt::Color ownedColour = equipped ? CostTxEquippedColor : CostTxOwnedColor;
    // At most one of the three buttons is shown: ownership wins, and the purchase type decides
    // only for a costume that is not owned.
    SetActiveSafe(buy, owned);
    SetActiveSafe(zirl, !owned && def.type == CostumePurchaseType::Gem);
    SetActiveSafe(condition, !owned && def.type == CostumePurchaseType::Condition);
    rt::Text* cost = ChildText(slot, "CostTx");
    if (owned) {
        ShowButtonText(buy, ownedText, ownedColour);
        Paint(cost, ownedText, ownedColour);
    } else if (def.type == CostumePurchaseType::Gem) {
        ShowButtonPrice(zirl, def.gemPrice);
        Paint(cost, N0(def.gemPrice), CostTxGemColor);
    } else if (def.type == CostumePurchaseType::Condition) {
        rt::Text* t = ChildText(condition, "DolorTx");
        // A condition button without a "DolorTx" child gets its text through the first child that
        // carries a Text component.
        if (!t && condition) {
            for (rt::GameObject* c : condition->children())
                if ((t = c->getComponent<rt::Text>())) break;
        }
        Paint(t, hidden ? kHidden : SafeLoc(def.costLocKey), rt::Color::white());
        // A hidden costume masks its cost as well as its effect text. Model 11 alone takes the
        // event-locked colour while hidden; once revealed it is painted like the other condition
        // costumes.
        if (hidden)
            Paint(cost, kHidden, def.modelNum == 11 ? CostTxEventLockedColor : CostTxConditionColor);
        else
            Paint(cost, SafeLoc(def.costLocKey), CostTxConditionColor);
    }
    SetActiveSafe(slot->find("SelectImg"), false);
    EnsureSlotClickable(slot);
    const CostumeDef* d = &def;
    if (rt::Button* b = slot->getComponent<rt::Button>()) {
        b->onClick().removeAllListeners();
        b->onClick().addListener([this, d] { SelectCostume(d); });
    }
    // The slot's own buttons only select the costume, whatever label they show. Buying, equipping
    // and unequipping are bound to the detail's button in RefreshCostumeDetailButton.
    for (rt::GameObject* bt : {buy, zirl, condition}) BindButton(bt, true, [this, d] { SelectCostume(d); });
}

// The selection is stored before anything is redrawn, so a later RefreshCostumePanel finds it and
// does not fall back to the worn costume. The old highlights are cleared before the navigation is
// told which slot was clicked.
void CashShopUI::SelectCostume(const CostumeDef* def) {
    if (!def) return;
    currentSelectedCostumeModelNum = def->modelNum;
    for (const CostumeDef& other : CostumeCatalog::All())
        if (rt::GameObject* slot = FindDeep(costumePanel.get(), other.slotName)) SetActiveSafe(slot->find("SelectImg"), false);
    RefreshCostumeDetail(*def);
    if (CashShopNavigation* nav = getComponent<CashShopNavigation>()) nav->OnSlotClicked(def->slotName);
}

void CashShopUI::RefreshCostumeDetail(const CostumeDef& def) {
    if (!costumeDetailPanel) return;
    SetText(costumeDetailTitleTx.get(), SafeLoc(def.titleLocKey));
    SetText(costumeDetailLabelTx.get(), SafeLoc("OwnedEffectLabel"));
    SetText(costumeDetailContentsTx.get(), IsCostumeHidden(def) ? kHidden : SafeLoc(def.contentsLocKey));
    SwapCostumeModelInstance(def);
    for (rt::GameObject* fx : {costumeDetailEffect.get(), costumeDetailFxGlow.get()})
        if (rt::Image* img = fx ? fx->getComponent<rt::Image>() : nullptr) img->setColor(def.themeColor);
    RefreshCostumeDetailButton(def);
    if (rt::GameObject* toggle = GetSoulSwordOnOffButton()) {
        // Only model 9 has this toggle. Its label reads the saved setting with a default of true,
        // the same default ChangeGeomsungOn uses, so label and switch agree before anything has
        // been saved.
        SetActiveSafe(toggle, def.modelNum == 9);
        if (def.modelNum == 9) {
            const bool on = rt::SecurePrefs::getBool(CharController::GeomsungOnKey, true);
            SetText(ChildText(toggle, "Text"),
                    LocalizationManager::GetLocalizedString("Settings", on ? "Settings_Toggle_On" : "Settings_Toggle_Off"));
        }
    }
}

// Clears the old model before looking for the new one, so each early return up to the
// instantiation leaves an empty preview, not the previous costume.
void CashShopUI::SwapCostumeModelInstance(const CostumeDef& def) {
    rt::GameObject* target = costumeDetailTargetRt.get();
    if (!target) return;
    if (rt::GameObject* old = costumeDetailModelInstance.get()) scene().destroyImmediate(old);
    costumeDetailModelInstance.reset();
    // Destroying a child shortens the list, so the walk runs from the end and the indices still to
    // come stay valid. With three children it visits 2, 1, 0; with none the body never runs.
    for (std::size_t i = target->childCount(); i-- > 0;) {
        rt::GameObject* c = target->child(i);
        if (c && IsModelChild(c->name())) scene().destroyImmediate(c);
    }
    if (def.modelUIPrefabName.empty()) return;
    const std::string path = std::string(CharController::kModelPrefix) + std::string(def.modelUIPrefabName);
    if (!rt::Scene::hasTemplate(path)) return;
    rt::GameObject* model = scene().instantiate(path, target);
    if (!model) return;
    model->setName(std::string(def.modelUIPrefabName));
    // The template is drawn in model units: scaled to the preview's height.
    const rt::RectTransform* tr = rt::rectOf(*target);
    // A target of 300 by 250 gives a scale of 250 * 0.8 = 200, the same value used when the target
    // has no rect.
    const float side = tr ? std::min(tr->rect().width, tr->rect().height) * 0.8f : 200.0f;
    model->transform().setLocalScale({side, side});
    if (rt::RectTransform* r = rt::rectOf(*model))
        r->setAnchoredPosition(kPreviewPosition);
    else
        model->transform().setLocalPosition(kPreviewPosition);
    // Stored before the weapon is drawn, because the returns below leave early and the next swap
    // must still find this model.
    costumeDetailModelInstance = model;

    // Puts the player's equipped weapon in the model's hand. If the weapon, its icon or a step of
    // the path Weapon, CenterW, Img is absent, the model keeps the picture its template came with.
    EquipmentManager* em = Equipment();
    const ItemInfo* weapon = em ? em->GetItemInfoWithEquipSlot(EquipmentManager::EquipmentSlot::Weapon0) : nullptr;
    if (!weapon) return;
    const std::string itemPath = weapon->GetItemPath();
    if (itemPath.empty()) return;
    const rt::Sprite sprite = IconCacheManager::GetIcon("Images/" + itemPath);
    if (!sprite.valid()) return;
    rt::GameObject* w = FindDeep(model, "Weapon");
    rt::GameObject* centre = w ? w->find("CenterW") : nullptr;
    rt::GameObject* img = centre ? centre->find("Img") : nullptr;
    if (rt::Image* picture = img ? img->getComponent<rt::Image>() : nullptr) {
        picture->setSprite(sprite);
        picture->setColor(rt::Color::white());
    }
}

// The order of the branches carries the rule: equipped implies owned, so it is tested first, and
// the purchase type counts only for a costume that is not owned.
void CashShopUI::RefreshCostumeDetailButton(const CostumeDef& def) {
    rt::GameObject* bt = costumeDetailBuyBtnTr.get();
    if (!bt) return;
    InAppPurchaseManager* iap = Iap();
    const int model = def.modelNum;
    const bool owned = CostumeShopHelper::IsOwned(model, iap);
    const bool equipped = owned && CostumeShopHelper::IsEquipped(model);
    // Holds the model number and fetches the managers when clicked, so it depends on neither def
    // nor a manager pointer from the time of binding.
    auto purchase = [this, model] {
        CostumeShopHelper::TryPurchaseOrEquip(scene(), model, Iap(), Equipment());
    };
    if (equipped) {
        ShowButtonText(bt, SafeLoc("CostumeUnequip"), rt::Color::white());
        BindButton(bt, true, [this] {
            CostumeShopHelper::Unequip(scene(), Equipment());
            RefreshAfterPurchase();
        });
    } else if (owned) {
        ShowButtonText(bt, SafeLoc("CostumeEquip"), rt::Color::white());
        BindButton(bt, true, [this, model] {
            CostumeShopHelper::EquipModel(scene(), model, Iap(), Equipment());
            RefreshAfterPurchase();
        });
    } else if (def.type == CostumePurchaseType::Gem) {
        ShowButtonPrice(bt, def.gemPrice);
        BindButton(bt, true, purchase);
    } else if (IsCostumeHidden(def)) {
        ShowButtonText(bt, kHidden, rt::Color::white());
        BindButton(bt, false, purchase);
    } else {
        ShowButtonText(bt, SafeLoc(def.costLocKey), rt::Color::white());
        // The condition's text is shown either way; meeting the condition only makes the button
        // clickable.
        BindButton(bt, CostumeShopHelper::IsConditionMet(model, getComponent<InventoryManager>()), purchase);
    }
}

// Flips the saved setting, counting a missing one as true, so the first call ever stores false.
// The inner block closes the save scope before the model is reset.
void CashShopUI::ChangeGeomsungOn() {
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setBool(CharController::GeomsungOnKey,
                                 !rt::SecurePrefs::getBool(CharController::GeomsungOnKey, true));
    }
    if (CharController* c = rt::findComponent<CharController>(scene(), "Player", true)) c->ResetModel();
    // The toggle's label is drawn by the costume detail, so it needs a redraw only while that tab
    // is on screen.
    if (IsOpen() && currentTab == ShopTab::Costume) RefreshCostumePanel(false);
}

}  // namespace game
