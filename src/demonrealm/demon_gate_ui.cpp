/*
 * Static bridge to the goddess panel: each call finds the GoddessUI beside the current Instance
 * and does nothing when either is missing.
 */
#include "demonrealm/demon_gate_ui.h"

#include "demonrealm/demon_gate_manager.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"

namespace game {

void DemonGateUI::awake() { Instance = this; }

void DemonGateUI::onDestroy() {
    // A component destroyed after a newer one took over must leave the newer pointer alone.
    if (Instance == this) Instance = nullptr;
}

GoddessUI* DemonGateUI::Goddess() { return Instance ? Instance->gameObject().getComponent<GoddessUI>() : nullptr; }

bool DemonGateUI::IsOpen() {
    const GoddessUI* g = Goddess();
    return g && g->IsDemonDetailOpen();
}

void DemonGateUI::Show() {
    GoddessUI* g = Goddess();
    const DemonGateManager* m = DemonGateManager::Instance;
    if (g && m) g->OpenDemonDungeon(m->PortalBoss, false);
}

void DemonGateUI::Close() {
    // IsOpen has already proved that Goddess() is not null.
    if (IsOpen()) Goddess()->SetGoddessPanelOn(false);
}

void DemonGateUI::RefreshPresentation() {
    if (IsOpen()) Goddess()->RefreshDemonDetail();
}

void DemonGateUI::Present(int /*boss*/, int bossIndex) { selectedBoss = bossIndex; }

void DemonGateUI::HidePortrait() {
    // -1 stands for no boss.
    selectedBoss = -1;
    previewedBoss = -1;
}

}  // namespace game
