// The application's save points: a commit a kill stopped half-way is completed before the scene
// reads anything, and what the game saves up to its quit is durable when runApp returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/core/log.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/settings.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Shared by the component and the test, because the Saver is created inside runApp and the test
// holds no pointer to it. The list lives as long as the process.
std::vector<std::string>& seenAtAwake() {
    static std::vector<std::string> s;
    return s;
}

// Reads two save files when created, counts its frames in the store, and saves once more when
// the application quits.
class Saver : public rt::Component {
public:
    // A missing file still adds an entry, so the list keeps one element per file in the order A,
    // B.
    void awake() override {
        for (const char* f : {"A", "B"}) {
            const fs::path p = rt::DataFolder::path() / f;
            seenAtAwake().push_back(rt::Files::exists(p) ? rt::Files::readText(p) : "<missing>");
        }
    }
    // Counts before storing, so the value after the fifth frame is 5.
    void update() override { rt::SecurePrefs::setInt("Frames", ++frames_); }
    void onApplicationQuit() override { rt::SecurePrefs::setString("SavedAtQuit", "yes"); }

private:
    int frames_ = 0;
};

// Both files are written within one scope, so they belong to one commit and must appear together
// or not at all.
void WriteBoth(const std::string& a, const std::string& b) {
    rt::SaveScope scope;
    rt::SaveWriter::write({rt::DataFolder::path() / "A", {a.begin(), a.end()}, true});
    rt::SaveWriter::write({rt::DataFolder::path() / "B", {b.begin(), b.end()}, true});
}

TEST(AppSaves, StartCompletesAKilledCommitAndQuitLeavesEverythingDurable) {
    rt::test::TempFolder dir;
    const fs::path previous = rt::DataFolder::path();
    rt::DataFolder::setPath(dir.path());
    WriteBoth("A1", "B1");
    {
        // Throws as soon as the first rename is done, which leaves the commit half-way. The hook
        // ends with this block, so the renames made during the restart run undisturbed.
        rt::Files::ScopedFaultHook hook([](rt::FileStep s, const fs::path&) {
            if (s == rt::FileStep::Renamed) throw rt::SimulatedCrash("killed after the first rename");
        });
        EXPECT_THROW(WriteBoth("A2", "B2"), rt::SimulatedCrash);
    }
    seenAtAwake().clear();

    rt::Options options;
    options.headless = true;
    options.frames = 5;
    options.dataDir = dir.path().string();
    rt::AppConfig config;
    config.buildScene = [](rt::Scene& scene) { scene.createObject("Saver")->addComponent<Saver>(); };
    EXPECT_EQ(rt::runApp(options, config), 0);
    // Closes the running store, so the one opened below has to read its values from the folder.
    rt::SecurePrefs::close();
    rt::Log::setFile(std::nullopt);

    EXPECT_EQ(seenAtAwake(), (std::vector<std::string>{"A2", "B2"}));
    EXPECT_FALSE(rt::SaveWriter::threaded()) << "the writer thread ends with the application";
    rt::SecurePrefsStore store(dir.path(), rt::Settings::storeKey());
    EXPECT_EQ(store.getInt("Frames"), 5);
    EXPECT_EQ(store.getString("SavedAtQuit"), "yes");
    // With the record gone, the next start has no commit left to complete.
    EXPECT_FALSE(rt::Files::exists(rt::SaveWriter::intentRecordPath(dir.path())));
    // The folder path is process-wide, so later tests need the old one back.
    rt::DataFolder::setPath(previous);
}

}  // namespace
