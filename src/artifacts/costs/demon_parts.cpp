// Upgrade costs of the demon-part artifacts.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendDemonParts(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
