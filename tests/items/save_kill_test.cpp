// Every game operation that changes saved state, killed at each of its write points: the
// operation runs in a child process with the writer thread, which ends the process (_exit) right
// after the Nth step of the commit; the parent then starts the game again on that folder
// (start-up recovery, loads) and finds the state from before the operation or from after it,
// never one in between.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bag_test_world.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/save_scope.h"
#include "platform/core/static_resets.h"
#include "platform/data/random.h"
#include "platform/data/save_writer.h"
#include "screens/storage_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test::BagWorld;

constexpr int kStone = 12000;
constexpr int kToken = 12900;
constexpr int kSword = 100000;
constexpr int kUniqueSword = 102000;
constexpr int kKilled = 77;

ItemInfo Stack(int id, int count) {
    ItemInfo s;
    s.SettingItem(0, id, count);
    return s;
}

const char* StepName(rt::FileStep step) {
    switch (step) {
        case rt::FileStep::TempWritten: return "temporary file written";
        case rt::FileStep::TempFlushed: return "temporary file flushed";
        case rt::FileStep::Renamed: return "renamed in";
        case rt::FileStep::DirFlushed: return "folder flushed";
        case rt::FileStep::IntentWritten: return "intent record written";
        case rt::FileStep::BackupShifted: return "backup shifted";
        case rt::FileStep::BackupLinked: return "backup linked";
        case rt::FileStep::LastKnownGoodWritten: return "last known good written";
        case rt::FileStep::IntentRemoved: return "intent record removed";
        default: return "other step";
    }
}

// The game on a data folder, for as long as it lives: its store bound, every static of the game
// at its start value (as in a new program).
class Game {
public:
    explicit Game(const fs::path& folder) {
        rt::DataFolder::setPath(folder);
        rt::StaticResets::resetAll();
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder / "prefs");
        world_ = std::make_unique<BagWorld>();
    }
    ~Game() {
        world_.reset();
        prefs_.reset();
    }
    BagWorld& world() { return *world_; }

    // Everything the save files and the store hold that the operations change.
    std::string State() {
        std::ostringstream out;
        const auto list = [&](const std::vector<std::shared_ptr<ItemInfo>>& entries) {
            for (const auto& e : entries) {
                out << e->id() << "x" << InventoryManager::GetEntryUnits(*e) << " ";
                if (e->IsEquipment() && e->itemOptionGrades) {
                    out << "grades";
                    for (int g : *e->itemOptionGrades) out << " " << g;
                    out << " ";
                }
            }
            out << "| ";
        };
        out << "bag ";
        list(world_->bag->invenItemInfos);
        for (int n = 0; n < StorageManager::maxStorageNum; ++n) {
            out << "box" << n << " ";
            list(world_->storage->storageItemInfos[static_cast<std::size_t>(n)]);
        }
        out << "zirl " << world_->player->GetHaveZirls() << " gold " << world_->player->GetHaveGolds().toString()
            << " level " << world_->player->GetLevel() << " exp " << world_->player->GetNowExp().toString()
            << " slots " << world_->bag->GetMaxInvenNum() << " pages";
        for (int n = 0; n < StorageManager::maxStorageNum; ++n) out << (world_->storage->GetStoragePossible(n) ? "1" : "0");
        return out.str();
    }

private:
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
    std::unique_ptr<BagWorld> world_;
};

struct KillOperation {
    const char* name;
    std::function<void(BagWorld&)> prepare;  // the state before, written in the parent
    std::function<void(BagWorld&)> run;      // the operation
};
void PrintTo(const KillOperation& op, std::ostream* os) { *os << op.name; }

void PutInBox(BagWorld& w, int box, const ItemInfo& item) {
    w.storage->ChangeNowSelectedStorageNum(box);
    ASSERT_TRUE(w.storage->GetItem(item));
    w.storage->ChangeNowSelectedStorageNum(0);
}

std::shared_ptr<ItemInfo> SwordIn(BagWorld& w) {
    for (const auto& e : w.bag->invenItemInfos) {
        if (e->id() == kSword) return e;
    }
    return nullptr;
}

