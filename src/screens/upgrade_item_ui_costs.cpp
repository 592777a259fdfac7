// The rules of one upgrade step: ceilings, costs by level band, affordability and the mark.
#include "screens/upgrade_item_ui.h"

namespace game {

UpgradeItemUI::UpgradeCost UpgradeItemUI::GetUpgradeCost(const ItemInfo* /*item*/) const { return {}; }
rt::BigInt UpgradeItemUI::GetGoldMultiplier(int /*level*/, const rt::BigInt& /*baseGold*/) { return rt::BigInt{-1}; }
int UpgradeItemUI::GetZirlMultiplier(int /*level*/, int /*baseZirl*/) { return -1; }
int UpgradeItemUI::GetReinforceStoneAmount(int /*level*/) { return -1; }
bool UpgradeItemUI::CheckItemPossible(const ItemInfo& /*item*/) const { return false; }
void UpgradeItemUI::StageStartCheckPossibleUpgrade() { ++stageStartCheckCount; }

}  // namespace game
