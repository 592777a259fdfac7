// Upgrade costs of the black-dragon traces.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendBlackDragonTraces(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
