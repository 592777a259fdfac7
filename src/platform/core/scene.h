// The one scene ("MainScene"): owns every game object, calls components in the documented order
// (see component.h), runs timed routines and hosts the engine systems (physics, drawing, ...).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace rt {

class Scene;
class RoutineScheduler;

// An engine service that takes part in the frame (physics, animation, drawing, input, ...).
// Systems run in ascending order() within each phase.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual int order() const { return 0; }
    virtual void beginFrame(Scene&) {}        // before any component call of the frame (input)
    virtual void physicsStep(Scene&) {}       // after fixedUpdate of every component
    virtual void afterUpdate(Scene&) {}       // after update and routines (animators)
    virtual void afterLateUpdate(Scene&) {}   // after lateUpdate (camera, layout)
    virtual void render(Scene&) {}            // draw the frame
    virtual void endFrame(Scene&) {}          // after end-of-frame routines
    virtual void objectDestroyed(Scene&, GameObject&) {}
    virtual void componentDestroyed(Scene&, Component&) {}
    virtual void sceneCleared(Scene&) {}      // every non-persistent object is gone
};

// Builds an object from a template path ("Prefabs/...").
using TemplateBuilder = std::function<void(GameObject& root)>;

class Scene {
public:
    explicit Scene(std::string name = "MainScene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // The scene the game runs in (set by the runner; tests make their own).
    static Scene* current() { return s_current; }
    static void setCurrent(Scene* s) { s_current = s; }

    // --- Objects ---
    GameObject* createObject(std::string name = GameObject::kDefaultName, GameObject* parent = nullptr);
    // Creates an object from a registered template, named "<last path segment>(Clone)".
    // Returns nullptr (and logs) when no template has that path.
    GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templatePath, Vec2 position, GameObject* parent = nullptr);
    // Copies a live object and its subtree (components that support copying), named "<name>(Clone)".
    GameObject* clone(const GameObject& original, GameObject* parent = nullptr);

    // Destroys at the end of the frame (or after a delay in game seconds).
    void destroy(GameObject* obj, float delaySeconds = 0.0f);
    void destroy(Component* component);
    // Destroys at once; not allowed from inside a call of the object itself.
    void destroyImmediate(GameObject* obj);

    // Kept through a reload of the scene.
    void dontDestroyOnLoad(GameObject* obj);

    // Active objects only: "Name" searches the whole scene; "A/B/C" is a path from a root object.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findIncludingInactive(std::string_view nameOrPath) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_) {
            auto part = r->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    std::size_t objectCount() const { return objects_.size(); }
    // The components a per-frame hook is still called on: those whose class defines it, and
    // those not called yet (a component leaves the list at its first call of the base version).
    std::size_t hookedComponentCount(FrameHook hook) const;

    // --- Templates ---
    static void registerTemplate(std::string path, TemplateBuilder builder);
    static bool hasTemplate(std::string_view path);

    // --- Reload ---
    // Builds the scene's content; called at start and on every reload.
    void setBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
    // Rebuilds the scene at the end of the current frame (or at once, outside a frame): the
    // objects not kept through a reload are destroyed, the statics of StaticSpan::Scene reset
    // (static_resets.h), then the builder runs.
    void reload();
    bool reloadPending() const { return reloadPending_; }
    // Builds the content now (the first load). Objects made here awake together. The build is one
    // game operation: what it changes in saved state is one commit (SaveScope), as on a reload.
    void load();

    // --- Batched creation: awake calls wait until the outermost batch ends ---
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // --- Systems ---
    template <class T>
    T* system() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args>
    T* addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        addSystemImpl(std::type_index(typeid(T)), std::move(s));
        return raw;
    }

    // --- Frame phases (the runner calls these; see Runner) ---
    void runStarts();
    void runBeginFrame();
    void runFixedStep();
    void runUpdate();
    void runLateUpdate();
    void runRender();
    void runEndOfFrame();

    // Application signals to every active, enabled component.
    void broadcastPause(bool paused);
    void broadcastFocus(bool focused);
    void broadcastQuit();
    void broadcastLowMemory();
    void broadcastLanguageChanged();
    // Ends the scene: every component is disabled and destroyed (quitting flag is set first).
    void shutdown();

    RoutineScheduler& routines() { return *routines_; }

    // Called by Component/GameObject.
    void componentAttached(Component& c);
    void setComponentEnabled(Component& c, bool on);
    void objectActivationChanged(GameObject& obj);

    // Registers one more callback on the low-memory signal (static caches use it).
    int addLowMemoryListener(std::function<void()> fn);
    void removeLowMemoryListener(int id);

