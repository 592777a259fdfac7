// The protected store's writes at start-up: the first start in a fresh data folder writes the
// store once for everything the start-up sets (one commit) and once for the marker of the first
// equipment file when that file is on the device, and a start in a folder the game has
// used before writes nothing when nothing changed. Both ways a start happens are covered: the
// application, and the main scene built in place (as the tests build it).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>

#include "game/main_scene.h"
#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/static_resets.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Frames run after the scene is built: components start in the first one.
constexpr int kFramesAfterStart = 3;

// Counts the replacements of the protected store's file in `folder` (the save writer's thread
// may report them).
class StoreWriteCounter {
public:
    explicit StoreWriteCounter(const fs::path& folder)
        : file_(rt::SecurePrefsStore::filePathIn(folder)), hook_([this](rt::FileStep step, const fs::path& path) {
              std::error_code ec;
              if (step == rt::FileStep::Renamed && path.filename() == file_.filename() &&
                  fs::equivalent(path.parent_path(), file_.parent_path(), ec)) {
                  ++writes_;
              }
          }) {}
    int writes() const { return writes_.load(); }

private:
    fs::path file_;
    std::atomic<int> writes_{0};
    rt::Files::ScopedFaultHook hook_;
};

// The application on the folder: headless, a few frames, then quit.
void StartTheApplication(const fs::path& folder) {
    // The application opens the folder's store itself; the store bound before comes back after.
    std::unique_ptr<rt::SecurePrefsStore> before = rt::SecurePrefs::exchange(nullptr);
    rt::Options options;
    options.headless = true;
    options.frames = kFramesAfterStart;
    options.dataDir = folder.string();
    rt::AppConfig config;
    config.buildScene = buildMainScene;
    EXPECT_EQ(rt::runApp(options, config), 0);
    rt::SecurePrefs::exchange(std::move(before));
    rt::Log::setFile(std::nullopt);
}

// The main scene built in place with the engine systems on a headless painter.
void BuildTheSceneInPlace(const fs::path& folder) {
    rt::DataFolder::setPath(folder);
    rt::SecurePrefs::Scoped store(folder);
    rt::Time::reset();
    rt::Localization::start();
    std::unique_ptr<rt::SdlPainter> painter = rt::SdlPainter::createHeadless(640, 360);
    ASSERT_NE(painter, nullptr);
    rt::Scene scene("MainScene");
    rt::Scene::setCurrent(&scene);
    rt::Runner runner(scene);
    rt::installEngineSystems(scene, painter.get(), true);
    scene.setBuilder(buildMainScene);
    scene.load();
    runner.frames(kFramesAfterStart);
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

struct StartCase {
    const char* name;
    void (*start)(const fs::path& folder);
};

class StartUpStoreWrites : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUpStoreWrites, AFreshFolderIsWrittenOnceAndAnUnchangedOneNotAtAll) {
    const fs::path previousFolder = rt::DataFolder::path();
    rt::test::TempFolder folder;
    {
        StoreWriteCounter counter(folder.path());
        GetParam().start(folder.path());
        // Everything the scene's load sets is one write; the first frame's starts store the
        // titles a new save holds at once (a second write); the first equipment file (the basic
        // sword) marks itself written in the store once the file is on the device: a third.
        EXPECT_EQ(counter.writes(), 3)
            << "a fresh folder: the start-up's settings, the first titles, then the equipment file's marker";
    }
    ASSERT_TRUE(rt::Files::exists(rt::SecurePrefsStore::filePathIn(folder.path())));

    rt::StaticResets::resetAll();  // a new program on the same folder
    {
        StoreWriteCounter counter(folder.path());
        GetParam().start(folder.path());
        EXPECT_EQ(counter.writes(), 0) << "a used folder where nothing changed: nothing is written";
    }
    rt::DataFolder::setPath(previousFolder);
}

INSTANTIATE_TEST_SUITE_P(ByStart, StartUpStoreWrites,
                         ::testing::Values(StartCase{"the application", &StartTheApplication},
                                           StartCase{"the scene built in place", &BuildTheSceneInPlace}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
