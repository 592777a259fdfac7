// Upgrade costs of the late artifacts and demon relics.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendLateArtifactsAndDemonRelics(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
