// The worn equipment's file "EquipmentData" and its cloud text: the text and its member order,
// every load outcome with its record and what it does to later writes, entries that the game
// never writes (hidden gear) in the file and in a cloud text, and a cloud text whose item
// migration fails.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bag_test_world.h"
#include "equipment_option_items.h"
#include "hud/runtime_ui_text.h"
#include "items/equipment_manager.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "skills/skill_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Issue = SaveDataLoadIssue;
using Slot = EquipmentManager::EquipmentSlot;
using EqType = ItemInfo::EquipmentType;
using SN = SkillManager::SkillName;
// (slot, item id) of a preset's entries in list order.
using Worn = std::vector<std::pair<int, int>>;

// "GameManager" with the toasts, the weapon-skill slots and the equipment, whose presets start
// empty as a new component's do. No frame runs, so the equipment's own start never runs: each
// test makes the calls of a start itself.
class EquipmentSaveWorld {
public:
    // The clear at the end comes after endBatch, so whatever the component was set up with is
    // dropped and the three presets are empty when a test begins.
    EquipmentSaveWorld() {
        rt::Time::reset();
        scene.beginBatch();
        rt::GameObject* host = scene.createObject("GameManager");
        popup = host->addComponent<MessagePopupUI>();
        skills = host->addComponent<SkillManager>();
        equipment = host->addComponent<EquipmentManager>();
        scene.endBatch();
        equipment->equipItemInfos = {};
    }
    ~EquipmentSaveWorld() { scene.shutdown(); }
    EquipmentSaveWorld(const EquipmentSaveWorld&) = delete;
    EquipmentSaveWorld& operator=(const EquipmentSaveWorld&) = delete;

    // The scene holds the components. The pointers below only borrow them, so they must not be
    // used once the destructor has shut the scene down.
    rt::Scene scene;
    MessagePopupUI* popup = nullptr;
    SkillManager* skills = nullptr;
    EquipmentManager* equipment = nullptr;
};

// The first id the game defines for an equipment type.
int FirstId(EqType type) {
    // The answer depends on the order of AllDefinedItems, and two calls for one type give the same
    // id. Tests can therefore work out an expected id here instead of keeping the item.
    for (int id : ItemInfo::AllDefinedItems())
        if (ItemInfo::GetItemType(id) == ItemInfo::ItemType::Equipment && ItemInfo::GetItemEquipmentType(id) == type)
            return id;
    // ADD_FAILURE marks the test as failed but does not stop it, so callers still get a value and
    // go on with id 0.
    ADD_FAILURE() << "no item of type " << static_cast<int>(type);
    return 0;
}

// Two pieces of one type are separate objects with the same id, so the tests compare slots and
// ids, not pointers.
std::shared_ptr<ItemInfo> Piece(EqType type) {
    auto item = std::make_shared<ItemInfo>();
    item->SettingItem(10, FirstId(type), 0);
    return item;
}
// The basic sword with `skill` as its weapon skill, as its first load leaves it (a new basic
// sword is a record of version 0).
std::shared_ptr<ItemInfo> Sword(SN skill = SN::BigSwing) {
    auto item = std::make_shared<ItemInfo>();
    item->SettingBasicNormalSword();
    // The skill is the only option value. NormaliseLoaded runs after it is set, so the record
    // already has its loaded form and a text made from it can be compared with the text written
    // after a load.
    item->itemOptionValues = std::vector<std::int32_t>{static_cast<std::int32_t>(skill)};
    item->NormaliseLoaded();
    return item;
}

// The slot is a plain int and not a Slot, so that the hidden gear cases can build entries with
// slots such as -3 or 12.
rt::Json EntryJson(const ItemInfo& item, int slot) {
    rt::Json e = rt::Json::object();
    e["itemInfo"] = item.ToJson();
    e["equipSlot"] = slot;
    return e;
}
// A text of the three members (each an array of the given entries), in the file's order.
std::string Text(const std::vector<rt::Json>& p0, const std::vector<rt::Json>& p1 = {},
                 const std::vector<rt::Json>& p2 = {}) {
    rt::Json root = rt::Json::object();
    const char* names[] = {"equipItemInfos", "equipItemInfos1", "equipItemInfos2"};
    const std::vector<rt::Json>* lists[] = {&p0, &p1, &p2};
    for (int p = 0; p < 3; ++p) {
        // The array is created before the loop, so a preset without entries becomes [] and its
        // member is still in the text. A text that lacks a member has to be written by hand.
        root[names[p]] = rt::Json::array();
        for (const rt::Json& e : *lists[p]) root[names[p]].push_back(e);
    }
    return rt::json::toCompact(root);
}

void WriteProtected(const fs::path& p, const std::string& text) {
    // A failed ASSERT in a void helper leaves only the helper. The test is marked as failed but
    // its next lines still run.
    ASSERT_TRUE(SecureSaveFile::CreateEncryptedAtPath(p).writeAllText(text).success);
}
// Flips one bit of the middle byte and keeps the length: in a file of 200 bytes, byte 100 changes.
// The file must exist and must not be empty. A second call on the same file puts the bit back.
void Garble(const fs::path& p) {
    auto b = rt::Files::readBytes(p);
    b[b.size() / 2] ^= 0x40;
    rt::Files::writeBytes(p, b);
}

