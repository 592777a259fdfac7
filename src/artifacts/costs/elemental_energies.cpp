// Upgrade costs of the elemental energies.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendElementalEnergies(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