private:
    friend class GameObject;
    void addSystemImpl(std::type_index type, std::unique_ptr<SceneSystem> s);
    void awakeIfReady(Component& c);
    void enableIfReady(Component& c);
    void disableIfEnabled(Component& c);
    void flushDestroyQueue();
    void destroyNow(GameObject* obj);
    void destroyComponentNow(Component* c);
    void clearNonPersistent();
    void rebuild();  // the steps of a reload
    void removeRoot(GameObject* obj);
    void addRoot(GameObject* obj);
    // Calls one per-frame hook of every started, enabled component whose class defines it.
    template <class F>
    void runHook(FrameHook hook, std::string_view callName, F&& call);
    void unlist(Component& c);
    void compactLists();

    static inline Scene* s_current = nullptr;

    std::string name_;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;      // creation order; null slots compacted per frame
    std::size_t componentsFirstHole_ = 0;     // no null slot before it
    // Per per-frame hook (Component::FrameHook), the components that may define it, in creation
    // order; null slots compacted per frame (from the first of them). Beside each slot, whether
    // its component is called now (started, enabled, not queued for destruction; kept by
    // refreshLive at every change of those), so a pass reads only the components it calls.
    struct HookList {
        std::vector<Component*> items;
        std::vector<std::uint8_t> live;
        std::size_t firstHole = 0;  // no null slot before it
        bool dirty = false;
    };
    void refreshLive(Component& c);
    HookList hooks_[kFrameHookCount];
    std::vector<Component*> pendingAwake_;    // batched
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemsByType_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::function<void(Scene&)> builder_;
    std::map<int, std::function<void()>> lowMemoryListeners_;
    int nextListenerId_ = 1;
    int batchDepth_ = 0;
    bool reloadPending_ = false;
    bool inFrame_ = false;
    bool componentsDirty_ = false;
};

// Application-wide state and requests.
class Application {
public:
    static bool isQuitting() { return s_quitting; }
    static void setQuitting(bool q) { s_quitting = q; }
    static void requestQuit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void clearQuitRequest() { s_quitRequested = false; }
    static int targetFrameRate() { return s_targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    // Opens a web page in the device's browser (the runner installs the handler).
    static void openUrl(const std::string& url);
    static void setOpenUrlHandler(std::function<void(const std::string&)> h) { s_openUrl = std::move(h); }
    // Platform facts the game branches on.
    static bool isMobile() { return s_isMobile; }
    static void setMobile(bool m) { s_isMobile = m; }
    // Whether the game runs on Apple's phone platform (false on the desktop build).
    static bool isIPhone() { return s_isIPhone; }
    static void setIPhone(bool on) { s_isIPhone = on; }
    // Whether the game runs as the desktop build on Apple's computers.
    static bool isMacPlayer() { return s_isMacPlayer; }
    static void setMacPlayer(bool on) { s_isMacPlayer = on; }
    static const std::string& version() { return s_version; }

private:
    static inline bool s_quitting = false;
    static inline bool s_quitRequested = false;
    static inline int s_targetFrameRate = 60;
    static inline bool s_isMobile = false;
    static inline bool s_isIPhone = false;
#ifdef __APPLE__
    static inline bool s_isMacPlayer = true;
#else
    static inline bool s_isMacPlayer = false;
#endif
    static inline std::string s_version = "1.0.0";
    static inline std::function<void(const std::string&)> s_openUrl;
};

// Keeps one instance of T (a component) and destroys later copies; with Persistent, the first
// instance also survives scene reloads. Call claim() at the start of awake(): it returns false
// (and destroys this object) when another instance already exists.
template <class T>
class SingleInstance {
public:
    static T* instance() { return s_instance.get(); }

protected:
    bool claimInstance(T* self, bool persistent) {
        if (T* existing = s_instance.get(); existing && existing != self) {
            self->scene().destroy(&self->gameObject());
            return false;
        }
        s_instance = Ref<T>(self);
        if (persistent) self->scene().dontDestroyOnLoad(&self->gameObject());
        return true;
    }

private:
    static inline Ref<T> s_instance{};
};

}  // namespace rt
