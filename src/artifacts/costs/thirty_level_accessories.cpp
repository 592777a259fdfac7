// Upgrade costs of the thirty-level accessories.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendThirtyLevelAccessories(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
