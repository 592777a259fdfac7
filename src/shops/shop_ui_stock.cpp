// The stage shop's stock: the new-floor reset, the roll of a floor's goods, the quick shop and
// the chatter's question about the stock.
#include "shops/shop_ui.h"

#include "platform/core/find_component.h"
#include "player/pet_manager.h"

namespace game {

void ShopUI::SetStageShopItemsPlusSet() {}
void ShopUI::SetStageShopItems() {}
void ShopUI::ClickQuickShopButton() {
    if (panelOn) return;
    const PetManager* pets = rt::findComponent<PetManager>(scene(), "GameManager");
    if (pets && pets->IsNowSameNowSetPetNum(PetManager::PetType::MerchantFairy)) SetShopPanel(true);
}
bool ShopUI::ChatterHasRareStock() const { return false; }
int ShopUI::RollItemLevel(int a) { return a; }
int ShopUI::HpPotionOf(int, int) { return 20000; }

}  // namespace game
