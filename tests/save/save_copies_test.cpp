// Every copy of a save file (".lkg", ".bak0"-".bak2") and the file itself are files of their own
// after every write and every restore, so damage made to the current file (in place, or a folder
// in its place, or records no build writes) loses nothing that a copy holds: each start after
// the damage comes back with the last committed value and leaves every copy as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "items/inventory_manager.h"
#include "items/item_collection_file.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/data/save_writer.h"
#include "save_test_folder.h"
#include "support/case_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Guard = SaveDataIntegrityGuard;

constexpr int kStone = 12000;
constexpr int kSword = 100000;
constexpr int kCommits = 5;  // the file, ".lkg" and ".bak0"-".bak2" all exist after these
constexpr int kRounds = 4;

enum class SaveKind { Bag, Box, Store };

enum class Damage {
    FlippedByte,          // one byte of the file flipped in place
    Cut,                  // the file cut to half in place
    DuplicatedKey,        // a genuine file whose JSON names a key twice, written in place
    FolderInPlace,        // a folder where the file was
    EmptyRecords,         // item records that are all {}
    OptionCountMismatch,  // an equipment record whose option count differs from its options
};

struct CopiesCase {
    const char* name;
    SaveKind kind;
    Damage damage;
};

std::shared_ptr<ItemInfo> Stone() {
    auto s = std::make_shared<ItemInfo>();
    s->SettingItem(0, kStone, 1);
    return s;
}

// A genuine protected file in place (same inode) holding `text`.
void SealInPlace(const fs::path& file, const std::string& text) {
    rt::Files::writeInPlace(file, SecureSaveFile::CreateEncryptedAtPath(file).seal(rt::Crypto::view(text)));
}

class SaveCopies : public test::SaveFolderTest, public ::testing::WithParamInterface<CopiesCase> {
protected:
    void TearDown() override {
        store_.reset();
        test::SaveFolderTest::TearDown();
    }

    SaveKind Kind() const { return GetParam().kind; }
    const ItemCollectionFile::Texts& Texts() const {
        static const ItemCollectionFile::Texts box = StorageManager::FileTexts(1);
        return Kind() == SaveKind::Bag ? InventoryManager::FileTexts() : box;
    }
    fs::path StoreFolder() const { return path("store"); }
    fs::path File() const {
        return Kind() == SaveKind::Store ? rt::SecurePrefsStore::filePathIn(StoreFolder()) : path(Texts().fileName);
    }
    fs::path Copy(std::string_view suffix) const { return rt::Files::withSuffix(File(), suffix); }

    // One commit whose saved value is `version`: that many stones in the bag or box, or the
    // store's "Version".
    void Commit(int version) {
        if (Kind() == SaveKind::Store) {
            ASSERT_TRUE(rt::SecurePrefs::setInt("Version", version));
            return;
        }
        ItemCollectionFile::Items items;
        for (int i = 0; i < version; ++i) items.push_back(Stone());
        ASSERT_TRUE(ItemCollectionFile::Save(Texts(), items, false).written());
    }

    // A start of the game: the guard forgets everything and the file is loaded again. The
    // value it holds, or nullopt when the load failed.
    std::optional<int> Start() {
        Guard::ResetForTests();
        if (Kind() == SaveKind::Store) {
            store_.reset();
            store_ = std::make_unique<rt::SecurePrefs::Scoped>(StoreFolder());
            if (rt::SecurePrefs::store().loadFailed()) return std::nullopt;
            return rt::SecurePrefs::getInt("Version", -1);
        }
        const ItemCollectionFile::LoadResult r = ItemCollectionFile::Load(Texts(), true);
        if (r.outcome != ItemCollectionFile::LoadOutcome::Loaded && r.outcome != ItemCollectionFile::LoadOutcome::Restored)
            return std::nullopt;
        return static_cast<int>(r.items.size());
    }

    // The plain JSON of the current file.
    std::string PlainText() const {
        if (Kind() == SaveKind::Store) return rt::Files::readText(File());
        return ReadProtected(File());
    }

