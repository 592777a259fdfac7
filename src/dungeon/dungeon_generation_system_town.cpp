// The town of a tower floor's entry room: the magic-circle room's choice, the town's figures and
// their marks, and the dark merchant.
#include <cmath>
#include <cstdint>
#include <vector>

#include "bosses/boss_monster_info.h"
#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/stage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "monsters/npc_supporter.h"
#include "monsters/monster_templates.h"
#include "progression/npc_chatter_controller.h"

namespace game {

namespace {

using Direc = DungeonGenerator::Direc;

using dungeon_files::kSides;

// Only the sign of x changes, so repeating a call does no harm: a scale of 1.5 becomes -1.5 when
// mirrored, stays -1.5 if mirrored again, and returns to 1.5 when unmirrored.
void SetMirrored(rt::GameObject& obj, bool mirrored) {
    rt::Vec2 scale = obj.transform().localScale();
    scale.x = mirrored ? -std::fabs(scale.x) : std::fabs(scale.x);
    obj.transform().setLocalScale(scale);
}

}  // namespace

// Ranks every tower by one running number and tells whether the player's record comes to within
// one step of this one. With a last clear of 0, reached is 1, so at difficulty 0 the types 0 and 1
// have a town while type 2 needs a last clear of at least 1.
bool DungeonGenerationSystem::TownIsSet(int lastClearTowerBoss, int towerType, int towerDifficult) {
    // 64-bit: the stored record comes from outside data (a cloud load) and may hold any int.
    const std::int64_t reached = static_cast<std::int64_t>(lastClearTowerBoss) + 1;
    // Each step of difficulty adds towerNum to the rank. towerNum is widened before the
    // multiplication, so the product itself is computed in 64 bits as well.
    const std::int64_t here =
        static_cast<std::int64_t>(towerType) + static_cast<std::int64_t>(StageManager::towerNum) * towerDifficult;
    return reached >= here;
}

DungeonGenerationSystem::NpcPlacement DungeonGenerationSystem::BlacksmithPlacement(Direc entrySide,
                                                                                   rt::Vec2i realRoomSize) {
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    switch (entrySide) {
        case Direc::right: return {{0.67f * rrs.x, 2.0f}, false};
        case Direc::top: return {{2.0f, 0.67f * rrs.y}, true};
        case Direc::bottom: return {{2.0f, 0.33f * rrs.y}, true};
        default: return {{0.33f * rrs.x, 2.0f}, true};
    }
}

// An existing controller is reused, so a second call replaces the default path instead of stacking
// another component on the figure.
void DungeonGenerationSystem::AttachChatter(rt::GameObject* npc, const std::string& resourcePath) {
    if (!npc) return;
    NpcChatterController* chatter = npc->getComponent<NpcChatterController>();
    if (!chatter) chatter = npc->addComponent<NpcChatterController>();
    chatter->SetDefaultResourcePath(resourcePath, false);
}

// Keeps the marks over a figure readable whichever way it faces. The marks are children of the
// figure, so a negative x scale on it would mirror them too; each mark gets the figure's own sign,
// and the two cancel out. It reads the facing from the current scale, so it has to run after the
// figure has been turned.
void DungeonGenerationSystem::ForceSetNpcMarkIconEffectDirec(rt::GameObject* npc) {
    if (!npc) return;
    const bool facingRight = npc->transform().localScale().x > 0.0f;
    if (rt::GameObject* speech = npc->find("Speech")) SetMirrored(*speech, !facingRight);
    rt::GameObject* question = npc->find("Question");
    if (!question) return;
    const rt::Vec2 q = question->transform().localScale();
    const bool questionMirrored = q.x < 0.0f;
    // Equal values are the two cases that need a flip: facing right with a mirrored question mark,
    // or facing left with an unmirrored one. For a figure at x -1 and a mark at x 1 both are
    // false, so the mark goes to -1. A second call then finds them different and returns, so the
    // flip isn't undone.
    if (facingRight != questionMirrored) return;
    const rt::Vec2 flipped{-q.x, q.y};
    question->transform().setLocalScale(flipped);
    // The exclamation mark takes over the question mark's whole scale, size included, and is
    // touched only when the question mark had to be flipped.
    if (rt::GameObject* exclamation = npc->find(kExclamationMark)) exclamation->transform().setLocalScale(flipped);
}

namespace {

// Makes the town NPC of `path` hidden into `ref` unless it is already made or has no template.
void MakeTownNpc(rt::Scene& scene, rt::Ref<rt::GameObject>& ref, const char* path, const char* chatter) {
    // A figure that is already held is skipped, so MakeTownNpcs can be called again without making
    // doubles. A missing template leaves the reference empty, which the users of these references
    // check for.
    if (ref || !rt::Scene::hasTemplate(path)) return;
    rt::GameObject* npc = scene.instantiate(path);
    if (!npc) return;
    npc->setActive(false);
    if (chatter) DungeonGenerationSystem::AttachChatter(npc, chatter);
    ref = rt::Ref<rt::GameObject>(npc);
}

using TownNpc = DungeonGenerationSystem::TownNpc;
// Every figure of the town in the order they are placed.
constexpr TownNpc kTownFigures[] = {TownNpc::merchant, TownNpc::quest,   TownNpc::blacksmith, TownNpc::puppet,
                                    TownNpc::storageBox, TownNpc::goddess, TownNpc::knight0,  TownNpc::knight1};

// The object is touched only when its flag says it belongs to the current floor, but the flag is
// cleared in either case, even if the object is gone.
void HideTownNpc(rt::Ref<rt::GameObject>& ref, bool& on) {
    if (on)
        if (rt::GameObject* npc = ref.get()) npc->setActive(false);
    on = false;
}

}  // namespace

// The counterpart of BlacksmithPlacement: the same wall and the same facing, but the other third
// of the room. The offset is relative to the base point that PlaceTownNpc adds.
DungeonGenerationSystem::NpcPlacement DungeonGenerationSystem::MerchantPlacement(Direc entrySide,
                                                                                 rt::Vec2i realRoomSize) {
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    switch (entrySide) {
        case Direc::right: return {{0.33f * rrs.x, 2.0f}, false};
        case Direc::top: return {{2.0f, 0.33f * rrs.y}, true};
        case Direc::bottom: return {{2.0f, 0.67f * rrs.y}, true};
        default: return {{0.67f * rrs.x, 2.0f}, true};
    }
}

// Gives each figure's offset for the side the entry room is entered from. The second member of the
// result says whether the figure is to be turned at all; where it is false, PlaceTownNpc ignores
// the third and leaves the facing as it is. In each case the final return serves both top and
// bottom.
DungeonGenerationSystem::TownSpot DungeonGenerationSystem::TownPlacement(TownNpc npc, Direc side, rt::Vec2i realRoomSize) {
    const rt::Vec2 rrs = DungeonGenerator::ToVec2(realRoomSize);
    // Defined by exclusion, so a value outside the four sides is laid out as left, in line with
    // the default cases of the blacksmith and the merchant.
    const bool left = side != Direc::right && side != Direc::top && side != Direc::bottom;
    const bool right = side == Direc::right;
    const bool top = side == Direc::top;
    switch (npc) {
        case TownNpc::blacksmith: {
            const NpcPlacement p = BlacksmithPlacement(side, realRoomSize);
            return {p.offset, true, p.mirrored};
        }
        case TownNpc::merchant: {
            const NpcPlacement p = MerchantPlacement(side, realRoomSize);
            return {p.offset, true, p.mirrored};
        }
        case TownNpc::puppet:
            if (left) return {{0.33f * rrs.x, rrs.y - 2.5f}, true, true};
            if (right) return {{0.68f * rrs.x, rrs.y - 2.5f}, true, false};
            // For a room of 20 by 12 entered from the top this gives (18, 8.04), and from the
            // bottom (18, 3.96). The quest figure below uses the opposite thirds on the same wall,
            // so the two don't meet.
            return {{rrs.x - 2.0f, (top ? 0.67f : 0.33f) * rrs.y}, false, false};
        case TownNpc::quest:
            if (left) return {{0.67f * rrs.x, rrs.y - 2.5f}, true, true};
            if (right) return {{0.32f * rrs.x, rrs.y - 2.5f}, true, false};
            return {{rrs.x - 2.0f, (top ? 0.33f : 0.67f) * rrs.y}, true, false};
        case TownNpc::storageBox:
            if (left) return {{0.5f, 2.0f}, false, false};
            if (right) return {{rrs.x - 0.5f, 2.0f}, false, false};
            return {top ? rt::Vec2{2.0f, rrs.y - 1.0f} : rt::Vec2{2.0f, 0.0f}, false, false};
        case TownNpc::goddess:
            if (left) return {{rrs.x - 1.0f, rrs.y - 2.5f}, false, false};
            if (right) return {{1.0f, rrs.y - 2.5f}, false, false};
            return {top ? rt::Vec2{rrs.x - 2.0f, 0.5f} : rt::Vec2{rrs.x - 2.0f, rrs.y - 1.0f}, false, false};
        case TownNpc::knight0:
            // The knights stand 2.5 units to either side of the room's middle: with a height of 12
            // they are at y 3.5 and 8.5. For top and bottom the same spacing runs along x, and the
            // two face opposite ways.
            if (left) return {{rrs.x - 1.0f, rrs.y / 2.0f - 2.5f}, true, true};
            if (right) return {{1.0f, rrs.y / 2.0f - 2.5f}, true, false};
            return {{rrs.x / 2.0f - 2.5f, top ? 0.5f : rrs.y - 1.0f}, true, true};
        case TownNpc::knight1:
            if (left) return {{rrs.x - 1.0f, rrs.y / 2.0f + 2.5f}, true, true};
            if (right) return {{1.0f, rrs.y / 2.0f + 2.5f}, true, false};
            return {{rrs.x / 2.0f + 2.5f, top ? 0.5f : rrs.y - 1.0f}, true, false};
    }
    return {};
}

// May return null when the figure was never made; PlaceTownNpc and ForceSetNpcMarkIconEffectDirec
// accept that, so callers can pass the result straight on.
rt::GameObject* DungeonGenerationSystem::TownNpcObject(TownNpc npc) const {
    switch (npc) {
        case TownNpc::blacksmith: return blacksmithNPC.get();
        case TownNpc::merchant: return shopNPC.get();
        case TownNpc::puppet: return puppetNPC.get();
        case TownNpc::quest: return questNPC.get();
        case TownNpc::storageBox: return storageBoxNPC.get();
        case TownNpc::goddess: return goddessNPC.get();
        case TownNpc::knight0: return knightNPC0.get();
        case TownNpc::knight1: return knightNPC1.get();
    }
    return nullptr;
}

// Fills the references once and leaves every new figure hidden. Showing them is left to the
// placement code, which knows the floor's layout.
void DungeonGenerationSystem::MakeTownNpcs() {
    rt::Scene& sc = scene();
    MakeTownNpc(sc, blueMagicCircle, kBlueMagicCirclePath, nullptr);
    MakeTownNpc(sc, redMagicCircle, kRedMagicCirclePath, nullptr);
    MakeTownNpc(sc, yellowMagicCircle, kYellowMagicCirclePath, nullptr);
    MakeTownNpc(sc, shopNPC, kShopNpcPath, kShopChatter);
    MakeTownNpc(sc, questNPC, kQuestNpcPath, "NpcChatter/Quest");
    MakeTownNpc(sc, puppetNPC, kPuppetNpcPath, nullptr);
    MakeTownNpc(sc, blacksmithNPC, kBlacksmithNpcPath, kBlacksmithChatter);
    MakeTownNpc(sc, darkShopNPC, kDarkShopNpcPath, "NpcChatter/DarkShop");
    MakeTownNpc(sc, storageBoxNPC, kStorageBoxNpcPath, nullptr);
    MakeTownNpc(sc, goddessNPC, kGoddessNpcPath, "NpcChatter/Goddess");
    MakeTownNpc(sc, knightNPC0, kKnightNpcPath, "NpcChatter/Guard");
    MakeTownNpc(sc, knightNPC1, kKnightNpcPath, "NpcChatter/Guard");
    for (int i = 0; i < kQuickPortalSlots; ++i) {
        const std::string path = QuickHomePortalPath(i);
        const auto slot = static_cast<std::size_t>(i);
        // Both portals of a slot come from one path. That works because MakeTownNpc looks at the
        // reference and not at the path, so each reference gets an object of its own, as with the
        // two knights above.
        MakeTownNpc(sc, quickHomePortals[slot], path.c_str(), nullptr);
        MakeTownNpc(sc, quickDungeonPortals[slot], path.c_str(), nullptr);
    }
}

// Returns the circles and the town figures to the off state before a floor is set up. The knights
// and the dark merchant are not handled here; SetMagicCircleRoom switches those itself.
void DungeonGenerationSystem::DisableMagicCircle() {
    HideTownNpc(redMagicCircle, redMagicCircleOn);
    HideTownNpc(blueMagicCircle, blueMagicCircleOn);
    HideTownNpc(shopNPC, shopNpcOn);
    HideTownNpc(questNPC, questNpcOn);
    HideTownNpc(blacksmithNPC, blacksmithNpcOn);
    HideTownNpc(puppetNPC, puppetNpcOn);
    HideTownNpc(storageBoxNPC, storageBoxNpcOn);
    HideTownNpc(goddessNPC, goddessNpcOn);
    // The yellow circle has no flag of its own, so it is hidden without a condition.
    if (rt::GameObject* yellow = yellowMagicCircle.get()) yellow->setActive(false);
}

// Offsets count from a point 3 right and 1 up from the entry cell's origin, so an offset of (2, 4)
// ends at (5, 5) from that origin. Activation comes last, so the figure appears already in its
// place and facing the right way.
void DungeonGenerationSystem::PlaceTownNpc(rt::GameObject* npc, const TownSpot& at) {
    if (!npc) return;
    npc->transform().setPosition(CellOrigin(firstPos) + rt::Vec2{3.0f, 1.0f} + at.offset);
    npc->transform().setZ(0.0f);
    if (at.turn) SetMirrored(*npc, at.mirrored);
    npc->setActive(true);
}

// Sets up the circle room and the town for the current floor. The order matters: old figures are
// hidden first, then the floor must offer a room for the circle and the record must allow a town,
// and only after that are flags set and figures placed. It needs firstPos, bossPos, firstDirec and
// the map to be final.
void DungeonGenerationSystem::SetMagicCircleRoom() {
    DisableMagicCircle();

    // Tells whether a side of the room at `to` is open towards `room`. Rooms that merely lie next
    // to each other with a closed side between them don't count as joined, and a cell without a
    // room is joined to nothing.
    auto joined = [this](rt::Vec2i room, rt::Vec2i to) {
        const Room* r = map.Find(to);
        if (!r) return false;
        for (Direc d : kSides)
            if (r->IsOpen(d) && DungeonGenerator::Neighbour(to, d) == room) return true;
        return false;
    };
    std::vector<rt::Vec2i> candidates;
    for (const Room& r : map) {
        const rt::Vec2i c = r.cell();
        // The circle stays out of the entry and boss rooms and out of every room one open side
        // away from them, so it is never found right at the start or next to the boss.
        if (c == bossPos || c == firstPos || joined(c, bossPos) || joined(c, firstPos)) continue;
        // A secret room counts only once it has been opened; otherwise the circle could lie where
        // the player sees no way in.
        if (r.isSecretRoom && !r.isOpened) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) return;

    const StageManager* stage = Stage();
    const StageManager::Tower position = stage ? stage->tower : StageManager::Tower{0, 1, 0};
    const int lastClear = rt::SecurePrefs::getInt(BossMonsterInfo::LastClearTowerBossKey, 0);
    // Cleared before the town check, so that FirstSetRoom does nothing on a floor without a town.
    knightsPlaced = false;
    if (!TownIsSet(lastClear, position.type, position.difficult)) {
        // This list includes the knights, which DisableMagicCircle leaves alone. The flags are
        // already off by now, so SetActiveMagicCircle won't bring the figures back when the player
        // enters the room.
        for (TownNpc npc : kTownFigures)
            if (rt::GameObject* obj = TownNpcObject(npc)) obj->setActive(false);
        if (rt::GameObject* dark = darkShopNPC.get()) dark->setActive(false);
        darkShopNpcOn = false;
        return;
    }

    // The healing circle's room and colour, drawn from a generator of the floor's own (seeded by
    // its position and layout), so that the draws after the floor's build (the monsters') stay
    // what a seed gives them.
    {
        std::uint64_t seed = 0x9E3779B97F4A7C15ull;
        auto mix = [&seed](std::int64_t v) {
            // Each step depends on the seed so far, so the order of the values matters as well as
            // the values. Adding, dropping or reordering an input changes the circle's room and
            // colour on existing floors. Negative coordinates are fine, since the conversion to
            // unsigned wraps in a defined way.
            seed ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
        };
        for (const std::int64_t v : {std::int64_t{position.type}, std::int64_t{position.floor}, std::int64_t{position.difficult},
                                     std::int64_t{firstPos.x}, std::int64_t{firstPos.y}, std::int64_t{bossPos.x},
                                     std::int64_t{bossPos.y}, static_cast<std::int64_t>(candidates.size())})
            mix(v);
        for (const Room& r : map)
            for (bool open : r.direc) mix(open ? 1 : 0);
        rt::GeneratorSource floorDraws(seed);
        // The scope holds until the end of this block, so both draws below must stay inside it,
        // and in this order, to keep their results.
        rt::Random::ScopedSource scope(floorDraws);
        // The list can't be empty here because of the early return above, so there is at least one
        // room to draw from.
        magicRoomPos = candidates[static_cast<std::size_t>(rt::Random::range(0, static_cast<int>(candidates.size())))];
        magicCircleType = rt::Random::range(0, 2) == 1 ? 1 : 0;
    }
    // Type 1 is blue and type 0 red. The circle is only flagged and moved here;
    // SetActiveMagicCircle shows it when it is called for magicRoomPos.
    rt::GameObject* circle = magicCircleType == 1 ? blueMagicCircle.get() : redMagicCircle.get();
    (magicCircleType == 1 ? blueMagicCircleOn : redMagicCircleOn) = true;
    if (circle) circle->transform().setPosition(GetRoomCenter(magicRoomPos));
    if (rt::GameObject* yellow = yellowMagicCircle.get()) yellow->transform().setPosition(GetRoomCenter(firstPos));

    shopNpcOn = questNpcOn = blacksmithNpcOn = puppetNpcOn = storageBoxNpcOn = true;
    // The goddess depends on the player's record alone, not on the tower being played, so she can
    // be absent from a town whose other figures are all there.
    goddessNpcOn = lastClear >= kGoddessFromLastClear;
    if (rt::GameObject* goddess = goddessNPC.get()) goddess->setActive(goddessNpcOn);

    if (rt::GameObject* puppet = puppetNPC.get())
        if (MonsterInfo* info = puppet->getComponent<MonsterInfo>()) {
            info->SetMonster(false, true);
            info->SetRoom(firstPos.x, firstPos.y);
        }
    for (TownNpc npc : kTownFigures) {
        // PlaceTownNpc activates whatever it places, so a goddess not yet earned has to be skipped
        // or she would appear.
        if (npc == TownNpc::goddess && !goddessNpcOn) continue;
        PlaceTownNpc(TownNpcObject(npc), TownPlacement(npc, firstDirec, realRoomSize));
    }
    // The knights are set up once they stand (active) at their posts, so that their decision
    // loops start; each post is where it was placed.
    for (rt::GameObject* knight : {knightNPC0.get(), knightNPC1.get()}) {
        if (!knight) continue;
        if (MonsterInfo* info = knight->getComponent<MonsterInfo>()) {
            info->SetMonster(false, false);
            info->SetRoom(firstPos.x, firstPos.y);
        }
        // The post is read back from the transform, so this must come after the placing loop;
        // before it, the knight would be given its old position.
        if (auto* action = knight->getComponent<NpcSupporterAction>()) action->SetStandPos(knight->transform().position());
    }
    knightsPlaced = true;
    // Has to follow the placing, which may have just changed the sign of the figures' x scale.
    for (TownNpc npc : {TownNpc::quest, TownNpc::merchant, TownNpc::puppet, TownNpc::blacksmith})
        ForceSetNpcMarkIconEffectDirec(TownNpcObject(npc));
    if (goddessNpcOn) GoddessNpcMarkCheckAndSet();

    // The dark merchant starts each floor hidden and appears only through DarkShopNpcOn or
    // DarkShopNpcOnAtPosition.
    if (rt::GameObject* dark = darkShopNPC.get()) dark->setActive(false);
    darkShopNpcOn = false;
}

// Hands the knights to the monster manager as occupants of the entry cell. It works only after
// SetMagicCircleRoom has placed them, and does nothing in the other world or when this object
// carries no MonsterManager.
void DungeonGenerationSystem::FirstSetRoom() {
    if (!knightsPlaced || otherWorld) return;
    MonsterManager* manager = gameObject().getComponent<MonsterManager>();
    if (!manager) return;
    for (rt::GameObject* knight : {knightNPC0.get(), knightNPC1.get()})
        if (knight) manager->FirstSetRoom(firstPos.x, firstPos.y, knight);
}

// Shows or hides what belongs to the room at chkPos; other cells are ignored. The flags are read
// but not changed, so hiding the entry room and showing it again restores the same set of figures.
// The two branches don't compete, because the entry room is never a candidate for the circle.
void DungeonGenerationSystem::SetActiveMagicCircle(rt::Vec2i chkPos, bool on) {
    auto follow = [on](rt::GameObject* obj, bool flag) {
        // A figure whose flag is off is left as it is, even when `on` is false, and one already in
        // the wanted state isn't switched again.
        if (obj && flag && obj->activeSelf() != on) obj->setActive(on);
    };
    if (chkPos == magicRoomPos) {
        follow(redMagicCircle.get(), redMagicCircleOn);
        follow(blueMagicCircle.get(), blueMagicCircleOn);
    } else if (chkPos == firstPos) {
        follow(yellowMagicCircle.get(), !otherWorld);
        follow(shopNPC.get(), shopNpcOn);
        follow(questNPC.get(), questNpcOn);
        follow(blacksmithNPC.get(), blacksmithNpcOn);
        follow(puppetNPC.get(), puppetNpcOn);
        follow(storageBoxNPC.get(), storageBoxNpcOn);
        follow(goddessNPC.get(), goddessNpcOn);
    }
}

// 0 clears both marks, 1 asks for the question mark and any other value for the exclamation mark.
// The exclamation mark has priority: after 2, a call with 1 changes nothing, and only 0 followed
// by 1 brings the question mark up.
void DungeonGenerationSystem::QuestNpcMarkOn(int t) {
    rt::GameObject* quest = questNPC.get();
    if (!quest) return;
    rt::GameObject* question = quest->find(kQuestionMark);
    rt::GameObject* exclamation = quest->find(kExclamationMark);
    if (t == 1) {
        if (question && !(exclamation && exclamation->activeSelf())) question->setActive(true);
    } else if (t == 0) {
        if (question) question->setActive(false);
        if (exclamation) exclamation->setActive(false);
    } else {
        if (question) question->setActive(false);
        if (exclamation) exclamation->setActive(true);
    }
}

// Goes by the object's activity alone, parents included, so the result is null while the entry
// room is hidden.
rt::GameObject* DungeonGenerationSystem::ActiveGoddess() const {
    rt::GameObject* goddess = goddessNPC.get();
    return goddess && goddess->activeInHierarchy() ? goddess : nullptr;
}

// Needs both the flag and real activity: the flag stays on while the entry room is hidden, so it
// can't tell on its own whether the figure is standing there.
rt::GameObject* DungeonGenerationSystem::GetQuestNpcTransform() const {
    rt::GameObject* quest = questNPC.get();
    return quest && questNpcOn && quest->activeInHierarchy() ? quest : nullptr;
}

rt::GameObject* DungeonGenerationSystem::GetBlacksmithNpcTransform() const {
    rt::GameObject* smith = blacksmithNPC.get();
    return smith && blacksmithNpcOn && smith->activeInHierarchy() ? smith : nullptr;
}

void DungeonGenerationSystem::DarkShopNpcOn(bool on) { DarkShopNpcOnAtPosition(GetBossPosCenter(), on); }

// The flag is recorded even if the merchant was never made. The object is moved before it is
// shown, and its speech mark follows the same switch.
void DungeonGenerationSystem::DarkShopNpcOnAtPosition(rt::Vec2 position, bool on) {
    darkShopNpcOn = on;
    rt::GameObject* dark = darkShopNPC.get();
    if (!dark) return;
    dark->transform().setPosition(position);
    dark->setActive(on);
    DarkShopNpcMarkOn(on);
}

void DungeonGenerationSystem::DarkShopNpcMarkOn(bool on) {
    if (rt::GameObject* dark = darkShopNPC.get())
        if (rt::GameObject* mark = dark->find(kSpeechMark)) mark->setActive(on);
}

void DungeonGenerationSystem::BlacksmithNpcMarkOn(bool on) {
    rt::GameObject* smith = blacksmithNPC.get();
    if (!smith) return;
    if (rt::GameObject* mark = smith->find(kExclamationMark)) mark->setActive(on);
}

void DungeonGenerationSystem::ShopNpcMarkOn(bool on) {
    rt::GameObject* merchant = shopNPC.get();
    if (!merchant) return;
    if (rt::GameObject* mark = merchant->find("Speech")) mark->setActive(on);
}

}  // namespace game
