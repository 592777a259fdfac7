/*
 * Checks the life of scene objects and components: the order of their callbacks, activation,
 * delayed destruction, searches, templates, transforms and reloads. Probe components write
 * "tag:callback" entries into the fixture's log through a global pointer, and tests compare the
 * whole log, so a missing, extra or misplaced callback fails. Work such as start, destruction and
 * a reload asked for in update waits for a frame, so tests call the runner between the request and
 * the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

// Set only while a test runs. Probe checks it for null, so callbacks that arrive after TearDown
// write nothing.
std::vector<std::string>* g_log = nullptr;

class Probe : public rt::Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    // Frame callbacks are logged only on request, which keeps the expected logs of the other tests
    // short.
    void update() override {
        if (logUpdates) log("update");
    }
    void lateUpdate() override {
        if (logUpdates) log("late");
    }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    bool logUpdates = false;

private:
    void log(const char* what) {
        if (g_log) g_log->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

// A component that looks up a sibling host in awake, as the game's managers do.
class FindsOther : public rt::Component {
public:
    // Succeeds only if "Later" already exists at the time of this awake, although the builder
    // creates it after this component.
    void awake() override { found = scene().find("Later") != nullptr; }
    bool found = false;
};

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        g_log = &log;
    }
    void TearDown() override { g_log = nullptr; }
    // Declared before the scene, so the log is destroyed after it.
    std::vector<std::string> log;
    rt::Scene scene;
    rt::Runner runner{scene};
};

TEST_F(SceneLifecycle, BatchedCreationAwakesAfterEveryObjectExists) {
    scene.setBuilder([](rt::Scene& s) {
        auto* a = s.createObject("First");
        auto* f = a->addComponent<FindsOther>();
        (void)f;
        s.createObject("Later");
    });
    // The load holds back every awake until the builder has returned. Without that, FindsOther
    // would awake inside addComponent and find nothing.
    scene.load();
    auto* first = scene.find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getComponent<FindsOther>()->found);
}

TEST_F(SceneLifecycle, CallOrderAcrossFrames) {
    auto* obj = scene.createObject("A");
    auto* p = obj->addComponent<Probe>("a");
    p->logUpdates = true;
    // Outside a load, adding a component to an active object calls awake and onEnable at once;
    // start waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    runner.frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
    log.clear();
    obj->setActive(false);
    obj->setActive(true);
    // Switching off and on repeats only the disable and enable pair. Neither awake nor start runs
    // a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:enable"}));
    log.clear();
    scene.destroy(obj);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    runner.frame(1.0f / 60);
    // An object marked for destruction still gets its full last frame, and onDisable comes before
    // onDestroy.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:late", "a:disable", "a:destroy"}));
    EXPECT_EQ(scene.find("A"), nullptr);
}

TEST_F(SceneLifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    class Spawner : public rt::Component {
    public:
        void update() override {
            if (!done) {
                done = true;
                auto* o = scene().createObject("Spawned");
                o->addComponent<Probe>("s")->logUpdates = true;
            }
        }
        bool done = false;
    };
    scene.createObject("Host")->addComponent<Spawner>();
    runner.frame(1.0f / 60);
    // The new component was awakened inside update but gets neither start nor lateUpdate in the
    // frame that created it.
    EXPECT_EQ(log, (std::vector<std::string>{"s:awake", "s:enable"}));
    runner.frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"s:awake", "s:enable", "s:start", "s:update", "s:late"}));
}

TEST_F(SceneLifecycle, InactiveObjectAwakesOnFirstActivation) {
    auto* parent = scene.createObject("Parent");
    parent->setActive(false);
    auto* child = scene.createObject("Child", parent);
    // The child is active itself, but its parent is not, so awake is put off until the whole chain
    // is active.
    child->addComponent<Probe>("c");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
}

TEST_F(SceneLifecycle, DestroyedHandleReadsEmpty) {
    auto* obj = scene.createObject("Gone");
    auto* p = obj->addComponent<Probe>("g");
    rt::Ref<rt::GameObject> ref(obj);
    rt::Ref<Probe> cref(p);
    scene.destroy(obj);
    // The handle stays valid while the destruction is only pending. After the frame both handles
    // read empty, while the raw pointers obj and p must no longer be used.
    EXPECT_TRUE(ref);
    runner.frame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
}

TEST_F(SceneLifecycle, FindByNameAndPathIncludingInactive) {
    auto* canvas = scene.createObject("Canvas");
    auto* panel = scene.createObject("NormalPanel", canvas);
    auto* info = scene.createObject("UserInfo", panel);
    auto* slider = scene.createObject("Slider_Red", info);
    EXPECT_EQ(scene.find("Canvas/NormalPanel/UserInfo/Slider_Red"), slider);
    EXPECT_EQ(canvas->find("NormalPanel/UserInfo/Slider_Red"), slider);
    // A bare name is found at any depth, not just among root objects.
    EXPECT_EQ(scene.find("Slider_Red"), slider);
    info->setActive(false);
    // The slider itself is still active; its inactive parent is enough to hide it from the plain
    // scene search.
    EXPECT_EQ(scene.find("Slider_Red"), nullptr);
    EXPECT_EQ(scene.findIncludingInactive("Slider_Red"), slider);
    EXPECT_EQ(canvas->find("NormalPanel/UserInfo/Slider_Red"), slider) << "child paths see inactive objects";
    EXPECT_EQ(canvas->find("NormalPanel/Missing"), nullptr);
}

TEST_F(SceneLifecycle, ComponentSearchesSelfChildrenParents) {
    auto* root = scene.createObject("Root");
    auto* mid = scene.createObject("Mid", root);
    auto* leaf = scene.createObject("Leaf", mid);
    auto* p = leaf->addComponent<Probe>("x");
    EXPECT_EQ(root->getComponentInChildren<Probe>(), p);
    EXPECT_EQ(leaf->getComponentInParent<Probe>(), p);
    // The upward search looks at Mid and Root only, and the probe sits below them on Leaf.
    EXPECT_EQ(mid->getComponentInParent<Probe>(), nullptr);
    // Leaf becomes inactive through its parent, so searches skip its probe unless they are passed
    // true.
    mid->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Probe>(true), p);
    EXPECT_EQ(scene.findObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(scene.findObjectOfType<Probe>(true), p);
}

TEST_F(SceneLifecycle, TemplatesMakeNamedClones) {
    // The function fills in a root object that already exists. Its name is the last part of the
    // template path with "(Clone)" added, and an unregistered path gives null instead of an
    // object.
    rt::Scene::registerTemplate("Prefabs/Test/Orb", [](rt::GameObject& root) {
        root.setTag("Item");
        root.addComponent<Probe>("orb");
        root.scene().createObject("Glow", &root);
    });
    auto* parent = scene.createObject("Effects");
    auto* orb = scene.instantiate("Prefabs/Test/Orb", {2, 3}, parent);
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->name(), "Orb(Clone)");
    EXPECT_EQ(scene.find("Orb(Clone)"), orb);
    EXPECT_EQ(orb->parent(), parent);
    EXPECT_NE(orb->find("Glow"), nullptr);
    EXPECT_EQ(orb->transform().position(), rt::Vec2(2, 3));
    EXPECT_EQ(scene.instantiate("Prefabs/Test/Missing"), nullptr);
}

TEST_F(SceneLifecycle, ReparentKeepsOrResetsWorldPlacement) {
    auto* a = scene.createObject("A");
    a->transform().setLocalPosition({10, 0});
    a->transform().setLocalScale({-1, 1});
    auto* b = scene.createObject("B");
    b->transform().setLocalPosition({12, 5});
    // With true the world position is kept and the local one is worked out anew: (12 - 10) / -1 =
    // -2 under the mirrored parent.
    b->setParent(a, true);
    EXPECT_NEAR(b->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 5, 1e-4);
    EXPECT_NEAR(b->transform().localPosition().x, -2, 1e-4) << "mirrored parent flips the local x";
    auto* c = scene.createObject("C");
    c->transform().setLocalPosition({1, 1});
    // With false the local position is kept, so the object moves in the world: x becomes 10 + 1 *
    // -1 = 9.
    c->setParent(a, false);
    EXPECT_EQ(c->transform().localPosition(), rt::Vec2(1, 1));
    EXPECT_NEAR(c->transform().position().x, 9, 1e-4);
    c->setAsFirstSibling();
    // The children were b, c in the order of joining. Moving c to the front gives it index 0,
    // moving it to the back index 1.
    EXPECT_EQ(a->child(0), c);
    c->setAsLastSibling();
    EXPECT_EQ(a->child(1), c);
}

TEST_F(SceneLifecycle, RotationAndAxes) {
    auto* a = scene.createObject("A");
    // Angles are in degrees and turn counterclockwise: the right axis (1, 0) becomes (0, 1), and
    // up (0, 1) becomes (-1, 0). The child inherits the 90 degrees.
    a->transform().setRotation(90);
    auto* b = scene.createObject("B", a);
    b->transform().setLocalPosition({1, 0});
    EXPECT_NEAR(b->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 1, 1e-5);
    EXPECT_NEAR(a->transform().right().y, 1, 1e-5);
    EXPECT_NEAR(a->transform().up().x, -1, 1e-5);
    EXPECT_NEAR(b->transform().rotation(), 90, 1e-5);
}

class Singleton : public rt::Component, public rt::SingleInstance<Singleton> {
public:
    void awake() override { claimInstance(this, true); }
};

TEST_F(SceneLifecycle, PersistentSingleInstanceSurvivesReloadAndDropsCopies) {
    scene.setBuilder([](rt::Scene& s) {
        s.createObject("InputManager")->addComponent<Singleton>();
        s.createObject("Level");
    });
    scene.load();
    Singleton* first = Singleton::instance();
    ASSERT_NE(first, nullptr);
    // The builder runs again and creates a second InputManager. The one that claimed the instance
    // first wins, and after the frame the copy is gone.
    scene.reload();
    runner.frame(0.016f);
    EXPECT_EQ(Singleton::instance(), first);
    EXPECT_EQ(scene.findObjectsOfType<Singleton>().size(), 1u);
    EXPECT_NE(scene.find("Level"), nullptr);
}

TEST_F(SceneLifecycle, ReloadRequestedDuringFrameHappensAtItsEnd) {
    int builds = 0;
    scene.setBuilder([&](rt::Scene& s) {
        ++builds;
        s.createObject("Host");
    });
    scene.load();
    class Reloader : public rt::Component {
    public:
        void update() override {
            if (!done) {
                done = true;
                // The reload must wait for the end of the frame, since it destroys the very
                // component whose update is running.
                scene().reload();
            }
        }
        bool done = false;
    };
    // Added after the load and not by the builder, so the rebuilt Host has no Reloader and no
    // further reload follows.
    scene.find("Host")->addComponent<Reloader>();
    runner.frame(0.016f);
    // One build comes from load and one from the reload; the single object left is the new Host.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scene.objectCount(), 1u);
}

}  // namespace
