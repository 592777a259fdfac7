// Upgrade costs of the slime artifacts and the shining stone.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendSlimeArtifactsAndShiningStone(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
