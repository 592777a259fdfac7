#include "effects/auto_sell_rating_ui.h"

#include "platform/core/game_object.h"
#include "player/pet_manager.h"
#include "player/player_lookup.h"

namespace game {

void AutoSellRatingUI::awake() { CachedSibling(*this, petManager); }

bool AutoSellRatingUI::GetAutoSellRating(int rarity) const {
    if (rarity < 0 || rarity >= markableRarityNum || !autoSellOn) return false;
    if (!sellRatings[static_cast<std::size_t>(rarity)]) return false;
    const PetManager* pets = CachedSibling(*this, petManager);
    return pets && pets->IsNowSameNowSetPetNum(PetManager::PetType::MerchantFairy);
}

}  // namespace game
