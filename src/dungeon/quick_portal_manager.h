// The quick portals of a floor, on the host object "GameManager": a pair joins a far room (its
// home portal, type 0..4, 4 the boss room's) and the entry room (its dungeon portal, type
// 100 + i). Standing in one (QuickPortalObjectScript) offers the HUD's quick-portal button, whose
// use moves the player to the partner.
//
// The retry portal an other-world boss leaves behind (QuickRetryPortalScript) reports itself
// here while the player stands in it; the portal key uses it before the portal panel.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class Collider2D;
}  // namespace rt

namespace game {

class CharControlUI;
class DungeonGenerationSystem;
class QuickRetryPortalScript;
class SoundEffectManager;

class QuickPortalManager : public rt::Component {
public:
    void awake() override;

    // Moves the player to the partner of the quick portal last touched (quickPortalType): its
    // spot from DungeonGenerationSystem::GetQuickPortalPositionAndPlayOnParticle, unless that is
    // (0, 0) (a hidden partner: nobody moves); then quickPortalType becomes -1 and the
    // quick-portal sound plays, also when nobody moved. Nothing when quickPortalType is -1.
    void UseQuickPortal();
    void SetQuickPortalType(int n) { quickPortalType = n; }
    int GetQuickPortalTypeNum() const { return quickPortalType; }

    void SetReadyRetryPortal(QuickRetryPortalScript* portal);
    // Uses the retry portal the player stands in: true; false without one.
    bool TryUseRetryPortal();
    // Destroys every retry portal and forgets the ready one (the stage change calls it).
    void ClearAllRetryPortals();

    // The quick portal the player stands in (or touched last); -1 before the first and after a
    // use.
    int quickPortalType = -1;
    // Moves made (a use whose partner was shown).
    int moveCount = 0;
    rt::Ref<QuickRetryPortalScript> readyRetryPortal;
    rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;
    rt::Ref<SoundEffectManager> soundEffectManager;
};

// A quick portal: type 0..4 stands in a far room, 100 + i in the entry room.
class QuickPortalObjectScript : public rt::Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    void awake() override;
    void SetType(int t) { type = t; }

    // The player entering: the HUD's quick-portal button for this type, and the manager's
    // quickPortalType <- type. Leaving: the button hides when the manager's type is -1 or this
    // portal's (else the player already stands in another quick portal).
    void onTriggerEnter2D(rt::Collider2D& other) override;
    void onTriggerExit2D(rt::Collider2D& other) override;

    int type = 0;
    rt::Ref<CharControlUI> charControlUI;
    rt::Ref<QuickPortalManager> quickPortalManager;
};

}  // namespace game
