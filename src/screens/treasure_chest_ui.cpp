#include "screens/treasure_chest_ui.h"

#include "monsters/treasure_chest_info.h"

namespace game {

void TreasureChestUI::SetTreasureChestInfo(TreasureChestInfo* chest) { treasureChestInfo = chest; }

TreasureChestInfo* TreasureChestUI::GetTreasureChestInfo() const { return treasureChestInfo.get(); }

}  // namespace game
