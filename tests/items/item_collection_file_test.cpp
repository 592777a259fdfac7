// The load of an item file while the save writer still works on the disk: the main thread reads
// what is on its way for that file and waits for nothing else.
#include "items/item_collection_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/files.h"
#include "platform/data/save_writer.h"
#include "save/local_save_backup_utility.h"
#include "save/save_test_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kStone = 12000;

ItemCollectionFile::Items Stones(int n) {
    ItemCollectionFile::Items items;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<ItemInfo>();
        s->SettingItem(0, kStone, 1);
        items.push_back(std::move(s));
    }
    return items;
}

// The writer thread runs; a write of `held` stops the writer on the disk until released (or
// until a long timeout, so that a load that waits shows as a failure, not a hang).
class ItemFileWhileTheDiskIsBusy : public test::SaveFolderTest {
protected:
    void SetUp() override {
        test::SaveFolderTest::SetUp();
        SaveDataIntegrityGuard::ResetForTests();
        rt::MainThreadQueue::clear();
    }
    void TearDown() override {
        release();
        hook_.reset();
        rt::SaveWriter::stopThread();
        rt::MainThreadQueue::drain();
        test::SaveFolderTest::TearDown();
    }
    void HoldTheWriterAt(const fs::path& held) {
        hook_ = std::make_unique<rt::Files::ScopedFaultHook>([this, held](rt::FileStep s, const fs::path& p) {
            if (s != rt::FileStep::TempWritten || p != held || reachedOnce_.exchange(true)) return;
            reached_.set_value();
            released_.wait_for(std::chrono::seconds(10));
            writerHeld_ = false;
        });
        rt::SaveWriter::startThread();
    }
    void WaitUntilHeld() {
        ASSERT_EQ(reached_.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    void release() {
        if (!releasedOnce_.exchange(true)) release_.set_value();
    }
    bool WriterStillHeld() const { return writerHeld_; }

    const ItemCollectionFile::Texts& bag_ = InventoryManager::FileTexts();

private:
    std::promise<void> reached_, release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::atomic<bool> reachedOnce_{false}, releasedOnce_{false}, writerHeld_{true};
    std::unique_ptr<rt::Files::ScopedFaultHook> hook_;
};

TEST_F(ItemFileWhileTheDiskIsBusy, ALoadReadsTheSaveOfTheFileStillOnItsWay) {
    ASSERT_TRUE(ItemCollectionFile::Save(bag_, Stones(2), false).written());
    const fs::path file = path(bag_.fileName);
    HoldTheWriterAt(file);
    ASSERT_TRUE(ItemCollectionFile::Save(bag_, Stones(3), false).accepted());
    WaitUntilHeld();

    const ItemCollectionFile::LoadResult r = ItemCollectionFile::Load(bag_, true);
    EXPECT_TRUE(WriterStillHeld()) << "the load waited for the disk";
    EXPECT_EQ(r.outcome, ItemCollectionFile::LoadOutcome::Loaded);
    EXPECT_EQ(r.items.size(), 3u) << "the newest save, not the file on the disk";

    release();
    rt::SaveWriter::flush();
    rt::MainThreadQueue::drain();
    EXPECT_EQ(ItemCollectionFile::Load(bag_, true).items.size(), 3u);
    EXPECT_EQ(ReadProtected(rt::Files::withSuffix(file, ".lkg")), ReadProtected(file))
        << "the commit wrote the copy the load left to it";
    EXPECT_TRUE(LocalSaveBackupUtility::HasWriteMarker(SecureSaveFile::Create(bag_.fileName)));
}

TEST_F(ItemFileWhileTheDiskIsBusy, ALoadDoesNotWaitForTheWritesOfOtherFiles) {
    ASSERT_TRUE(ItemCollectionFile::Save(bag_, Stones(2), false).written());
    const ItemCollectionFile::Texts& box = StorageManager::FileTexts(1);
    HoldTheWriterAt(path(box.fileName));
    ASSERT_TRUE(ItemCollectionFile::Save(box, Stones(4), false).accepted());
    WaitUntilHeld();

    const ItemCollectionFile::LoadResult r = ItemCollectionFile::Load(bag_, true);
    EXPECT_TRUE(WriterStillHeld()) << "the load waited for another file's commit";
    EXPECT_EQ(r.outcome, ItemCollectionFile::LoadOutcome::Loaded);
    EXPECT_EQ(r.items.size(), 2u);
    EXPECT_EQ(ItemCollectionFile::Load(box, true).items.size(), 4u) << "the box reads its save on its way";
    EXPECT_TRUE(WriterStillHeld());
}

// A first start: the bag was never saved, the writer works on the store or a box; looking for
// copies to restore the bag from waits for nothing either.
TEST_F(ItemFileWhileTheDiskIsBusy, ALoadOfAFileNeverSavedDoesNotWaitForOtherFiles) {
    const ItemCollectionFile::Texts& box = StorageManager::FileTexts(1);
    HoldTheWriterAt(path(box.fileName));
    ASSERT_TRUE(ItemCollectionFile::Save(box, Stones(1), false).accepted());
    WaitUntilHeld();

    EXPECT_EQ(ItemCollectionFile::Load(bag_, true).outcome, ItemCollectionFile::LoadOutcome::NoFile);
    EXPECT_TRUE(WriterStillHeld()) << "the load waited for another file's commit";
}

}  // namespace
}  // namespace game
