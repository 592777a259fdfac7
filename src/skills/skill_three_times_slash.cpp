/*
 * Runs the cast as one coroutine: each pass plays a part's flash and sound, sets its push, then
 * opens its box for 0.07 s.
 */
#include "skills/skill_three_times_slash.h"

namespace game {

rt::Routine SkillThreeTimesSlash::AttackRoutine() {
    clock_.Start();
    const int s = strike::ToggleHalfStep();
    PlayPlayerState(s != 0 ? "Attack2" : "Attack");
    strike::SkillDelay(0.7f);
    strike::Invulnerable(true);
    strike::Lunge(50.0f);
    co_await clock_.Wait(0.033);
    for (std::size_t i = 0; i < kParts; ++i) {
        ShakeCamera(0);
        strike::Play(pss[i].get());
        strike::Play(sound[i].get());
        UsePushOf(i);
        if (i + 1 < kParts) {
            co_await clock_.Wait(0.07);
        } else {
            // The last swing plays whichever state the opening one did not.
            PlayPlayerState(s != 0 ? "Attack" : "Attack2");
            strike::ToggleHalfStep();
            strike::Lunge(80.0f);
            // This extra wait delays the last box: 0.313 + 0.033 + 0.07 = 0.416 s.
            co_await clock_.Wait(0.033);
            co_await clock_.Wait(0.07);
        }
        strike::SetBox(myCols[i].get(), true);
        co_await clock_.Wait(0.07);
        strike::SetBox(myCols[i].get(), false);
        attackedColList.clear();
    }
    strike::Invulnerable(false);
    co_await clock_.Wait(0.6);
    End();
}

}  // namespace game
