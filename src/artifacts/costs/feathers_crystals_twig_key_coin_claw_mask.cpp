// Upgrade costs of the feathers, crystals, twig, key, coin, claw and mask.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendFeathersCrystalsTwigKeyCoinClawMask(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