class EquipmentFileTest : public test::BagTest {
protected:
    // The world goes first, so its scene shuts down while the base fixture is still set up. Left
    // to the member's destructor, that would happen after the base's TearDown.
    void TearDown() override {
        world_.reset();
        BagTest::TearDown();
    }
    // There is no world until Begin or Reload has run, so a test must call one of them before Eq,
    // World, Wear or Preset.
    EquipmentManager& Eq() { return *world_->equipment; }
    EquipmentSaveWorld& World() { return *world_; }
    EquipmentManager& Begin() {
        world_ = std::make_unique<EquipmentSaveWorld>();
        return Eq();
    }
    // The next start of the game on the same folder, up to the equipment's load.
    EquipmentManager& Reload() {
        // The old world must go before Begin. The assignment there builds the new world first and
        // destroys the old one afterwards, so without this line two worlds would exist for a
        // moment.
        world_.reset();
        // Together with the new world this drops what the last run held in memory, so the record
        // read afterwards is the one of this load. Files and stored preferences stay, as they do
        // across a real restart.
        SaveDataIntegrityGuard::ResetForTests();
        Begin().LoadEquipment();
        return Eq();
    }
    // Appends directly to the preset's list, past the game's own equip path. Nothing checks the
    // slot or the item type, and neither skill slots nor option totals follow: a test that needs
    // those calls SetSkill or SetItemOption itself. The preset must be 0 to 2.
    void Wear(int preset, const std::shared_ptr<ItemInfo>& item, Slot slot) {
        Eq().equipItemInfos[static_cast<std::size_t>(preset)].emplace_back(item, static_cast<int>(slot));
    }
    // Keeps the list order, so comparisons also check the order of entries. An entry without an
    // item shows as id -1, which cannot be mixed up with the 0 that FirstId returns when it finds
    // nothing.
    Worn Preset(int preset) {
        Worn out;
        for (const EquipmentClass& e : Eq().equipItemInfos[static_cast<std::size_t>(preset)])
            out.emplace_back(e.equipSlot, e.itemInfo ? e.itemInfo->id() : -1);
        return out;
    }
    // Reads the protected file back as plain text. A failed read gives a marker text with the
    // reason, so a comparison fails and prints why instead of comparing with an empty string.
    std::string FileText() {
        const rt::ProtectedReadResult r = SecureSaveFile::ReadAllBytes(SecureSaveFile::Create("EquipmentData"));
        return r.success ? std::string(r.bytes.begin(), r.bytes.end()) : "<unreadable: " + r.errorText + ">";
    }
    std::string Lkg() const { return Path("EquipmentData.lkg").string(); }
    // A missing record fails the test without ending it. The empty static record then stands in,
    // so that the caller's field access does not go through a null pointer.
    const SaveDataLoadRecord& Rec() {
        const SaveDataLoadRecord* r = Record("Equipment");
        EXPECT_NE(r, nullptr);
        static const SaveDataLoadRecord none;
        return r ? *r : none;
    }
    bool BlockedToastShown() const {
        // The messages belong to the current world's popup. After a Reload only toasts shown since
        // that start are found.
        for (const auto& m : world_->popup->shownMessages)
            if (m.type == 2 && m.text == RuntimeUiText::Get("recovery_blocked")) return true;
        return false;
    }
    // Whether an ordinary write after a change reaches the file.
    bool OrdinaryWriteLands() {
        // This check changes the state it looks at: it adds an earring to preset 0 and leaves it
        // there, so later expectations must include an entry with slot 10. The added piece makes
        // the new text differ from the old one, so a write that lands changes the bytes. A file
        // that is absent beforehand counts as empty bytes.
        const auto before = rt::Files::exists(Path("EquipmentData")) ? rt::Files::readBytes(Path("EquipmentData"))
                                                                      : std::vector<std::uint8_t>{};
        Wear(0, Piece(EqType::Earring), Slot::Earring);
        Eq().SaveEquipment(false);
        return rt::Files::exists(Path("EquipmentData")) && rt::Files::readBytes(Path("EquipmentData")) != before;
    }
    // A sword and an armour in preset 0 written, then a ring added and written again: the file
    // and ".lkg" hold all three, ".bak0" the first two.
    void WriteTwice() {
        Begin().LoadEquipment();
        Wear(0, Sword(), Slot::Weapon0);
        Wear(0, Piece(EqType::Armor), Slot::Armor);
        Eq().SaveEquipment(false);
        Wear(0, Piece(EqType::Ring), Slot::Ring0);
        Eq().SaveEquipment(false);
    }
    // Slots 1, 3 and 6 are Weapon0, Armor and Ring0, and 100000 is the basic sword's id. The ring
    // comes last because the second write added it, so dropping the last entry gives the state of
    // the first write.
    Worn FullPreset0() const {
        return {{1, 100000}, {3, FirstId(EqType::Armor)}, {6, FirstId(EqType::Ring)}};
    }

private:
    std::unique_ptr<EquipmentSaveWorld> world_;
};

// --- The text ------------------------------------------------------------------------------

TEST_F(EquipmentFileTest, EmptyPresetsGiveThreeEmptyArrays) {
    // No load is needed here, since the text and the count are made from the presets in memory.
    Begin();
    EXPECT_EQ(Eq().GetSaveEquipmentStringWithCloud(),
              R"({"equipItemInfos":[],"equipItemInfos1":[],"equipItemInfos2":[]})");
    EXPECT_EQ(Eq().GetEquipmentItemCountForGuard(), 0);
}

