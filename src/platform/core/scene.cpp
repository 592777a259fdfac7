/*
 * Drives a scene's objects and components through their whole life. An attached component enters
 * the registry and every hook list, then is awoken, enabled and started, and only after its start
 * do the frame phases call its hooks. Those phases share the pending and destroy queues. Ordinary
 * destroy requests are only queued, and the end of the frame carries them out, compacts the lists
 * and then performs a requested reload. Lists are walked by slot while callbacks run, so removal
 * blanks a slot and leaves the shifting to that late compaction.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/save_scope.h"
#include "platform/core/static_resets.h"
#include "platform/core/time.h"

namespace rt {

namespace {
// A function-local static is built on first use, so a template registered during static
// initialisation elsewhere finds the map ready. The transparent comparator lets a string_view be
// looked up without building a string.
std::map<std::string, TemplateBuilder, std::less<>>& templateRegistry() {
    static std::map<std::string, TemplateBuilder, std::less<>> reg;
    return reg;
}

// "Prefabs/UI/Coin" gives "Coin"; a path without a slash comes back whole, and one ending in a
// slash gives an empty name.
std::string lastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

void Application::openUrl(const std::string& url) {
    // With no handler installed the request is dropped silently.
    if (s_openUrl) s_openUrl(url);
}

Scene::Scene(std::string name) : name_(std::move(name)), routines_(std::make_unique<RoutineScheduler>()) {
    // The first scene alive becomes the current one; a later scene has to be set explicitly.
    if (!s_current) s_current = this;
}

Scene::~Scene() {
    // Must come first: destroying objects stops their routines and notifies the systems, so both
    // have to exist still. The current-scene pointer is cleared last, which lets an onDestroy call
    // reach the scene through it.
    shutdown();
    routines_->clear();
    systems_.clear();
    systemsByType_.clear();
    if (s_current == this) s_current = nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    // The map owns the object and is keyed by its address, so other methods can ask whether a
    // pointer is still alive with objects_.count() and never read through it.
    objects_.emplace(raw, std::move(obj));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        // A child made under an inactive parent starts inactive in the hierarchy, so its
        // components do not awake until it is activated.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

void Scene::registerTemplate(std::string path, TemplateBuilder builder) {
    // Registering a path a second time replaces the earlier builder.
    templateRegistry()[std::move(path)] = std::move(builder);
}

bool Scene::hasTemplate(std::string_view path) {
    auto& reg = templateRegistry();
    return reg.find(path) != reg.end();
}

GameObject* Scene::instantiate(std::string_view templatePath, GameObject* parent) {
    auto& reg = templateRegistry();
    auto it = reg.find(templatePath);
    if (it == reg.end()) {
        Log::warning("[Scene] no template at \"" + std::string(templatePath) + "\"");
        return nullptr;
    }
    // The batch holds back awake calls until the builder has finished, so no component awakes in a
    // half-built object.
    beginBatch();
    GameObject* root = createObject(lastSegment(templatePath) + "(Clone)", parent);
    it->second(*root);
    endBatch();
    return root;
}

GameObject* Scene::instantiate(std::string_view templatePath, Vec2 position, GameObject* parent) {
    // This outer batch keeps the depth above zero when the inner instantiate ends its own (2 down
    // to 1), so the position is in place before any awake call.
    beginBatch();
    GameObject* root = instantiate(templatePath, parent);
    if (root) root->transform().setPosition(position);
    endBatch();
    return root;
}

GameObject* Scene::clone(const GameObject& original, GameObject* parent) {
    struct Copier {
        Scene& scene;
        GameObject* copy(const GameObject& src, GameObject* parent, std::string name) {
            GameObject* dst = scene.createObject(std::move(name), parent);
            dst->tag_ = src.tag_;
            dst->layer_ = src.layer_;
            dst->activeSelf_ = src.activeSelf_;
            // Written directly rather than through an activation change, so no callbacks fire
            // here. An active source copied under an inactive parent gets false.
            dst->activeInHierarchy_ = src.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
            Transform& t = dst->transform();
            t.setLocalPosition(src.transform().localPosition());
            t.setLocalZ(src.transform().localZ());
            t.setLocalRotation(src.transform().localRotation());
            t.setLocalScale(src.transform().localScale());
            for (auto& c : src.components_) {
                if (c->destroyQueued_) continue;
                // A component that returns no copy is left off the clone.
                if (auto cc = c->cloneComponent()) {
                    // Has to be set before the batch ends, because enableIfReady reads it right
                    // after awake.
                    cc->enabled_ = c->enabled_;
                    dst->attach(std::move(cc));
                }
            }
            // Children keep their plain names; only the root of the copy gets "(Clone)".
            for (GameObject* ch : src.children_)
                if (!ch->destroyQueued_) copy(*ch, dst, ch->name_);
            return dst;
        }
    };
    beginBatch();
    Copier c{*this};
    GameObject* root = c.copy(original, parent, original.name() + "(Clone)");
    endBatch();
    return root;
}

void Scene::destroy(GameObject* obj, float delaySeconds) {
    if (!obj || obj->destroyQueued_) return;
    if (delaySeconds > 0.0f) {
        // The object is not marked yet and stays fully in use. A call at game time 10.0 with a
        // delay of 2.5 falls due at the first end of frame where the time is 12.5 or more. The
        // handle allows the object to be destroyed earlier by other means.
        delayedDestroys_.push_back({Ref<GameObject>(obj), Time::timeAsDouble() + delaySeconds});
        return;
    }
    // Marking at once hides the object from searches and makes repeated requests return early. Its
    // components' live marks are left alone, so their hooks go on until the queue is flushed.
    obj->destroyQueued_ = true;
    destroyQueue_.push_back(obj);
}

void Scene::destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    // Clears the live marks now, so even the hook pass in progress skips this component if its
    // slot is still ahead. onDisable and onDestroy wait for the flush.
    refreshLive(*component);
    componentDestroyQueue_.push_back(component);
}

void Scene::destroyImmediate(GameObject* obj) {
    if (!obj) return;
    destroyNow(obj);
}

void Scene::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // A reload looks for the persistent flag on root objects only, so a child has to become a root
    // to be kept.
    if (obj->parent_) obj->setParent(nullptr, true);
    obj->persistent_ = true;
}

void Scene::removeRoot(GameObject* obj) { roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end()); }
void Scene::addRoot(GameObject* obj) { roots_.push_back(obj); }

namespace {
// Searches depth first: a root, then all its descendants, then the next root. Skipping an inactive
// or queued root skips everything below it too.
GameObject* findIn(const std::vector<GameObject*>& list, std::string_view name, bool includeInactive) {
    for (GameObject* g : list) {
        if (g->destroyQueued()) continue;
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (g->name() == name) return g;
        if (GameObject* d = g->findDeep(name, includeInactive)) return d;
    }
    return nullptr;
}

// "/A/B/C" loses its leading slash and splits into the root name "A" and the rest "B/C", which is
// resolved below that root. When several roots are called "A", the next is tried if the rest is
// not found, or is inactive, under the first.
GameObject* findPath(const std::vector<GameObject*>& roots, std::string_view path, bool includeInactive) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots) {
        if (r->destroyQueued() || r->name() != first) continue;
        GameObject* g = rest.empty() ? r : r->find(rest);
        if (g && (includeInactive || g->activeInHierarchy())) return g;
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::find(std::string_view nameOrPath) const {
    // Any slash selects the path search, so an object whose own name contains one is not matched
    // by name here.
    if (nameOrPath.find('/') != std::string_view::npos) return findPath(roots_, nameOrPath, false);
    return findIn(roots_, nameOrPath, false);
}

GameObject* Scene::findIncludingInactive(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return findPath(roots_, nameOrPath, true);
    return findIn(roots_, nameOrPath, true);
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& [raw, obj] : objects_)
        if (!raw->destroyQueued_ && raw->activeInHierarchy_ && raw->tag_ == tag) out.push_back(raw);
    // The object map has no defined order; sorting by instance id makes the result repeatable.
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->instanceId() < b->instanceId(); });
    return out;
}

// ---------------------------------------------------------------- lifecycle

void Scene::componentAttached(Component& c) {
    // The slot numbers stored on the component let unlist and refreshLive reach its entries
    // without a search.
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    // Which hooks the class defines is not known yet, so it is listed under all of them; runHook
    // drops it from a list after the first call that proves the hook undefined. The live mark
    // starts at 0 because the component has not started.
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        c.hookIndex_[h] = hooks_[h].items.size();
        hooks_[h].items.push_back(&c);
        hooks_[h].live.push_back(0);
    }
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(&c);
    } else {
        awakeIfReady(c);
    }
}

void Scene::awakeIfReady(Component& c) {
    // An inactive owner only postpones the awake: objectActivationChanged tries again on
    // activation. The flag is raised before the call so that awake cannot be entered twice, and it
    // also makes duplicates in the pending list harmless.
    if (c.awoken_ || c.destroyQueued_ || !c.owner_->activeInHierarchy_) return;
    c.awoken_ = true;
    guardedCall(c, "awake", [&] { c.awake(); });
    enableIfReady(c);
}

void Scene::enableIfReady(Component& c) {
    // enabledCalled_ pairs the callbacks: onEnable is not repeated without an onDisable between,
    // and onDisable runs only after an onEnable.
    if (!c.awoken_ || c.enabledCalled_ || !c.enabled_ || c.destroyQueued_ || !c.owner_->activeInHierarchy_) return;
    c.enabledCalled_ = true;
    refreshLive(c);
    // When the guarded call reports failure, the component is not queued for its start.
    if (!guardedCall(c, "onEnable", [&] { c.onEnable(); })) return;
    // Disabling and enabling again before the start can queue a component twice; runStarts skips
    // the second entry through started_.
    if (!c.started_) pendingStart_.push_back(&c);
}

void Scene::disableIfEnabled(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    refreshLive(c);
    guardedCall(c, "onDisable", [&] { c.onDisable(); });
}

void Scene::setComponentEnabled(Component& c, bool on) {
    if (on) {
        // The caller must have set enabled_ already, since enableIfReady tests it. A component not
        // yet awoken needs nothing here: its awake continues into enableIfReady.
        if (c.awoken_) enableIfReady(c);
    } else {
        disableIfEnabled(c);
    }
}

void Scene::objectActivationChanged(GameObject& obj) {
    if (obj.activeInHierarchy_) {
        // Indexed on purpose: a callback may attach a component and reallocate the vector, which
        // would break an iterator.
        for (std::size_t i = 0; i < obj.components_.size(); ++i) {
            Component& c = *obj.components_[i];
            if (c.awoken_) {
                enableIfReady(c);
            } else if (batchDepth_ > 0) {
                pendingAwake_.push_back(&c);
            } else {
                awakeIfReady(c);
            }
        }
    } else {
        for (std::size_t i = 0; i < obj.components_.size(); ++i) {
            Component& c = *obj.components_[i];
            routines_->stopAll(c);  // deactivation ends routines before the disable call
            disableIfEnabled(c);
        }
    }
}

void Scene::endBatch() {
    // An end without a matching begin is ignored.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    // Each round swaps the list out first, because an awake call can create objects and add to
    // pendingAwake_ while the round runs.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> list;
        list.swap(pendingAwake_);
        for (Component* c : list) awakeIfReady(*c);
    }
}

void Scene::runStarts() {
    // A start call may create components that need a start as well; they get it in a further round
    // of the same call. After 64 rounds the remainder stays queued for the next call, so endless
    // creation cannot hang the frame.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        std::vector<Component*> list;
        list.swap(pendingStart_);
        for (Component* c : list) {
            // A component disabled in the meantime is dropped, not lost: enabling it again queues
            // it again, as started_ is still false.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            refreshLive(*c);
            guardedCall(*c, "start", [c] { c->start(); });
        }
    }
}

// Slots are blanked but not shifted while a pass runs, because compaction waits for the end of the
// frame; the index therefore stays valid whatever the calls destroy.
template <class F>
void Scene::runHook(FrameHook hook, std::string_view callName, F&& call) {
    HookList& list = hooks_[static_cast<std::size_t>(hook)];
    // One bit per hook, at the hook's enum value: a hook with value 2 has the mask 4. The
    // eight-bit type leaves room for values 0 to 7.
    const auto undefined = static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    // Components added during the pass are not started yet and are skipped. A call may change
    // what later slots hold and whether they are live: both are read at each slot.
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!list.live[i]) continue;
        Component* c = list.items[i];
        guardedCall(*c, callName, [&] { call(*c); });
        // Still in its slot (so not destroyed by the call) and the base version ran: the class
        // does not define this hook, so it is never called again.
        if (list.items[i] == c && (c->undefinedHooks_ & undefined)) {
            list.items[i] = nullptr;
            list.live[i] = 0;
            list.firstHole = std::min(list.firstHole, i);
            list.dirty = true;
        }
    }
}

std::size_t Scene::hookedComponentCount(FrameHook hook) const {
    const HookList& list = hooks_[static_cast<std::size_t>(hook)];
    // Blank slots remain until compaction, so the list's size alone would count too many.
    return static_cast<std::size_t>(
        std::count_if(list.items.begin(), list.items.end(), [](const Component* c) { return c != nullptr; }));
}

void Scene::runBeginFrame() {
    // Raised by the begin, fixed and update phases alike, so a reload requested from any of them
    // waits for the end of the frame even if a phase is run by itself.
    inFrame_ = true;
    for (auto& s : systems_) s->beginFrame(*this);
}

void Scene::runFixedStep() {
    inFrame_ = true;
    // Run in every step, so an active component created in one fixed step is started before the
    // hooks of the next.
    runStarts();
    runHook(FrameHook::FixedUpdate, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
    for (auto& s : systems_) s->physicsStep(*this);
    routines_->resume(RoutineScheduler::Phase::Fixed);
}

void Scene::runUpdate() {
    inFrame_ = true;
    // Components enabled during the update calls below wait for the next runStarts, so their first
    // update is normally in the next frame.
    runStarts();
    runHook(FrameHook::Update, "update", [](Component& c) { c.update(); });
    routines_->resume(RoutineScheduler::Phase::Update);
    for (auto& s : systems_) s->afterUpdate(*this);
}

void Scene::runLateUpdate() {
    // No starts are run here: a component created during update gets neither start nor lateUpdate
    // in this phase.
    runHook(FrameHook::LateUpdate, "lateUpdate", [](Component& c) { c.lateUpdate(); });
    for (auto& s : systems_) s->afterLateUpdate(*this);
}

void Scene::runRender() {
    for (auto& s : systems_) s->render(*this);
}

void Scene::runEndOfFrame() {
    routines_->resume(RoutineScheduler::Phase::EndOfFrame);
    for (auto& s : systems_) s->endFrame(*this);
    // Due delays are turned into ordinary requests before the flush, so those objects go in this
    // same frame. Entries whose object has died already are discarded.
    if (!delayedDestroys_.empty()) {
        double now = Time::timeAsDouble();
        std::vector<DelayedDestroy> keep;
        std::vector<GameObject*> due;
        for (auto& d : delayedDestroys_) {
            if (!d.obj) continue;
            if (now >= d.at) due.push_back(d.obj.get());
            else keep.push_back(d);
        }
        delayedDestroys_.swap(keep);
        for (GameObject* g : due) destroy(g);
    }
    flushDestroyQueue();
    // Lowered before the rebuild, which is no longer part of the frame. Several reload requests in
    // one frame only set the same flag and give one rebuild.
    inFrame_ = false;
    if (reloadPending_) {
        reloadPending_ = false;
        rebuild();
    }
}

void Scene::flushDestroyQueue() {
    // onDestroy calls may queue more destruction, hence the rounds. What is left after 16 stays
    // queued for the next flush.
    for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        std::vector<Component*> comps;
        // Components go before objects: destroying an object first would free components that this
        // local list still points to.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) destroyComponentNow(c);
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        // Destroying a parent frees its children, which may stand later in this list. The map
        // lookup spots them by address alone.
        for (GameObject* g : objs)
            if (objects_.count(g)) destroyNow(g);
    }
    compactLists();
}

// The slots before the first null one keep their places: only those after it move.
void Scene::compactLists() {
    if (componentsDirty_) {
        // With slots A, null, B, null, C and the first hole at 1, B moves to 1 and C to 2, and the
        // size becomes 3. Creation order is kept, and each moved component learns its new index,
        // without which unlist would miss it.
        std::size_t w = componentsFirstHole_;
        for (std::size_t i = w; i < components_.size(); ++i) {
            if (!components_[i]) continue;
            components_[w] = components_[i];
            components_[w]->registryIndex_ = w;
            ++w;
        }
        components_.resize(w);
        componentsFirstHole_ = w;
        componentsDirty_ = false;
    }
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        HookList& list = hooks_[h];
        if (!list.dirty) continue;
        // The mark in live has to move together with its item, as runHook reads the two by the
        // same index.
        std::size_t w = list.firstHole;
        for (std::size_t i = w; i < list.items.size(); ++i) {
            if (!list.items[i]) continue;
            list.items[w] = list.items[i];
            list.live[w] = list.live[i];
            list.items[w]->hookIndex_[h] = w;
            ++w;
        }
        list.items.resize(w);
        list.live.resize(w);
        list.firstHole = w;
        list.dirty = false;
    }
}

void Scene::refreshLive(Component& c) {
    // Object activity needs no test of its own: deactivation goes through disableIfEnabled, which
    // lowers enabledCalled_. Call this after changing any of the three flags.
    const std::uint8_t on = c.started_ && c.enabledCalled_ && !c.destroyQueued_ ? 1 : 0;
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        HookList& list = hooks_[h];
        const std::size_t i = c.hookIndex_[h];
        // A stored index can be out of date once the hook dropped the component, and the slot may
        // then hold another one; the pointer comparison keeps that one's mark untouched.
        if (i < list.items.size() && list.items[i] == &c) list.live[i] = on;
    }
}

// Takes a component off the scene's lists (its slots read null until the lists are compacted).
void Scene::unlist(Component& c) {
    if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
        // Blanked rather than erased, so the stored indices of the other components and any
        // running pass stay correct.
        components_[c.registryIndex_] = nullptr;
        componentsFirstHole_ = std::min(componentsFirstHole_, c.registryIndex_);
        componentsDirty_ = true;
    }
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        HookList& list = hooks_[h];
        const std::size_t i = c.hookIndex_[h];
        if (i < list.items.size() && list.items[i] == &c) {
            list.items[i] = nullptr;
            list.live[i] = 0;
            list.firstHole = std::min(list.firstHole, i);
            list.dirty = true;
        }
    }
}

void Scene::destroyComponentNow(Component* c) {
    GameObject* owner = c->owner_;
    routines_->stopAll(*c);
    disableIfEnabled(*c);
    // A component that never awoke gets no onDestroy. The systems are told afterwards, while the
    // component still exists.
    if (c->awoken_) guardedCall(*c, "onDestroy", [c] { c->onDestroy(); });
    for (auto& s : systems_) s->componentDestroyed(*this, *c);
    unlist(*c);
    auto dropFrom = [c](std::vector<Component*>& v) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); };
    // These queues hold plain pointers, so the component must be out of them before it is freed
    // below.
    dropFrom(pendingStart_);
    dropFrom(pendingAwake_);
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Erasing the owning pointer frees the component; c must not be used after this.
            list.erase(it);
            owner->contactCallsStale_ = true;
            break;
        }
}

void Scene::destroyNow(GameObject* obj) {
    // Gather the subtree, children after parents.
    std::vector<GameObject*> subtree;
    // For a root R with children A and B, and C under A, the order is R, A, B, C. The reverse
    // walks below therefore take C, B, A, R, each child before its parent.
    subtree.push_back(obj);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* ch : subtree[i]->children_) subtree.push_back(ch);
    // Marked before any callback, so a destroy request for one of these objects from onDisable or
    // onDestroy returns at once.
    for (GameObject* g : subtree) g->destroyQueued_ = true;
    // Disable everything first, then the destroy calls, then free.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (auto& c : (*it)->components_) {
            routines_->stopAll(*c);
            disableIfEnabled(*c);
        }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        for (auto& c : (*it)->components_) {
            // Set before onDestroy so that nothing the call does can enable the component again.
            c->destroyQueued_ = true;
            refreshLive(*c);
            if (c->awoken_) guardedCall(*c, "onDestroy", [&c] { c->onDestroy(); });
        }
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            for (auto& s : systems_) s->componentDestroyed(*this, *c);
            unlist(*c);
        }
        for (auto& s : systems_) s->objectDestroyed(*this, *g);
    }
    std::unordered_set<Component*> gone;
    for (GameObject* g : subtree)
        for (auto& c : g->components_) gone.insert(c.get());
    // Leaving a pointer in one of these queues would make a later start, awake or flush read freed
    // memory.
    auto dropFrom = [&gone](std::vector<Component*>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&gone](Component* c) { return gone.count(c) > 0; }), v.end());
    };
    dropFrom(pendingStart_);
    dropFrom(pendingAwake_);
    dropFrom(componentDestroyQueue_);
    // Only the top object is detached; the links inside the subtree disappear with it.
    obj->detachFromParent();
    std::unordered_set<GameObject*> goneObjs(subtree.begin(), subtree.end());
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&goneObjs](GameObject* g) { return goneObjs.count(g) > 0; }),
                        destroyQueue_.end());
    // Everything is marked before the first object is freed, so no destructor runs while part of
    // the subtree is still unmarked.
    for (GameObject* g : subtree) {
        g->markDead();
        for (auto& c : g->components_) c->markDead();
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_.erase(*it);
}

void Scene::clearNonPersistent() {
    // Gathered first, because destroying a root changes roots_ during the walk. The check against
    // objects_ covers a root that another's callbacks destroyed already.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    for (GameObject* g : doomed)
        if (objects_.count(g)) destroyNow(g);
    // Forgets the delays of kept objects as well.
    delayedDestroys_.clear();
    for (auto& s : systems_) s->sceneCleared(*this);
}

void Scene::reload() {
    // The caller is often a component that the rebuild would free, so inside a frame the request
    // is only noted.
    if (inFrame_) {
        reloadPending_ = true;
        return;
    }
    rebuild();
}

void Scene::rebuild() {
    clearNonPersistent();
    // What the old objects saved as they went is on the device before the new ones read it
    // (the build below is an operation of its own).
    SaveScope::flush();
    // The old objects are gone (their onDestroy saw the statics as they were); the new ones
    // are built on start values.
    StaticResets::resetScene();
    load();
}

void Scene::load() {
    // Declared first and so closed last: the awake calls made by endBatch still fall inside the
    // scope, and their writes join the same commit. Within an outer scope this one only adds to
    // the depth, and the commit waits for the outer one.
    SaveScope build;
    beginBatch();
    if (builder_) builder_(*this);
    endBatch();
}

void Scene::shutdown() {
    // Makes a repeated call harmless, such as the destructor's after an explicit shutdown.
    if (objects_.empty()) return;
    // Raised around the teardown so that onDisable and onDestroy can tell quitting from ordinary
    // destruction. It is lowered at the end even if broadcastQuit had raised it earlier.
    Application::setQuitting(true);
    // A copy, as destroying roots alters roots_. Persistent objects are included here.
    std::vector<GameObject*> all(roots_.begin(), roots_.end());
    for (GameObject* g : all)
        if (objects_.count(g)) destroyNow(g);
    objects_.clear();
    roots_.clear();
    components_.clear();
    componentsFirstHole_ = 0;
    for (HookList& list : hooks_) list = {};
    pendingStart_.clear();
    pendingAwake_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    Application::setQuitting(false);
}

// ---------------------------------------------------------------- systems and signals

void Scene::addSystemImpl(std::type_index type, std::unique_ptr<SceneSystem> s) {
    // A second system of the same type takes over the lookup, while both keep running in the
    // phases.
    systemsByType_[type] = s.get();
    systems_.push_back(std::move(s));
    // Systems of equal order keep the sequence in which they were added. The sort moves owning
    // pointers, not systems, so pointers handed out stay valid, but adding a system from within a
    // phase would invalidate that phase's loop.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

namespace {
// Components created during the broadcast are not in the snapshot and do not get the signal. One
// that is awoken but not started does.
template <class F>
void broadcast(const std::vector<Component*>& comps, std::string_view callName, F&& f) {
    // Handles, not pointers: an earlier call may destroy a later component.
    const std::vector<Ref<Component>> snapshot(comps.begin(), comps.end());
    for (const Ref<Component>& ref : snapshot) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->awoken()) guardedCall(*c, callName, [&] { f(*c); });
    }
}
}  // namespace

void Scene::broadcastPause(bool paused) {
    broadcast(components_, "onApplicationPause", [&](Component& c) { c.onApplicationPause(paused); });
}
void Scene::broadcastFocus(bool focused) {
    broadcast(components_, "onApplicationFocus", [&](Component& c) { c.onApplicationFocus(focused); });
}
void Scene::broadcastQuit() {
    // Stays raised after this call, so code that runs between the signal and the shutdown sees it.
    Application::setQuitting(true);
    broadcast(components_, "onApplicationQuit", [](Component& c) { c.onApplicationQuit(); });
}
void Scene::broadcastLowMemory() {
    broadcast(components_, "onLowMemory", [](Component& c) { c.onLowMemory(); });
    // Iterating over a copy lets a listener add or remove listeners; one removed during the pass
    // is still called this time.
    auto listeners = lowMemoryListeners_;
    for (auto& [id, fn] : listeners) fn();
}
void Scene::broadcastLanguageChanged() {
    broadcast(components_, "onLanguageChanged", [](Component& c) { c.onLanguageChanged(); });
}

int Scene::addLowMemoryListener(std::function<void()> fn) {
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
    int id = nextListenerId_++;
    lowMemoryListeners_[id] = std::move(fn);
    return id;
}
void Scene::removeLowMemoryListener(int id) { lowMemoryListeners_.erase(id); }

}  // namespace rt
