// Takes back the stars a fresh save's titles hold from the first frame (Novice,
// DestinedChallenger and FirstStep), and their bonuses, for tests whose figures leave the titles
// out.
#pragma once

#include "progression/title/title_database.h"
#include "progression/title/title_saved_state.h"
#include "progression/title_manager.h"

namespace game::test {

inline void ClearTitleStars(TitleManager& titles) {
    for (const TitleDefinition& def : TitleDatabase::All()) TitleSavedState::SetStars(def.id, 0);
    titles.Unequip();  // stores no title and recomputes the player's figures
}

}  // namespace game::test