TEST_F(EquipmentFileTest, FileHoldsTheCloudTextInMemberOrderAndLoadsBackTheSameEntries) {
    Begin().LoadEquipment();
    const auto sword = Sword(SN::Smash);
    const auto armor = Piece(EqType::Armor);
    const auto ring = Piece(EqType::Ring);
    const auto necklace = Piece(EqType::Necklace);
    Wear(0, sword, Slot::Weapon0);
    Wear(0, armor, Slot::Armor);
    Wear(1, ring, Slot::Ring1);
    Wear(2, necklace, Slot::Necklace);
    Eq().SaveEquipment(false);

    // The expected text is built from the items the test holds and not from the manager's lists,
    // so an entry in the wrong preset or slot, or in the wrong order, shows up as a difference.
    const std::string expected = Text({EntryJson(*sword, 1), EntryJson(*armor, 3)}, {EntryJson(*ring, 7)},
                                      {EntryJson(*necklace, 8)});
    EXPECT_EQ(Eq().GetSaveEquipmentStringWithCloud(), expected);
    EXPECT_EQ(FileText(), expected);
    EXPECT_EQ(Eq().GetEquipmentItemCountForGuard(), 4);
    EXPECT_TRUE(Exists("EquipmentData.lkg"));

    // The items are shared, so the pointers held by this test outlive the world that Reload
    // destroys and still give the ids to compare with.
    Reload();
    EXPECT_EQ(Rec().Message, "local equipment loaded");
    EXPECT_EQ(Rec().Key, "EquipmentData");
    EXPECT_EQ(Rec().ItemCount, 4);
    // The recorded size is that of the plain text, not of the protected file on disk.
    EXPECT_EQ(Rec().ByteSize, static_cast<int>(expected.size()));
    EXPECT_EQ(Preset(0), (Worn{{1, sword->id()}, {3, armor->id()}}));
    EXPECT_EQ(Preset(1), (Worn{{7, ring->id()}}));
    EXPECT_EQ(Preset(2), (Worn{{8, necklace->id()}}));
    // Writing what was just loaded gives the same text again, so a load followed by a save does
    // not alter a record.
    EXPECT_EQ(Eq().GetSaveEquipmentStringWithCloud(), expected);
}

// --- Load outcomes ---------------------------------------------------------------------------

// What preset 0 holds after the load, of what WriteTwice wrote.
enum class Kept { LastWrite, FirstWrite, Nothing };

