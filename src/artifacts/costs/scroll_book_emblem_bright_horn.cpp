// Upgrade costs of the scroll, book, emblem and bright horn.
#include "artifacts/costs/artifact_costs.h"

namespace game::artifact_costs {

void AppendScrollBookEmblemBrightHorn(int artNum, Row& row) {
    (void)artNum;
    (void)row;
}

}  // namespace game::artifact_costs
