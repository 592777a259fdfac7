// The widgets of the stage shop's screen, built in code: "Canvas" / "ShopPanel" and the cell
// template "Prefabs/UI/ItemInShop".
#include "shops/shop_ui.h"

namespace game {

void BuildShopPanel(rt::GameObject&) {}

}  // namespace game