// One way to damage the save folder and all that must follow from it. Since arrange is a plain
// function pointer, its lambdas cannot capture and get the folder as an argument.
struct LoadCase {
    const char* name;
    void (*arrange)(const fs::path& folder);  // after WriteTwice, before the next start
    const char* message;  // the record's message (its start when `prefix`)
    bool prefix;
    Issue issues;  // exactly these
    Kept kept;
    bool writesLand;  // an ordinary write after the load reaches the file
};
// GoogleTest uses this to print a failing case by its name, where it would otherwise dump the
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class EquipmentLoadTest : public EquipmentFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(EquipmentLoadTest, RecordsTheOutcomeAndRefusesWritesOnlyAfterALoss) {
    const LoadCase& c = GetParam();
    WriteTwice();
    c.arrange(Path(""));

    Reload();
    // The whole set of flags is compared, so an extra flag fails as well. A load that recovers
    // from a copy must report no issue at all, and writes after it must land.
    EXPECT_EQ(Rec().Issues, c.issues) << ToString(Rec().Issues);
    // Some messages end in text that varies, such as a path or an error from the reader, so only
    // their start is compared. The call rfind(text, 0) gives 0 exactly when the message begins
    // with the text.
    if (c.prefix) {
        EXPECT_EQ(Rec().Message.rfind(c.message, 0), 0u) << Rec().Message;
    } else {
        EXPECT_EQ(Rec().Message, c.message);
    }
    Worn expected = FullPreset0();
    if (c.kept == Kept::FirstWrite) expected.pop_back();
    if (c.kept == Kept::Nothing) expected.clear();
    EXPECT_EQ(Preset(0), expected);
    // The write is tried before the toast is looked for, so the toast check also covers this
    // write. A write that lands must leave no toast, and a refused one must have told the player.
    EXPECT_EQ(OrdinaryWriteLands(), c.writesLand);
    EXPECT_EQ(BlockedToastShown(), !c.writesLand);
    if (!c.writesLand) {
        // Forced writes (a cloud load's) still write.
        Eq().SaveEquipment(true);
        // The earring from the refused write is still in memory, so the file must now hold it as
        // well.
        EXPECT_EQ(FileText(), Eq().GetSaveEquipmentStringWithCloud());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquipmentLoadTest,
    ::testing::Values(
        LoadCase{"FileAsWritten", [](const fs::path&) {}, "local equipment loaded", false, Issue::None, Kept::LastWrite,
                 true},
        LoadCase{"MissingFileComesBackFromItsLastGoodCopy",
                 [](const fs::path& f) { rt::Files::remove(f / "EquipmentData"); },
                 "recovered: EquipmentData missing restoredFrom=", true, Issue::None, Kept::LastWrite, true},
        LoadCase{"TamperedFileAndLastGoodCopyGiveTheCopyBefore",
                 [](const fs::path& f) {
                     // With the file and its last good copy both damaged, only ".bak0" is left. It
                     // holds the first write, the sword and the armour, so the ring is missing
                     // after the load.
                     Garble(f / "EquipmentData");
                     Garble(f / "EquipmentData.lkg");
                 },
                 "recovered: EquipmentData read failed or suspicious: ", true, Issue::None, Kept::FirstWrite, true},
        LoadCase{"WithoutEquipItemInfosAndNoGoodCopyIsRefused",
                 [](const fs::path& f) {
                     // Both copies have to go, or the load would recover from one of them and
                     // never report the missing member.
                     for (const char* copy : {"EquipmentData.lkg", "EquipmentData.bak0"}) rt::Files::remove(f / copy);
                     WriteProtected(f / "EquipmentData", R"({"equipItemInfos1":[],"equipItemInfos2":[]})");
                 },
                 "EquipmentData JSON parse failed: Missing or invalid local item collection: equipItemInfos", false,
                 Issue::JsonParseFailed | Issue::ValidationFailed, Kept::Nothing, false},
        LoadCase{"UnreadableFileAndCopies",
                 [](const fs::path& f) {
                     // One flipped bit in each of the three leaves nothing to recover from, so the
                     // load ends with empty presets and ordinary writes are refused.
                     for (const char* n : {"EquipmentData", "EquipmentData.lkg", "EquipmentData.bak0"}) Garble(f / n);
                 },
                 "EquipmentData read failed: ", true,
                 Issue::ReadFailed | Issue::ObscuredFileReadFailed | Issue::CheatingDetected | Issue::DataIsNotGenuine,
                 Kept::Nothing, false},
        LoadCase{"LostFileOfAnExistingPlayer",
                 [](const fs::path& f) {
                     // Everything with this prefix is removed, copies included, so nothing can be
                     // restored. The stored level is the sign of an existing player that makes the
                     // absent file a loss and not a first start.
                     for (const fs::path& p : rt::Files::listByPrefix(f, "EquipmentData")) rt::Files::remove(p);
                     rt::SecurePrefs::setInt("PlayerLevel", 12);
                 },
                 "EquipmentData file missing while existing user evidence exists", false,
                 Issue::NullOrEmptyData | Issue::ReadFailed | Issue::EmptyButHadPrevious, Kept::Nothing, false}),
    test_support::CaseName{});

TEST_F(EquipmentFileTest, FirstStartRecordsANewPlayerAndWritesTheBasicSword) {
    rt::SecurePrefs::setInt("PlayTime", 500);  // played a while, but never wrote the file: no loss
    // The start's own order: the load, then the basic sword into an empty Weapon0, then the write.
    Begin().LoadEquipment();
    EXPECT_EQ(Rec().Message, "new user: no local file");
    EXPECT_EQ(Rec().Issues, Issue::None);
    EXPECT_EQ(Rec().ByteSize, 0);
    // This must hold before the sword is added, because Wear does not check the slot and would
    // append a second entry for it.
    ASSERT_FALSE(Eq().IsEquipped(Slot::Weapon0));
    auto sword = std::make_shared<ItemInfo>();
    sword->SettingBasicNormalSword();
    Wear(0, sword, Slot::Weapon0);
    Eq().SaveEquipment(false);

    // This sword has not been through NormaliseLoaded, unlike the one Sword() makes, so the test
    // checks single members of the file instead of comparing it with a text built from Sword().
    const rt::Json file = rt::json::parseStrictObject(FileText());
    ASSERT_EQ(file["equipItemInfos"].size(), 1u);
    EXPECT_EQ(file["equipItemInfos"][0]["itemInfo"]["item"], 100000);
    EXPECT_EQ(file["equipItemInfos"][0]["equipSlot"], 1);
    EXPECT_TRUE(file["equipItemInfos1"].empty());
    EXPECT_TRUE(file["equipItemInfos2"].empty());
    EXPECT_TRUE(Exists("EquipmentData.lkg"));
    // An empty list shows that the write after a first start was not refused: a new player has
    // nothing to lose by it.
    EXPECT_TRUE(World().popup->shownMessages.empty());
}

TEST_F(EquipmentFileTest, FileWithoutTheOtherPresetsLoadsThemEmpty) {
    const auto sword = Sword();
    // Written by hand because Text adds all three members. Missing second and third members load
    // as empty presets, while a missing equipItemInfos makes the load refuse the file.
    WriteProtected(Path("EquipmentData"), R"({"equipItemInfos":[)" + EntryJson(*sword, 1).dump() + "]}");
    Begin().LoadEquipment();
    EXPECT_EQ(Rec().Message, "local equipment loaded");
    EXPECT_EQ(Preset(0), (Worn{{1, 100000}}));
    EXPECT_TRUE(Preset(1).empty());
    EXPECT_TRUE(Preset(2).empty());
}

TEST_F(EquipmentFileTest, StoredPresetOutsideTheThreeMakesPreset0CurrentAndStaysStored) {
    WriteProtected(Path("EquipmentData"),
                   Text({EntryJson(*Sword(), 1)}, {EntryJson(*Piece(EqType::Armor), 3)}, {}));
    // The slot of the first entry tells which preset is current: preset 0 starts with slot 1 and
    // preset 1 with slot 3. Stored 5 and -1 lead to preset 0 and slot 1, and stored 1 leads to
    // preset 1 and slot 3.
    for (int stored : {5, -1, 1}) {
        rt::SecurePrefs::setInt("NowPresetNum", stored);
        Reload();
        const int current = stored == 1 ? 1 : 0;
        EXPECT_EQ(Eq().GetNowPresetNum(), current) << stored;
        EXPECT_EQ(Eq().CurrentPreset().size(), 1u) << stored;
        EXPECT_EQ(Eq().CurrentPreset().front().equipSlot, current == 0 ? 1 : 3) << stored;
        // The fallback applies in memory only. The load must leave the stored 5 or -1 as it found
        // it.
        EXPECT_EQ(rt::SecurePrefs::getInt("NowPresetNum", 0), stored);
    }
}

TEST_F(EquipmentFileTest, FailedWriteTellsThePlayerAndTheNextChangeWritesAgain) {
    WriteTwice();
    {
        // The hook fails just the write of the main file, with a disk-full error, and lets other
        // files through. It is removed at the end of the block, so the later write runs normally.
        rt::Files::ScopedFaultHook hook([](rt::FileStep step, const fs::path& p) {
            if (step == rt::FileStep::TempWritten && p.filename() == "EquipmentData")
                throw rt::FileError("write", p, std::make_error_code(std::errc::no_space_on_device));
        });
        Wear(0, Piece(EqType::Head), Slot::Head);
        Eq().SaveEquipment(false);
    }
    EXPECT_TRUE(BlockedToastShown());
    EXPECT_EQ(Rec().Message.rfind("EquipmentData write failed: ", 0), 0u) << Rec().Message;
    // A failed write records the full path as its key, while a load records the bare name
    // "EquipmentData".
    EXPECT_EQ(Rec().Key, Path("EquipmentData").string());
    std::string reason;
    // While the last local write has failed, saving to the cloud is blocked too. The next write
    // that succeeds lifts the block.
    EXPECT_TRUE(SaveDataIntegrityGuard::ShouldBlockCloudSave(reason));

    // Nothing changes between the two calls. The head piece of the failed write is still in
    // memory, and the same ordinary call now puts it into the file.
    Eq().SaveEquipment(false);
    EXPECT_EQ(FileText(), Eq().GetSaveEquipmentStringWithCloud());
    EXPECT_FALSE(SaveDataIntegrityGuard::ShouldBlockCloudSave(reason)) << reason;
}

TEST_F(EquipmentFileTest, DamagedFileSurvivesTheStartForACloudRecovery) {
    WriteTwice();
    for (const char* f : {"EquipmentData", "EquipmentData.lkg", "EquipmentData.bak0"}) Garble(Path(f));
    const auto damaged = rt::Files::readBytes(Path("EquipmentData"));

    Reload();
    EXPECT_TRUE(Preset(0).empty());
    Wear(0, Sword(), Slot::Weapon0);  // the start's basic sword, in memory only
    Eq().SaveEquipment(false);
    // The comparison is on raw bytes, since the damaged file cannot be read as text. The refused
    // write must not replace it with a preset that holds nothing but the basic sword.
    EXPECT_EQ(rt::Files::readBytes(Path("EquipmentData")), damaged);

    const std::string cloud = Text({EntryJson(*Sword(), 1), EntryJson(*Piece(EqType::Shoes), 5)});
    // The cloud load replaces the sword worn in memory, so the preset has one entry for slot 1 and
    // not two. It writes with force, past the refusal, and its clean record lets ordinary writes
    // land again.
    Eq().LoadEquipmentWithCloud(cloud);
    EXPECT_EQ(Rec().Message, "cloud equipment loaded");
    EXPECT_EQ(Rec().Issues, Issue::None);
    EXPECT_EQ(FileText(), cloud);
    EXPECT_TRUE(OrdinaryWriteLands());
    Reload();
    // The earring in slot 10 was added by OrdinaryWriteLands just above. Finding it after a
    // restart shows that this write really reached the file.
    EXPECT_EQ(Preset(0), (Worn{{1, 100000}, {5, FirstId(EqType::Shoes)}, {10, FirstId(EqType::Earring)}}));
}

// --- Hidden gear -----------------------------------------------------------------------------

// One entry the game never writes, put into a preset beside entries it does write.
struct HiddenGearCase {
    const char* name;
    int preset;
    // A function and not a finished entry, so the item is built when a test asks for it and not
    // while the cases are being registered, before a fixture has been set up.
    std::function<rt::Json()> entry;
};
void PrintTo(const HiddenGearCase& c, std::ostream* os) { *os << c.name; }

const std::vector<HiddenGearCase>& HiddenGear() {
    // Each entry is wrong in one way only. Slots 0, 11, 12 and -3 lie outside the range of worn
    // slots, which is 1 to 10. The second head fits slot 4, but preset 1 already has a head there.
    // The others use a slot that is free in their preset, so it is the item that does not belong:
    // a wrong type, an unknown id, an empty record, or a third weapon while the emblem is unused.
    static const std::vector<HiddenGearCase> cases{
        {"SlotNone", 0, [] { return EntryJson(*Piece(EqType::Armor), 0); }},
        {"SlotEnd", 1, [] { return EntryJson(*Piece(EqType::Ring), 11); }},
        {"SlotTwelve", 0, [] { return EntryJson(*Sword(), 12); }},
        {"NegativeSlot", 2, [] { return EntryJson(*Sword(), -3); }},
        {"SecondEntryForASlot", 1, [] { return EntryJson(*Piece(EqType::Head), 4); }},
        {"ArmourInAWeaponSlot", 0, [] { return EntryJson(*Piece(EqType::Armor), 2); }},
        {"RingInTheNecklaceSlot", 2, [] { return EntryJson(*Piece(EqType::Ring), 8); }},
        {"MaterialInARingSlot", 1, [] {
             ItemInfo stone;
             stone.SettingItem(0, 12000, 3);
             return EntryJson(stone, 6);
         }},
        {"UnknownEquipmentId", 0, [] {
             // Starts from a good sword entry and changes the id alone, so nothing but the unknown
             // id can be the cause of the refusal.
             rt::Json e = EntryJson(*Sword(), 2);
             e["itemInfo"]["item"] = 199999;
             return e;
         }},
        {"EmptyItemRecord", 2, [] { return EntryJson(ItemInfo{}, 3); }},
        {"ThirdWeaponWithoutTheSwordEmblem", 0, [] { return EntryJson(*Sword(SN::IceSlash), 9); }},
    };
    return cases;
}

class HiddenGearTest : public EquipmentFileTest, public ::testing::WithParamInterface<HiddenGearCase> {
protected:
    // Entries the game does write: a weapon and an armour in preset 0, a head in preset 1 and a
    // ring in preset 2; with `extra` appended to its preset.
    std::string TextWith(const HiddenGearCase* extra) {
        // Works on a copy, so repeated calls do not pile up extras. The extra goes last, so for a
        // doubled slot the good entry comes first and is the one that has to stay.
        std::array<std::vector<rt::Json>, 3> p = good_;
        if (extra) p[static_cast<std::size_t>(extra->preset)].push_back(extra->entry());
        return Text(p[0], p[1], p[2]);
    }
    std::vector<Worn> All() { return {Preset(0), Preset(1), Preset(2)}; }
    const std::vector<Worn> goodPresets{{{1, 100000}, {3, FirstId(EqType::Armor)}},
                                        {{4, FirstId(EqType::Head)}},
                                        {{7, FirstId(EqType::Ring)}}};

private:
    std::array<std::vector<rt::Json>, 3> good_{
        std::vector<rt::Json>{EntryJson(*Sword(), 1), EntryJson(*Piece(EqType::Armor), 3)},
        std::vector<rt::Json>{EntryJson(*Piece(EqType::Head), 4)},
        std::vector<rt::Json>{EntryJson(*Piece(EqType::Ring), 7)}};
};

TEST_P(HiddenGearTest, InTheFileRefusesItAndTheNewestGoodCopyComesBack) {
    const HiddenGearCase& c = GetParam();
    WriteProtected(Path("EquipmentData"), TextWith(nullptr));
    Begin().LoadEquipment();  // loaded as it is, so it becomes the last good copy
    // Only the main file is replaced. The last good copy still holds the good text from the load
    // before, and the next start must find it there.
    WriteProtected(Path("EquipmentData"), TextWith(&c));

    Reload();
    // A single bad entry makes the load refuse the whole local file, because a good copy can take
    // its place. The message names the preset by its index, so "SlotEnd" gives preset 1.
    EXPECT_EQ(Rec().Message, "recovered: EquipmentData parse failed: Invalid equipment entry in preset " +
                                 std::to_string(c.preset) + " restoredFrom=" + Lkg());
    EXPECT_EQ(Rec().Issues, Issue::None);
    EXPECT_EQ(All(), goodPresets);
    EXPECT_EQ(Eq().GetEquipmentItemCountForGuard(), 4);
    // The refused file is kept under a quarantine name, once, while the restored text takes its
    // place as the main file.
    EXPECT_EQ(rt::Files::listByPrefix(Path(""), "EquipmentData.quarantine.").size(), 1u);
    EXPECT_EQ(FileText(), TextWith(nullptr));
}

TEST_P(HiddenGearTest, InACloudTextIsSkippedAndTheRestLoaded) {
    const HiddenGearCase& c = GetParam();
    Begin().LoadEquipment();
    Eq().LoadEquipmentWithCloud(TextWith(&c));
    EXPECT_EQ(All(), goodPresets);
    EXPECT_EQ(Eq().GetEquipmentItemCountForGuard(), 4);
    EXPECT_EQ(Rec().Message, "cloud equipment loaded");
    EXPECT_EQ(Rec().Key, "Cloud:EquipmentItems");
    // The text held five entries. The recorded count is of those loaded, 2 + 1 + 1.
    EXPECT_EQ(Rec().ItemCount, 4);
    // The file written afterwards no longer holds the skipped entry.
    EXPECT_EQ(FileText(), TextWith(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenGearTest, ::testing::ValuesIn(HiddenGear()), test_support::CaseName{});

TEST_F(EquipmentFileTest, ThirdWeaponLoadsOnceTheSwordEmblemIsUsed) {
    const std::string text = Text({EntryJson(*Sword(SN::Smash), 1), EntryJson(*Sword(SN::IceSlash), 9)});
    // The preference has to be stored before the world is built, so that this start already allows
    // a weapon in slot 9.
    rt::SecurePrefs::setInt("UsedSwordEmblem", 1);
    WriteProtected(Path("EquipmentData"), text);
    Begin().LoadEquipment();
    EXPECT_EQ(Rec().Message, "local equipment loaded");
    EXPECT_EQ(Preset(0), (Worn{{1, 100000}, {9, 100000}}));

    // The emblem used after the start: the cloud load reads the weapon count before judging.
    Reload();
    Eq().equipItemInfos = {};
    // Sets the count back to 2 while the preference still says the emblem is used. Judged by the
    // old count, the entry in slot 9 would be skipped. The cloud load must first arrive at 3, and
    // then the third weapon's skill goes into skill slot 2.
    Eq().weaponNum = 2;
    Eq().LoadEquipmentWithCloud(text);
    EXPECT_EQ(Preset(0), (Worn{{1, 100000}, {9, 100000}}));
    EXPECT_EQ(Eq().GetWeaponNumber(), 3);
    EXPECT_EQ(World().skills->skillSet[2].nowSkill, static_cast<int>(SN::IceSlash));
}

// --- Cloud texts -----------------------------------------------------------------------------

class EquipmentCloudTest : public EquipmentFileTest {
protected:
    // Takes the index of a skill slot, not an equipment slot: 0 goes with Weapon0 (equipment slot
    // 1), 1 with Weapon1 (2) and 2 with the third weapon (9).
    int SkillOf(int slot) { return World().skills->skillSet[static_cast<std::size_t>(slot)].nowSkill; }
    // Preset 0 wears Smash in Weapon0 and FireSlash in Weapon1, with their skill slots set.
    void WearTwoWeapons() {
        Begin().LoadEquipment();
        Wear(0, Sword(SN::Smash), Slot::Weapon0);
        Wear(0, Sword(SN::FireSlash), Slot::Weapon1);
        Wear(0, Piece(EqType::Armor), Slot::Armor);
        Eq().SaveEquipment(false);
        // Wear leaves the skill slots alone, so they are set here. The tests that follow need both
        // filled, to see whether a cloud load replaces or clears them.
        World().skills->SetSkill(0);
        World().skills->SetSkill(1);
        ASSERT_EQ(SkillOf(0), static_cast<int>(SN::Smash));
        ASSERT_EQ(SkillOf(1), static_cast<int>(SN::FireSlash));
    }
};

TEST_F(EquipmentCloudTest, OwnTextComesBackWholeAndIsWrittenWithForce) {
    WearTwoWeapons();
    Wear(1, Piece(EqType::Ring), Slot::Ring0);
    Wear(2, Sword(SN::IceSlash), Slot::Weapon0);
    const std::string text = Eq().GetSaveEquipmentStringWithCloud();

    // Empties both the presets and the file, so everything found after the load can only have come
    // from the text.
    Eq().DeleteAllDatas();
    EXPECT_EQ(FileText(), R"({"equipItemInfos":[],"equipItemInfos1":[],"equipItemInfos2":[]})");
    Eq().LoadEquipmentWithCloud(text);
    EXPECT_EQ(Eq().GetSaveEquipmentStringWithCloud(), text);
    EXPECT_EQ(FileText(), text);
    EXPECT_EQ(Rec().ByteSize, static_cast<int>(text.size()));
    // Three entries in preset 0 and one each in presets 1 and 2.
    EXPECT_EQ(Rec().ItemCount, 5);
    EXPECT_EQ(SkillOf(0), static_cast<int>(SN::Smash));
    EXPECT_EQ(SkillOf(1), static_cast<int>(SN::FireSlash));
}

TEST_F(EquipmentCloudTest, SkillSlotsFollowTheWeaponsOfTheStoredPreset) {
    WearTwoWeapons();
    // The cloud load has stored preset 1 as current; preset 1 has a Weapon0 and no Weapon1.
    rt::SecurePrefs::setInt("NowPresetNum", 1);
    Eq().LoadEquipmentWithCloud(Text({EntryJson(*Sword(SN::Smash), 1), EntryJson(*Sword(SN::FireSlash), 2)},
                                     {EntryJson(*Sword(SN::IceSlash), 1)}));
    EXPECT_EQ(Eq().GetNowPresetNum(), 1);
    EXPECT_EQ(SkillOf(0), static_cast<int>(SN::IceSlash));
    // FireSlash was in this skill slot before the load, and preset 0 of the text has it in Weapon1
    // too. Since preset 1 is current and has no Weapon1, neither may show here.
    EXPECT_EQ(SkillOf(1), 0);
    EXPECT_FALSE(World().skills->GetSkillPossible(1));
    EXPECT_EQ(SkillOf(2), 0);
}

TEST_F(EquipmentCloudTest, TotalsOfTheOldPresetGoWhenTheStoredPresetDiffers) {
    WearTwoWeapons();
    const auto ring = test::RingWith(ItemInfo::ItemOption::GoldExplosion, 1);
    Wear(0, ring, Slot::Ring0);
    // Wear does not touch the option totals, so the ring's gold explosion is added here. The check
    // on the next line makes sure there is a total that can go away.
    Eq().SetItemOption(ring.get());
    ASSERT_EQ(Eq().GetGoldExplosion(), 1);

    // The text makes preset 1 current, and preset 1 carries no gold explosion.
    rt::SecurePrefs::setInt("NowPresetNum", 1);
    // No preset of the text holds the ring, so a total of 1 after this load would have no worn
    // item behind it.
    Eq().LoadEquipmentWithCloud(Text({EntryJson(*Sword(SN::Smash), 1)}, {EntryJson(*Piece(EqType::Armor), 3)}));
    EXPECT_EQ(Eq().GetNowPresetNum(), 1);
    EXPECT_EQ(Eq().GetGoldExplosion(), 0);
}

TEST_F(EquipmentCloudTest, MigrationThatThrowsSkipsOnlyItsEntry) {
    WearTwoWeapons();
    // A record the migration cannot convert: marked by its level.
    EquipmentManager::loadedItemMigration = [](ItemInfo& item) {
        // Only the marked record throws. The others still get their normal conversion, so any
        // entry lost besides the marked ones is the load's doing.
        if (item.itemLevel == 77) throw std::runtime_error("record cannot be converted");
        item.NormaliseLoaded();
    };
    auto broken = Piece(EqType::Shoes);
    broken->itemLevel = 77;
    const auto ring = Piece(EqType::Ring);
    // The broken entry comes last in preset 0 and first in preset 1. The ring behind it must still
    // load, so the loop has to go on after a failure and not give up the preset.
    Eq().LoadEquipmentWithCloud(Text({EntryJson(*Sword(SN::IceSlash), 1), EntryJson(*broken, 5)},
                                     {EntryJson(*broken, 5), EntryJson(*ring, 6)}));

    EXPECT_EQ(Preset(0), (Worn{{1, 100000}}));
    EXPECT_EQ(Preset(1), (Worn{{6, ring->id()}}));
    EXPECT_EQ(SkillOf(0), static_cast<int>(SN::IceSlash));
    EXPECT_EQ(SkillOf(1), 0);
    EXPECT_EQ(Rec().Message, "cloud equipment loaded");
    EXPECT_EQ(Rec().ItemCount, 2);
    // The write after the load follows memory, so the two entries that could not be converted are
    // no longer in the file.
    EXPECT_EQ(FileText(), Eq().GetSaveEquipmentStringWithCloud());
}

TEST_F(EquipmentCloudTest, TextThatCannotBeReadChangesNothing) {
    WearTwoWeapons();
    const std::string before = Eq().GetSaveEquipmentStringWithCloud();
    const std::string sword = EntryJson(*Sword(), 1).dump();
    struct Bad {
        std::string text;
        std::string message;  // how the record's message starts
    };
    // These texts are wrong in form, and that refuses the whole text, unlike a well-formed entry
    // that merely cannot be worn, which is skipped. "null" is valid JSON but no object, and a
    // doubled member is refused too. In the case with slot 1.5, preset 0 is good, yet it must not
    // be applied on its own.
    const std::vector<Bad> bad{
        {"not json", "Cloud EquipmentItems JSON parse exception: "},
        {"null", "Cloud EquipmentItems JSON parse exception: "},
        {R"({"equipItemInfos":[],"equipItemInfos":[]})", "Cloud EquipmentItems JSON parse exception: "},
        {R"({"equipItemInfos":5})", "Cloud EquipmentItems JSON parse exception: equipItemInfos is not an array"},
        {R"({"equipItemInfos":[7]})", "Cloud EquipmentItems JSON parse exception: invalid equipment entry 0"},
        {R"({"equipItemInfos":[{"itemInfo":{"item":"x"},"equipSlot":1}]})",
         "Cloud EquipmentItems JSON parse exception: invalid item record of equipment entry 0"},
        {R"({"equipItemInfos":[)" + sword + R"(],"equipItemInfos1":[{"itemInfo":{},"equipSlot":1.5}]})",
         "Cloud EquipmentItems JSON parse exception: invalid equipment entry 0 of equipItemInfos1"},
        {R"({"equipItemInfos1":[)" + sword + "]}", "Cloud EquipmentItems parsed to null"},
    };
    // A refused text leaves the current preset as it is, whatever preset is stored.
    rt::SecurePrefs::setInt("NowPresetNum", 1);
    for (const Bad& b : bad) {
        Eq().LoadEquipmentWithCloud(b.text);
        EXPECT_EQ(Eq().GetNowPresetNum(), 0) << b.text;
        EXPECT_EQ(Eq().GetSaveEquipmentStringWithCloud(), before) << b.text;
        EXPECT_EQ(FileText(), before) << b.text;
        EXPECT_EQ(Rec().Key, "Cloud:EquipmentItems") << b.text;
        EXPECT_EQ(Rec().Message.rfind(b.message, 0), 0u) << b.text << ": " << Rec().Message;
        EXPECT_EQ(Rec().Issues, Issue::JsonParseFailed | Issue::ValidationFailed) << b.text;
        // For a refused text the count is of what is still worn, two swords and an armour, while
        // the size is that of the refused text.
        EXPECT_EQ(Rec().ItemCount, 3) << b.text;
        EXPECT_EQ(Rec().ByteSize, static_cast<int>(b.text.size())) << b.text;
        EXPECT_EQ(SkillOf(1), static_cast<int>(SN::FireSlash)) << b.text;
    }

    // An empty text is no text: nothing happens and nothing is recorded.
    SaveDataIntegrityGuard::ClearScope("Equipment");
    Eq().LoadEquipmentWithCloud("");
    EXPECT_EQ(Record("Equipment"), nullptr);
    EXPECT_EQ(Eq().GetSaveEquipmentStringWithCloud(), before);
}

}  // namespace
}  // namespace game
