/*
 * Watches the number of root objects in the scene and logs the ones with suspicious traits. start
 * takes the baseline, update runs CheckNewObjects at intervals, and a rise in the count makes it
 * go through the roots, report those that ShouldTrack picks and remember their ids.
 * OnDungeonTransition is a separate report over the whole object tree, which neither reads nor
 * changes that state. The results go to the log alone.
 */
#include "hud/object_creation_tracker.h"

#include <vector>

#include "platform/core/call_stack.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/format.h"

namespace game {

namespace {

std::string PositionText(const rt::GameObject& obj) {
    const rt::Vec2 p = obj.transform().position();
    return rt::Format::applyInvariant("({0:F2}, {1:F2})", p.x, p.y);
}

// The class name without its namespaces.
std::string ShortTypeName(const rt::Component& c) {
    // The last "::" marks the cut and the 2 skips its colons, so "game::NotifyManager" gives
    // "NotifyManager".
    const std::string full = rt::componentClassName(c);
    const auto cut = full.rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

// Adds obj before its descendants. The pointers are borrowed, so the list is good only while no
// object in the tree is destroyed.
void CollectAll(const rt::GameObject& obj, std::vector<const rt::GameObject*>& out) {
    out.push_back(&obj);
    for (std::size_t i = 0; i < obj.childCount(); ++i) CollectAll(*obj.child(i), out);
}

}  // namespace

// The transform is not part of components(), hence the added 1: an object with one further
// component counts 2, and a result below 2 means a bare transform.
int ObjectCreationTracker::ComponentCount(const rt::GameObject& obj) {
    return 1 + static_cast<int>(obj.components().size());
}

void ObjectCreationTracker::start() {
    lastChildCount = static_cast<int>(scene().roots().size());
    rt::Log::info(rt::Format::applyInvariant("[Tracker] 초기 씬 오브젝트 수: {0}", lastChildCount));
}

void ObjectCreationTracker::update() {
    timer += rt::Time::deltaTime();
    if (timer < checkInterval) return;
    timer = 0.0f;
    CheckNewObjects();
}

void ObjectCreationTracker::CheckNewObjects() {
    const std::vector<rt::GameObject*>& roots = scene().roots();
    const int count = static_cast<int>(roots.size());
    if (count > lastChildCount) {
        rt::Log::warning(rt::Format::applyInvariant("[Tracker] 오브젝트 증가 감지: {0} -> {1} (+{2})", lastChildCount,
                                                    count, count - lastChildCount));
        for (const rt::GameObject* obj : roots) {
            // The remembered id keeps a root from being reported twice. The loop covers all roots,
            // so a matching one that existed before the rise is reported too.
            if (!obj || trackedObjects.count(obj->instanceId()) || !ShouldTrack(*obj)) continue;
            trackedObjects.insert(obj->instanceId());
            rt::Log::error("[Tracker] 의심스러운 오브젝트 발견: " + obj->name());
            rt::Log::error(rt::Format::applyInvariant("  InstanceID: {0}", obj->instanceId()));
            rt::Log::error("  위치: " + PositionText(*obj));
            LogComponentsOnObject(*obj);
            rt::Log::error("  생성 스택 트레이스:\n" + rt::currentCallStack());
        }
    }
    // Stored after a fall as well, so later growth is measured from the lower count: 10, then 7,
    // then 9 logs 7 -> 9 (+2).
    lastChildCount = count;
}

bool ObjectCreationTracker::ShouldTrack(const rt::GameObject& obj) {
    const std::string& name = obj.name();
    if (name.find(rt::GameObject::kDefaultName) != std::string::npos) return true;
    if (name.find("Clone") != std::string::npos && obj.childCount() == 0) return true;
    return ComponentCount(obj) < 2;
}

void ObjectCreationTracker::LogComponentsOnObject(const rt::GameObject& obj) {
    if (ComponentCount(obj) < 2) {
        rt::Log::error("  컴포넌트: 없음 (Transform만 있는 빈 오브젝트)");
        return;
    }
    std::string line = "  컴포넌트: Transform";
    for (const auto& c : obj.components()) line += ", " + (c ? ShortTypeName(*c) : std::string("null"));
    rt::Log::error(line);
}

void ObjectCreationTracker::OnDungeonTransition(const std::string& fromFloor, const std::string& toFloor) {
    rt::Log::info("[Tracker] ===== 던전 전환: " + fromFloor + " -> " + toFloor + " =====");
    std::vector<const rt::GameObject*> all;
    for (const rt::GameObject* root : scene().roots()) CollectAll(*root, all);
    rt::Log::info(rt::Format::applyInvariant("[Tracker] 전환 시점 총 오브젝트 수: {0}", all.size()));
    // Gathered first because the count is logged ahead of the single entries.
    std::vector<const rt::GameObject*> unnamed;
    for (const rt::GameObject* obj : all)
        if (obj->name().find(rt::GameObject::kDefaultName) != std::string::npos) unnamed.push_back(obj);
    if (unnamed.empty()) return;
    rt::Log::warning(std::string("[Tracker] '") + rt::GameObject::kDefaultName +
                     rt::Format::applyInvariant("' 개수: {0}", unnamed.size()));
    for (const rt::GameObject* obj : unnamed)
        rt::Log::warning(rt::Format::applyInvariant("  - {0} at {1}", obj->name(), PositionText(*obj)));
}

}  // namespace game