    void Apply(Damage damage) {
        const fs::path file = File();
        const bool sealed = Kind() != SaveKind::Store;
        switch (damage) {
            case Damage::FlippedByte: {
                auto b = rt::Files::readBytes(file);
                b[b.size() / 2] ^= 0x01;
                rt::Files::writeInPlace(file, b);
                break;
            }
            case Damage::Cut: {
                auto b = rt::Files::readBytes(file);
                b.resize(b.size() / 2);
                rt::Files::writeInPlace(file, b);
                break;
            }
            case Damage::DuplicatedKey: {
                std::string t = PlainText();
                const std::string key = sealed ? "\"" + Texts().field + "\":[]," : "\"version\":1,";
                t.insert(1, key);
                if (sealed) {
                    SealInPlace(file, t);
                } else {
                    rt::Files::writeInPlace(file, t);
                }
                break;
            }
            case Damage::FolderInPlace:
                rt::Files::remove(file);
                fs::create_directory(file);
                rt::Files::writeText(file / "inside", "x");
                break;
            case Damage::EmptyRecords:
                SealInPlace(file, "{\"" + Texts().field + "\":[{},{},{}]}");
                break;
            case Damage::OptionCountMismatch: {
                ItemInfo sword;
                sword.SettingItem(1, kSword, 0);
                rt::Json record = sword.ToJson();
                record["itemOptionNum"] = record["itemOptionNum"].get<int>() + 1;
                rt::Json root = rt::Json::object();
                root[Texts().field] = rt::Json::array({record});
                SealInPlace(file, rt::json::toCompact(root));
                break;
            }
        }
    }

    // The saved value a copy holds.
    std::optional<int> ValueOf(const fs::path& copy) const {
        if (Kind() == SaveKind::Store) {
            rt::test::TempFolder other;
            fs::create_directories(rt::SecurePrefsStore::filePathIn(other.path()).parent_path());
            rt::Files::copy(copy, rt::SecurePrefsStore::filePathIn(other.path()), true);
            rt::SecurePrefsStore s(other.path(), rt::Settings::storeKey());
            if (s.loadReport().damaged) return std::nullopt;
            return s.getInt("Version", -1);
        }
        ItemCollectionFile::Items items;
        std::string error;
        const rt::ProtectedReadResult r = SecureSaveFile::ReadCandidateAllBytes(copy);
        if (!r.success || !ItemCollectionFile::TryParseBytes(r.bytes, Texts().field, items, error, 0)) return std::nullopt;
        return static_cast<int>(items.size());
    }

    // The file and every copy: regular files of their own (distinct inodes, one name each), for
    // the user alone, holding the last commit (file and ".lkg") and the three before it.
    void ExpectCopiesOfTheirOwn(int last, const std::string& when) {
        SCOPED_TRACE(when);
        const std::array<std::pair<std::string_view, int>, 5> expected{
            {{"", last}, {".lkg", last}, {".bak0", last - 1}, {".bak1", last - 2}, {".bak2", last - 3}}};
        std::set<ino_t> inodes;
        for (const auto& [suffix, value] : expected) {
            const fs::path p = Copy(suffix);
            struct stat st {};
            ASSERT_EQ(::lstat(p.c_str(), &st), 0) << p;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << p;
            EXPECT_EQ(st.st_nlink, 1u) << p;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << p;
            inodes.insert(st.st_ino);
            EXPECT_EQ(ValueOf(p), value) << p;
        }
        EXPECT_EQ(inodes.size(), expected.size()) << "every copy is a file of its own";
    }

    std::unique_ptr<rt::SecurePrefs::Scoped> store_;
};

TEST_P(SaveCopies, DamageOfTheFileLosesNothingACopyHolds) {
    if (Kind() == SaveKind::Store) store_ = std::make_unique<rt::SecurePrefs::Scoped>(StoreFolder());
    for (int v = 1; v <= kCommits; ++v) Commit(v);
    ASSERT_EQ(Start(), kCommits);
    ExpectCopiesOfTheirOwn(kCommits, "after the commits");

    for (int round = 1; round <= kRounds; ++round) {
        const std::string when = "round " + std::to_string(round);
        Apply(GetParam().damage);
        EXPECT_EQ(Start(), kCommits) << when << ": the last committed value comes back";
        EXPECT_FALSE(Guard::ConsumeLastRecoveryMessage().empty()) << when << ": the player is told";
        ExpectCopiesOfTheirOwn(kCommits, when);
    }

    // Play goes on: the next commit rotates the copies as usual, still each of its own.
    Commit(kCommits + 1);
    EXPECT_EQ(Start(), kCommits + 1);
    ExpectCopiesOfTheirOwn(kCommits + 1, "after the next commit");
}