const KillOperation kOperations[] = {
    {"PickUpIntoTheBag", [](BagWorld& w) { w.bag->GetItem(Stack(kStone, 5), false); },
     [](BagWorld& w) { w.bag->GetItem(Stack(kStone, 9995), false); }},
    {"RemoveFromTheBag", [](BagWorld& w) { w.bag->GetItem(Stack(kStone, 5), false); },
     [](BagWorld& w) { w.bag->DeleteItem(w.bag->GetItemInfo(0).get(), 3); }},
    {"UseAcrossTheBagAndTheBoxes",
     [](BagWorld& w) {
         w.bag->GetItem(Stack(kStone, 5), false);
         PutInBox(w, 0, Stack(kStone, 7));
         PutInBox(w, 3, Stack(kStone, 10));
     },
     [](BagWorld& w) { w.bag->UseItemFromInventoryAndStorage(kStone, 15); }},
    {"TokenUpgrade",
     [](BagWorld& w) {
         w.bag->GetItem(Stack(kToken, 15), false);
         PutInBox(w, 3, Stack(kToken, 5));
     },
     [](BagWorld& w) { w.bag->UpgradeToken(1, 2); }},
    {"BagExpansion", [](BagWorld& w) { w.player->GetZirls(1000); }, [](BagWorld& w) { w.bag->UpgradePlusSlotLv(); }},
    {"MoveFromTheBagToABox",
     [](BagWorld& w) {
         auto sword = std::make_shared<ItemInfo>();
         sword->SettingItem(1, kSword, 0);
         w.bag->GetItem(sword, false);
         PutInBox(w, 0, Stack(kStone, 1));
     },
     [](BagWorld& w) {
         // As the storage screen does it: one scope around both calls.
         rt::SaveScope scope;
         const auto sword = SwordIn(w);
         w.bag->DeleteItem(sword.get());
         w.storage->GetItem(sword);
     }},
    {"QuickSale", [](BagWorld& w) { w.player->GetZirls(3); },
     [](BagWorld& w) {
         ItemInfo sword;
         sword.SettingItem(1, kSword, 0);
         sword.costGold = 123456;
         sword.costZirl = 70;
         w.bag->QuickSellEquipmentItem(sword);
     }},
    {"GradeReroll",
     [](BagWorld& w) {
         auto sword = std::make_shared<ItemInfo>();
         sword->SettingItem(100, kUniqueSword, 0);
         for (auto& g : *sword->itemOptionGrades) g = 9;  // no draw gives 9: every rerolled grade differs
         w.bag->GetItem(sword, false);
         w.player->GetGolds(rt::BigInt(1'000'000'000));
         w.player->GetZirls(1'000'000);
     },
     [](BagWorld& w) {
         // The reroll as the grade panel's button does it: the payment and the rerolled item.
         rt::Random::setSeed(11);
         InventoryUI* ui = w.gameManager->getComponent<InventoryUI>();
         ui->touchInvenIcon = true;
         ui->nowSelectItem = 0;
         ui->changeGradeSelectMainItem = true;
         ui->ChangeGradeOkButton2();
     }},
    {"StoragePagePurchase", [](BagWorld& w) { w.player->GetZirls(5000); },
     [](BagWorld& w) {
         StorageUI* ui = w.gameManager->addComponent<StorageUI>();
         ui->buyTargetNum = 1;
         ui->BuyStorageZirlOk();
     }},
    {"StoragePopupMovesPartOfAStack", [](BagWorld& w) { w.bag->GetItem(Stack(kStone, 10), false); },
     [](BagWorld& w) {
         StorageUI* ui = w.gameManager->addComponent<StorageUI>();
         ui->nowSelectType = 1;
         ui->nowSelectItem = 0;
         ui->selectOneItemNum = 7;
         ui->StorageFunctionThisItem();
     }},
    {"StoragePopupRetrievesAWholeStack", [](BagWorld& w) { PutInBox(w, 0, Stack(kStone, 10)); },
     [](BagWorld& w) {
         StorageUI* ui = w.gameManager->addComponent<StorageUI>();
         ui->nowSelectType = 0;
         ui->nowSelectItem = 0;
         ui->selectOneItemNum = 10;
         ui->StorageFunctionThisItem();
     }},
    {"LevelUp", [](BagWorld& w) { w.player->GetExps(rt::BigInt(10)); },
     [](BagWorld& w) { w.player->GetExps(w.player->GetMaxExp() * rt::BigInt(3)); }},
};

class SaveKillTest : public ::testing::TestWithParam<KillOperation> {
protected:
    void SetUp() override { previousFolder_ = rt::DataFolder::path(); }
    void TearDown() override { rt::DataFolder::setPath(previousFolder_); }

    // A fresh copy of the folder the operation starts from.
    fs::path FreshCopy() {
        const fs::path work = root_ / ("run" + std::to_string(++runs_));
        fs::copy(root_ / "before", work, fs::copy_options::recursive);
        return work;
    }

    // Runs the operation in a child process on `folder`, ended right after step `killAt` (0:
    // never). Returns the child's exit code; the steps it saw go to `stepsFile`.
    int RunInChild(const fs::path& folder, int killAt, const fs::path& stepsFile) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            alarm(30);  // a child that hangs fails the parent's check instead of stalling it
            try {
                RunOperation(folder, killAt, stepsFile);
            } catch (...) {
            }
            ::_exit(1);  // never back into the test program's own run
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The child's part: the operation with the writer thread, ended by the fault hook.
    void RunOperation(const fs::path& folder, int killAt, const fs::path& stepsFile) {
        Game game(folder);
        rt::SaveWriter::startThread();
        rt::SaveWriter::flush();
        auto steps = std::make_shared<std::vector<std::string>>();
        auto seen = std::make_shared<std::atomic<int>>(0);
        rt::Files::setFaultHook([=](rt::FileStep step, const fs::path& p) {
            steps->push_back(std::string(StepName(step)) + ": " + p.filename().string());
            if (++*seen == killAt) ::_exit(kKilled);
        });
        GetParam().run(game.world());
        rt::SaveWriter::flush();
        rt::MainThreadQueue::drain();  // results that write too (a first file's write marker)
        rt::SaveWriter::flush();
        std::ofstream out(stepsFile);
        for (const std::string& s : *steps) out << s << "\n";
        out.close();
        ::_exit(0);
    }

    // The next start of the game on the folder: recovery first, then the loads.
    std::string StateAfterStart(const fs::path& folder) {
        rt::SaveWriter::recover(folder);
        Game game(folder);
        return game.State();
    }

    rt::test::TempFolder root_;
    fs::path previousFolder_;
    int runs_ = 0;
};

TEST_P(SaveKillTest, EveryKillPointLeavesTheStateFromBeforeOrAfter) {
    const KillOperation& op = GetParam();
    fs::create_directories(root_ / "before");
    {
        Game game(root_ / "before");
        op.prepare(game.world());
    }
    const std::string before = StateAfterStart(FreshCopy());

    const fs::path stepsFile = root_ / "steps.txt";
    const fs::path whole = FreshCopy();
    ASSERT_EQ(RunInChild(whole, 0, stepsFile), 0);
    const std::string after = StateAfterStart(whole);
    ASSERT_NE(before, after) << "the operation changes nothing";
    std::vector<std::string> steps;
    {
        std::ifstream in(stepsFile);
        for (std::string line; std::getline(in, line);) steps.push_back(line);
    }
    ASSERT_FALSE(steps.empty());

    for (std::size_t k = 1; k <= steps.size(); ++k) {
        SCOPED_TRACE(std::string(op.name) + ", killed after step " + std::to_string(k) + " of " +
                     std::to_string(steps.size()) + " (" + steps[k - 1] + ")");
        const fs::path folder = FreshCopy();
        ASSERT_EQ(RunInChild(folder, static_cast<int>(k), root_ / "ignored.txt"), kKilled);
        const std::string state = StateAfterStart(folder);
        EXPECT_TRUE(state == before || state == after) << "before: " << before << "\nafter:  " << after
                                                       << "\nfound:  " << state;
        fs::remove_all(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, SaveKillTest, ::testing::ValuesIn(kOperations),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
