// The stage shop's trade: prices, buying, selling, the buy-back list, the count buttons and the
// reload.
#include "shops/shop_ui.h"

namespace game {

double ShopUI::ResaleFactor(int level) { return 0.10005 - 0.00005 * level; }
ShopUI::ShopPrice ShopUI::StockPrice(const ItemInfo&, int) const { return {}; }
ShopUI::ShopPrice ShopUI::ResalePrice(const ItemInfo&, int) const { return {}; }
ShopUI::ShopPrice ShopUI::BuyPriceOfShown(const ItemInfo& entry, int n) const {
    return nowShopType == 1 ? ResalePrice(entry, n) : StockPrice(entry, n);
}
void ShopUI::ClickBuyBt() {}
void ShopUI::ClickSellBt() {
    // Until the sale is built: a call with nothing to sell leaves sell mode.
    if (selectedModeOn && selectedAccumCostGold.sign() <= 0 && selectedAccumCostZirl <= 0) {
        SetAllFocusOff();
        SetSelectedMode();
    }
}
void ShopUI::ClickBuyOrSellBt() {}
void ShopUI::ClickChangeItemNum(int) {}
void ShopUI::EndChangeItemNum() {}
void ShopUI::SetReloadPopup(bool) {}
void ShopUI::ReloadOk() {}
void ShopUI::AddToBuyBack(std::vector<Entry>&, const Entry&, int) {}
void ShopUI::ChatterRecordBuy(const ItemInfo&, BuyTally&) {}
void ShopUI::ChatterRecordSell(const ItemInfo&, int, SellTally&) {}
void ShopUI::AfterTradeHooks(int, bool) {}

}  // namespace game