std::vector<CopiesCase> AllCases() {
    struct Named {
        const char* name;
        Damage damage;
    };
    const Named damages[] = {{"FlippedByte", Damage::FlippedByte},
                             {"Cut", Damage::Cut},
                             {"DuplicatedKey", Damage::DuplicatedKey},
                             {"FolderInPlace", Damage::FolderInPlace},
                             {"EmptyRecords", Damage::EmptyRecords},
                             {"OptionCountMismatch", Damage::OptionCountMismatch}};
    const std::pair<const char*, SaveKind> kinds[] = {
        {"Bag", SaveKind::Bag}, {"Box", SaveKind::Box}, {"Store", SaveKind::Store}};
    static std::vector<std::string> names;  // the cases point into these
    std::vector<CopiesCase> cases;
    names.reserve(std::size(damages) * std::size(kinds));
    for (const auto& [kindName, kind] : kinds) {
        for (const Named& d : damages) {
            // The store holds no item records.
            if (kind == SaveKind::Store && (d.damage == Damage::EmptyRecords || d.damage == Damage::OptionCountMismatch))
                continue;
            names.push_back(std::string(kindName) + "_" + d.name);
            cases.push_back({names.back().c_str(), kind, d.damage});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DamageKinds, SaveCopies, ::testing::ValuesIn(AllCases()), test_support::CaseName{});

// A save folder of an older build: a restore had made the file, ".lkg" and ".bak0" one file under
// three names. The next good load makes the file and ".lkg" files of their own again, so the
// damage that follows reaches neither ".bak0" nor ".lkg".
class SaveCopiesFolder : public test::SaveFolderTest {
protected:
    void SetUp() override {
        test::SaveFolderTest::SetUp();
        Guard::ResetForTests();
    }
};

TEST_F(SaveCopiesFolder, LinkedCopiesOfAnOlderBuildAreSeparatedAtTheNextLoad) {
    const ItemCollectionFile::Texts& texts = InventoryManager::FileTexts();
    const fs::path file = path(texts.fileName);
    ItemCollectionFile::Items items{Stone(), Stone()};
    ASSERT_TRUE(ItemCollectionFile::Save(texts, items, false).written());
    items.push_back(Stone());
    ASSERT_TRUE(ItemCollectionFile::Save(texts, items, false).written());
    rt::Files::linkOver(rt::Files::withSuffix(file, ".bak0"), file);
    rt::Files::linkOver(file, rt::Files::withSuffix(file, ".lkg"));
    ASSERT_EQ(rt::Files::linkCount(file), 3u);

    ASSERT_EQ(ItemCollectionFile::Load(texts, true).items.size(), 2u);
    EXPECT_EQ(rt::Files::linkCount(file), 1u);
    EXPECT_EQ(rt::Files::linkCount(rt::Files::withSuffix(file, ".lkg")), 1u);
    EXPECT_EQ(rt::Files::linkCount(rt::Files::withSuffix(file, ".bak0")), 1u);

    auto b = rt::Files::readBytes(file);
    b[b.size() / 2] ^= 0x01;
    rt::Files::writeInPlace(file, b);
    Guard::ResetForTests();
    EXPECT_EQ(ItemCollectionFile::Load(texts, true).items.size(), 2u);
}

// A store found restored at its load is recorded as a restored load, so that the player is told
// as for the item files, once.
TEST_F(SaveCopiesFolder, ARestoredProtectedStoreIsRecordedAndToldOnce) {
    const fs::path store = path("store");
    {
        rt::SecurePrefs::Scoped scoped(store);
        rt::SecurePrefs::setInt("PlayerLevel", 3);
        rt::SecurePrefs::setInt("PlayerLevel", 4);
    }
    const fs::path file = rt::SecurePrefsStore::filePathIn(store);
    rt::Files::remove(file);
    fs::create_directory(file);

    rt::SecurePrefs::Scoped scoped(store);
    EXPECT_EQ(rt::SecurePrefs::getInt("PlayerLevel"), 4);
    const std::string message = Guard::ConsumeLastRecoveryMessage();
    EXPECT_TRUE(message.starts_with("protected store ")) << message;
    EXPECT_TRUE(message.ends_with(" restoredFrom=" + file.string() + ".lkg")) << message;
    const SaveDataLoadRecord* r = Guard::FindRecord("ObscuredPrefs:secure_prefs.json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Issues, SaveDataLoadIssue::None);
    EXPECT_EQ(Guard::ConsumeLastRecoveryMessage(), "");
    Guard::NoteRestoredProtectedStore();
    EXPECT_EQ(Guard::ConsumeLastRecoveryMessage(), "") << "told once";
    // The folder was moved aside whole, under the name of a set-aside copy.
    int folders = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(file.parent_path())) {
        if (e.path().filename().string().starts_with("secure_prefs.json.damaged.") && e.is_directory()) ++folders;
    }
    EXPECT_EQ(folders, 1);
}

}  // namespace
}  // namespace game
