// Upgrade costs of the boss-relic artifacts.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendBossRelics(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
