// The floor's doors with their floor portals and the boss room's skull braziers.
#include <algorithm>
#include <cmath>

#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/portal_object_script.h"
#include "dungeon/stage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "settings/audio/background_music_manager.h"
#include "settings/display/light2d_twinkle.h"

namespace game {

namespace {

using Direc = DungeonGenerator::Direc;

// Matches the four spots listed in SetBossRoomObjects. It is the planned number: skullLightObj
// holds fewer when the template is missing or an instantiate fails.
constexpr int kSkullLights = 4;
using dungeon_files::kOtherWay;

// Decides the portal kind of the boss door: 6 on an ordinary floor or 4 in the other world when
// true, 1 in both when false.
bool IsTopFloorOfTower12(const StageManager::Tower& t) {
    return t.type == 12 && t.floor == StageManager::towerMaxFloor[12];
}

}  // namespace

// Joins a side stem and a difficulty suffix, so bottom with difficulty 2 gives "DownDoorHell".
// Difficulty 0 or an unlisted one gives the bare stem; a side outside the four gives an empty
// string.
std::string DungeonGenerationSystem::DoorName(Direc side, int difficulty) {
    const char* stem = nullptr;
    switch (side) {
        case Direc::left: stem = "LeftDoor"; break;
        case Direc::right: stem = "RightDoor"; break;
        case Direc::top: stem = "TopDoor"; break;
        case Direc::bottom: stem = "DownDoor"; break;
        default: return {};
    }
    const char* suffix = "";
    switch (difficulty) {
        case 1: suffix = "Nightmare"; break;
        case 2: suffix = "Hell"; break;
        case 3: suffix = "Challenge"; break;
        case 4: suffix = "Transcendence"; break;
        case 5: suffix = "Hero"; break;
        case 6:
        case 7:
        case 8:
        case 9: suffix = "Mythic"; break;
        default: break;
    }
    return std::string(stem) + suffix;
}

std::string DungeonGenerationSystem::GetDoorDirecStr(Direc side) const {
    const StageManager* stage = stageManager.get();
    // Without a stage manager the difficulty counts as 0, which selects the names without a
    // suffix.
    return DoorName(side, stage ? stage->GetDifficultLevel() : 0);
}

// Offset of a door from its room's cell origin, with y growing towards the top door. For a
// roomSize of 20 by 12: left (1.5, 5), right (16.5, 5), top (9, 8.5), bottom (9, 0.5).
rt::Vec2 DungeonGenerationSystem::GetDoorDirecVec(Direc side) const {
    const rt::Vec2 rs = DungeonGenerator::ToVec2(roomSize);
    switch (side) {
        case Direc::left: return {1.5f, rs.y / 2.0f - 1.0f};
        case Direc::right: return {rs.x - 3.5f, rs.y / 2.0f - 1.0f};
        case Direc::top: return {rs.x / 2.0f - 1.0f, rs.y - 3.5f};
        case Direc::bottom: return {rs.x / 2.0f - 1.0f, 0.5f};
        default: return {0.0f, 0.0f};
    }
}

// The tower style number closes the path: top at difficulty 1 in style 3 ends in
// "TopDoorNightmare3". Each combination in use needs a template of that name, or MakeDoor builds
// nothing.
std::string DungeonGenerationSystem::DoorTemplatePath(Direc side) const {
    return kSystemPrefabRoot + GetDoorDirecStr(side) + std::to_string(CurrentTowerStyle());
}

// Gives null when the door, its portal child or the script is absent, so callers need only one
// test and may pass a null door.
PortalObjectScript* DungeonGenerationSystem::FloorPortalOf(rt::GameObject* door) {
    if (!door) return nullptr;
    rt::GameObject* portal = door->find(kFloorPortalChild);
    return portal ? portal->getComponent<PortalObjectScript>() : nullptr;
}

rt::GameObject* DungeonGenerationSystem::MakeDoor(Direc side, rt::Vec2i room, int portalKind, bool curtainsShown) {
    const std::string path = DoorTemplatePath(side);
    // A missing template yields null rather than a door; the callers store that as an empty
    // reference, which OnPortal later passes over.
    if (!rt::Scene::hasTemplate(path)) return nullptr;
    rt::GameObject* door = scene().instantiate(path, objectsTf.get());
    if (!door) return nullptr;
    door->transform().setPosition(CellOrigin(room) + GetDoorDirecVec(side));
    if (PortalObjectScript* portal = FloorPortalOf(door)) portal->SetType(portalKind);
    for (const char* curtain : {"Curtain0", "Curtain1"})
        if (rt::GameObject* c = door->find(curtain)) c->setActive(curtainsShown);
    return door;
}

// Leaves the reference empty in every case, so calling it again on the same field does nothing.
void DungeonGenerationSystem::HideOldObject(rt::Ref<rt::GameObject>& ref) {
    // It stands below "Objects", whose children MapGenerationSetting has already queued for the
    // end of the frame; hidden at once, an old portal or dummy meets no one before then. Without
    // "Objects" it stands at the root and is destroyed here.
    if (rt::GameObject* obj = ref.get()) {
        obj->setActive(false);
        if (!objectsTf) scene().destroy(obj);
    }
    ref.reset();
}

// Must run before new doors are stored: once the fields are overwritten, the old objects can no
// longer be reached through them. HideOldObject empties the references but keeps their slots,
// hence the clear() for the list.
void DungeonGenerationSystem::HideOldDoorsAndBraziers() {
    HideOldObject(bossDoor);
    HideOldObject(firstDoor);
    for (rt::Ref<rt::GameObject>& light : skullLightObj) HideOldObject(light);
    skullLightObj.clear();
}

// Needs the room cells and sizes of the new floor, and on an ordinary floor also bossDirec and
// firstDirec, to be set beforehand.
void DungeonGenerationSystem::SetBossRoomObjects() {
    StageManager* stage = Stage();
    const StageManager::Tower position = stage ? stage->tower : StageManager::Tower{0, 1, 0};
    HideOldDoorsAndBraziers();
    if (otherWorld) {
        skullLightNum = 0;
        const int type = stage ? stage->GetTowerType(true) : static_cast<int>(StageManager::OtherWorldType::None);
        // Other kinds of other world get no doors at all; the old ones are already hidden and both
        // references stay empty.
        if (type != kOtherWay) return;
        // The sides are fixed here and written to the fields, so later readers of firstDirec and
        // bossDirec agree with the doors built below.
        firstDirec = Direc::left;
        bossDirec = Direc::right;
        bossDoor = rt::Ref<rt::GameObject>(MakeDoor(Direc::right, bossPos, IsTopFloorOfTower12(position) ? 4 : 1, false));
        firstDoor = rt::Ref<rt::GameObject>(MakeDoor(Direc::left, firstPos, 0, false));
        return;
    }

    bossDoor = rt::Ref<rt::GameObject>(MakeDoor(bossDirec, bossPos, IsTopFloorOfTower12(position) ? 6 : 1, false));
    const bool firstFloorOfAll = position.type == 0 && position.floor == 1;
    // The entry door gets kind 4 only for type 0, floor 1, and kind 0 elsewhere. It is also the
    // one door made with its curtains shown.
    firstDoor = rt::Ref<rt::GameObject>(MakeDoor(firstDirec, firstPos, firstFloorOfAll ? 4 : 0, true));

    // Reset before the template check, so a floor without braziers still gets its change of boss
    // music; a flag left over from the last floor would block it.
    bossRoomTurnOn = false;
    skullLightNum = kSkullLights;
    const std::string path = SkullLightTemplatePath(CurrentTowerStyle());
    if (!rt::Scene::hasTemplate(path)) return;
    // The quarter points of the boss room; 0.75 in single precision.
    const float quarterX = std::floor(static_cast<float>(realRoomSize.x) / 4.0f) + 3.5f;
    // For a realRoomSize of 18 by 10 the spots are x 7.5 and 16.5, y 3.5 and 8.5. Rounding one
    // down and the other up keeps each pair centred on half the size plus 3 in x and plus 1 in y.
    const float quarterY = std::floor(static_cast<float>(realRoomSize.y) / 4.0f) + 1.5f;
    const float threeX = std::ceil(0.75f * static_cast<float>(realRoomSize.x)) + 2.5f;
    const float threeY = std::ceil(0.75f * static_cast<float>(realRoomSize.y)) + 0.5f;
    const rt::Vec2 origin = CellOrigin(bossPos);
    for (const rt::Vec2 at : {rt::Vec2{quarterX, quarterY}, rt::Vec2{quarterX, threeY}, rt::Vec2{threeX, quarterY},
                              rt::Vec2{threeX, threeY}}) {
        rt::GameObject* light = scene().instantiate(path, objectsTf.get());
        if (!light) continue;
        light->transform().setPosition(origin + at);
        skullLightObj.emplace_back(light);
    }
}

// Only ever switches on: 0 means the entry door and 1 the boss door; other values are ignored.
void DungeonGenerationSystem::SettingPortal(int t) {
    if (t == 0 || t == 1) OnPortal(true, t);
}

// Any other t selects a null door, which FloorPortalOf accepts. The script's second argument is
// true just for the boss door.
void DungeonGenerationSystem::OnPortal(bool on, int t) {
    rt::GameObject* door = t == 1 ? bossDoor.get() : t == 0 ? firstDoor.get() : nullptr;
    if (PortalObjectScript* portal = FloorPortalOf(door)) portal->OnPortal(on, t == 1);
}

// Takes effect once per ordinary floor, until SetBossRoomObjects clears bossRoomTurnOn; in the
// other world neither lights nor music change.
void DungeonGenerationSystem::ActiveBossRoomLight() {
    if (otherWorld || bossRoomTurnOn) return;
    for (const rt::Ref<rt::GameObject>& light : skullLightObj) {
        rt::GameObject* obj = light.get();
        rt::GameObject* fire = obj ? obj->find(kFireEffectChild) : nullptr;
        if (!fire) continue;
        fire->setActive(true);
        if (auto* flame = fire->getComponent<rt::ParticleSystem2D>()) flame->play();
        // The glow is a child of the fire, while the twinkle sits on the brazier itself, so either
        // may be absent without stopping the other.
        if (rt::GameObject* glow = fire->find(kFireLightChild)) glow->setActive(true);
        if (auto* twinkle = obj->getComponent<Light2dTwinkle>()) twinkle->TurnOnLight(true);
    }
    bossRoomTurnOn = true;
    // The found manager is kept, so the scene is searched again only while the reference is empty.
    if (!backgroundMusicManager)
        backgroundMusicManager = rt::findComponent<BackgroundMusicManager>(scene(), "BgmManager", true);
    if (BackgroundMusicManager* music = backgroundMusicManager.get()) music->SetChangeBossBgm(true);
}

}  // namespace game
