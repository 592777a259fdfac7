// The cloud save signature: fixed vectors of the code (computed independently with the built-in
// key), the record that Attach writes, the failures of Verify in their order, the slicing of long
// texts and the key setting.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/crypto.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "save/cloud_save_signature.h"
#include "support/case_name.h"

namespace game {
namespace {

using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The returned function owns a copy of the pairs, so it can be used after a temporary list is
// gone. If a key occurs twice the first entry wins.
CloudSaveSignature::ValueGetter GetterOf(const Pairs& pairs) {
    return [pairs](const std::string& key) -> std::optional<std::string> {
        for (const auto& [k, v] : pairs) {
            // The value may itself be empty of text, as std::nullopt. A listed key without a value
            // then looks to the caller just like a key that is not listed.
            if (k == key) return v;
        }
        return std::nullopt;
    };
}

// Keeps the order of the pairs, so a case in the table fixes the order in which its keys are
// passed to ComputeMac.
std::vector<std::string> KeysOf(const Pairs& pairs) {
    std::vector<std::string> keys;
    for (const auto& p : pairs) keys.push_back(p.first);
    return keys;
}

struct MacCase {
    const char* name;
    Pairs pairs;
    const char* mac;
};

class SignatureMacTable : public ::testing::TestWithParam<MacCase> {};

// The expected codes are fixed texts and not recomputed here. A change to the byte format or to
// the built-in key fails this test, and signatures already stored in the cloud would stop matching
// in the same way.
TEST_P(SignatureMacTable, ComputeMacGivesTheFixedCode) {
    const MacCase& c = GetParam();
    EXPECT_EQ(CloudSaveSignature::ComputeMac(KeysOf(c.pairs), GetterOf(c.pairs)), c.mac);
}

// An entry is fed as key, byte 0x01, value, byte 0x02. An empty and a missing value both put
// nothing between the two bytes, so those two cases share one code. The last two cases hold the
// same letters, once as "xy" and "" and once as "x" and "y", and must give different codes.
INSTANTIATE_TEST_SUITE_P(
    Vectors, SignatureMacTable,
    ::testing::Values(
        MacCase{"NoKeysIsTheCodeOfNoData", {}, "a67e85ec050437f6b646fee6bc76aca63e405429f67427f6f8a850eb88438992"},
        MacCase{"TwoKeysWithSeparators",
                {{"PlayTime", "120"}, {"PlayerInfoDatas", R"({"a":1})"}},
                "38c01b8a5f02e1b4c574489d009703019e74a45dd4f5e48ef3a9843024990b08"},
        MacCase{"EmptyValueFeedsOnlyTheSeparators", {{"Backup", ""}},
                "2791a293a77a1bf5ed197adb49297884a7680b611855f9020519698ac3a5c105"},
        MacCase{"MissingValueIsLikeEmpty", {{"Backup", std::nullopt}},
                "2791a293a77a1bf5ed197adb49297884a7680b611855f9020519698ac3a5c105"},
        MacCase{"KoreanAndAPairAreFedAsUtf8", {{"Name", "한국어 🙂"}},
                "7eddb4875e1efb2b5f3fb4762e9026950be1a988b00422ec8e8d86a13deb63fc"},
        MacCase{"TextAtTheEndOfOneValue", {{"A", "xy"}, {"B", ""}},
                "66de3663bdec666dd629d8e97c042a267c4a35a283aeb76e5bb315e2202166f9"},
        MacCase{"TheSameTextMovedToTheNextValue", {{"A", "x"}, {"B", "y"}},
                "1991ea922dbcf046e07352f8f83b9645541a6892d840ab5c8866415109b90292"}),
    test_support::CaseName{});

TEST(CloudSaveSignature, AttachSignsTextEntriesOnlyAndReplacesAnOldRecord) {
    rt::Json payload = rt::Json::object();
    // A number, so it must not turn up in the signed key list.
    payload["VersionNum"] = 3;
    payload["PlayTime"] = "120";
    // The old record is a text entry too, but it is left out of the new key list. Had it been
    // signed, the code would cover a value that Attach itself overwrites.
    payload[CloudSaveSignature::Key] = "old record";
    // Added after PlayTime but expected before it in the record, because the key list is sorted.
    payload["HaveGoldsStr"] = "5000";

    CloudSaveSignature::Attach(payload);

    ASSERT_TRUE(payload[CloudSaveSignature::Key].is_string());
    // Compared as text and not as parsed JSON, so compact writing and the member order v, keys,
    // mac are part of what is fixed.
    EXPECT_EQ(payload[CloudSaveSignature::Key].get<std::string>(),
              R"({"v":1,"keys":["HaveGoldsStr","PlayTime"],"mac":")"
              "2832858690cd1802431677c1debcf890fc7268e7f0c13c42be079da821c637dd\"}");
    // Leaving a value unsigned does not remove or change it in the payload.
    EXPECT_EQ(payload["VersionNum"], 3);
}

TEST(CloudSaveSignature, AttachLeavesAnythingButAnObjectAlone) {
    rt::Json notAnObject = rt::Json::array({"a"});
    CloudSaveSignature::Attach(notAnObject);
    EXPECT_EQ(notAnObject, rt::Json::array({"a"}));
}

TEST(CloudSaveSignature, KeysAreSortedByUtf16UnitsNotUtf8Bytes) {
    // U+FF5E sorts after a letter beyond U+FFFF in UTF-8 bytes but before it in UTF-16 units.
    rt::Json payload = rt::Json::object();
    // This letter is U+1F642: F0 9F 99 82 in UTF-8 and D83D DE42 in UTF-16. The one below is
    // U+FF5E, EF BD 9E in UTF-8. By bytes EF comes before F0, but by units D83D comes before FF5E,
    // so this key must be listed first.
    payload["\xF0\x9F\x99\x82"] = "pair";
    payload["\xEF\xBD\x9E"] = "wide";
    CloudSaveSignature::Attach(payload);
    const rt::Json record = rt::json::parse(payload[CloudSaveSignature::Key].get<std::string>());
    EXPECT_EQ(record["keys"], rt::Json::array({"\xF0\x9F\x99\x82", "\xEF\xBD\x9E"}));
}

// A signed snapshot as the cloud keeps it: the payload plus its record.
struct Snapshot {
    // The entries without the record. The cases edit these after signing, and Getter reads from
    // here, so Verify sees the edited values beside the old record.
    std::map<std::string, std::string> values;
    std::string record;

    // Attach works on a payload that holds its own copies of the values. The values can therefore
    // be moved into the result while the record is still read from the payload.
    static Snapshot Signed(std::map<std::string, std::string> values) {
        rt::Json payload = rt::Json::object();
        for (const auto& [k, v] : values) payload[k] = v;
        CloudSaveSignature::Attach(payload);
        return {std::move(values), payload[CloudSaveSignature::Key].get<std::string>()};
    }
    // Holds a pointer to this snapshot and not a copy: later edits are seen, and the snapshot must
    // outlive the getter.
    CloudSaveSignature::ValueGetter Getter() const {
        return [this](const std::string& key) -> std::optional<std::string> {
            auto it = values.find(key);
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    }
};

// One change to a signed snapshot and the verdict it must lead to.
struct VerifyCase {
    const char* name;
    // Changes the signed snapshot; may set the present payload keys.
    void (*change)(Snapshot&, std::optional<std::vector<std::string>>&);
    bool holds;
    // The beginning of the reason only, because a parse failure is followed by further text that
    // the table does not fix.
    const char* reasonStart;
};

class SignatureVerifyTable : public ::testing::TestWithParam<VerifyCase> {};

// The change is applied after signing, so the record still describes the three original entries
// unless the case rewrites it.
TEST_P(SignatureVerifyTable, VerifyGivesTheResultAndTheFirstReason) {
    const VerifyCase& c = GetParam();
    // One of the entries is empty on purpose: erasing it must still verify, since a missing value
    // feeds the same bytes as an empty one.
    Snapshot s = Snapshot::Signed({{"PlayTime", "120"}, {"HaveGoldsStr", "5000"}, {"Empty", ""}});
    // Left unset, it is passed to Verify as a null pointer and no list of present keys is compared
    // with the signed ones.
    std::optional<std::vector<std::string>> present;
    c.change(s, present);
    // Starts with a leftover text to show that a successful Verify clears the reason.
    std::string reason = "stale";
    const bool holds = CloudSaveSignature::Verify(s.record, present ? &*present : nullptr, s.Getter(), reason);
    EXPECT_EQ(holds, c.holds);
    if (c.holds) {
        EXPECT_EQ(reason, "");
    } else {
        EXPECT_TRUE(reason.starts_with(c.reasonStart)) << reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignatureVerifyTable,
    ::testing::Values(
        VerifyCase{"Unchanged", [](Snapshot&, auto&) {}, true, ""},
        VerifyCase{"PresentKeysAllSigned",
                   [](Snapshot&, auto& p) { p = std::vector<std::string>{"PlayTime", "HaveGoldsStr"}; }, true, ""},
        VerifyCase{"ExtraUnsignedSnapshotKeyNotInThePayloadSet",
                   [](Snapshot& s, auto&) { s.values["SaveTransaction"] = "{}"; }, true, ""},
        VerifyCase{"SignedEmptyValueMissingFromTheSnapshot", [](Snapshot& s, auto&) { s.values.erase("Empty"); },
                   true, ""},
        VerifyCase{"OneCharacterChanged", [](Snapshot& s, auto&) { s.values["PlayTime"] = "121"; }, false,
                   "signature mismatch (cloud payload was modified outside the game)"},
        VerifyCase{"SignedValueMissing", [](Snapshot& s, auto&) { s.values.erase("PlayTime"); }, false,
                   "signature mismatch"},
        VerifyCase{"CapitalHexMac",
                   [](Snapshot& s, auto&) {
                       // The code keeps its numeric value and changes only its letter case. It
                       // must be refused, because the codes are compared as text and not as
                       // decoded bytes.
                       rt::Json r = rt::json::parse(s.record);
                       std::string mac = r["mac"];
                       // The cast to unsigned char is needed because std::toupper is undefined for
                       // negative values other than EOF.
                       for (char& ch : mac) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                       r["mac"] = mac;
                       s.record = rt::json::toCompact(r);
                   },
                   false, "signature mismatch (cloud payload was modified outside the game)"},
        VerifyCase{"UnsignedPresentKeyComesBeforeTheCode",
                   [](Snapshot& s, auto& p) {
                       // Two faults at once: a changed value, which alone gives a mismatch, and an
                       // unsigned key. The expected reason names the key, which fixes the order of
                       // the two checks.
                       s.values["PlayTime"] = "999";
                       p = std::vector<std::string>{"PlayTime", "PetDatas"};
                   },
                   false, "unsigned payload key present in cloud: PetDatas"},
        VerifyCase{"NotJson", [](Snapshot& s, auto&) { s.record = "{\"keys\":"; }, false,
                   "signature parse failed: "},
        VerifyCase{"DuplicateMember", [](Snapshot& s, auto&) { s.record = R"({"mac":"a","mac":"b","keys":[]})"; },
                   false, "signature parse failed: "},
        VerifyCase{"KeysNotTexts", [](Snapshot& s, auto&) { s.record = R"({"keys":[1],"mac":"ab"})"; }, false,
                   "signature parse failed: "},
        VerifyCase{"NullRecord", [](Snapshot& s, auto&) { s.record = "null"; }, false, "signature record malformed"},
        VerifyCase{"NoKeysList", [](Snapshot& s, auto&) { s.record = R"({"v":1,"mac":"ab"})"; }, false,
                   "signature record malformed"},
        VerifyCase{"EmptyMac", [](Snapshot& s, auto&) { s.record = R"({"v":1,"keys":[],"mac":""})"; }, false,
                   "signature record malformed"}),
    test_support::CaseName{});

TEST(CloudSaveSignature, ASurrogatePairAcrossTheSliceEdgeStaysInOneSlice) {
    // 1023 one-unit letters, then a pair in units 1024 and 1025 (counted from 1), then more text:
    // 3000 units in all.
    const std::string pair = "\xF0\x9F\x99\x82";
    // These letters fill units 1 to 1023. A full slice of 1024 units would cut the following pair
    // in half, so the first slice has to end one unit early.
    std::string value(1023, 'a');
    value += pair;
    value += std::string(3000 - 1025, 'b');

    // The lengths are in bytes, while the limit is in UTF-16 units. The second slice has 1024
    // units, two for the pair and 1022 letters, but 1026 bytes. The third holds the remaining 1975
    // - 1022 = 953 letters.
    const std::vector<std::size_t> slices = CloudSaveSignature::HashTextSlices(value);
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0], 1023u);  // shortened by the pair's first half
    EXPECT_EQ(slices[1], pair.size() + 1022u);
    EXPECT_EQ(slices[2], value.size() - slices[0] - slices[1]);

    const auto& key = CloudSaveSignature::GetKey();
    rt::HmacSha256 whole(rt::Crypto::ByteView(key.data(), key.size()));
    // The same entry hashed in one go. Slicing is a matter of how the text is fed and must not
    // show in the code.
    whole.update("Big").updateByte(0x01).update(value).updateByte(0x02);
    EXPECT_EQ(CloudSaveSignature::ComputeMac({"Big"}, GetterOf({{"Big", value}})), whole.finishHex());
}

TEST(CloudSaveSignature, SlicesOfOneUnitLettersAre1024UnitsAndThreeByteLettersStayWhole) {
    EXPECT_EQ(CloudSaveSignature::HashTextSlices(std::string(2049, 'a')), (std::vector<std::size_t>{1024, 1024, 1}));
    std::string korean;
    // This letter takes three bytes but one unit, so 1024 of them make a slice of 3072 bytes and
    // the last one is left with 3.
    for (int i = 0; i < 1025; ++i) korean += "한";
    EXPECT_EQ(CloudSaveSignature::HashTextSlices(korean), (std::vector<std::size_t>{3072, 3}));
    EXPECT_TRUE(CloudSaveSignature::HashTextSlices("").empty());
}

// Damaged UTF-8 from the cloud: a letter takes at most three continuation bytes and every
// further one counts as a stray byte of one unit, so no slice outgrows the hash buffer, and the
// code is that of the whole text.
struct DamagedTextCase {
    const char* name;
    // Raw bytes that need not be valid UTF-8.
    std::string text;
    std::vector<std::size_t> slices;
};

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

class CloudSaveSignatureDamagedText : public ::testing::TestWithParam<DamagedTextCase> {};

// Checks three things for damaged text: the exact slices, that each fits the buffer, and that the
// code equals one taken over the unsliced text.
TEST_P(CloudSaveSignatureDamagedText, SlicesStayInsideTheBufferAndHashTheWholeText) {
    const DamagedTextCase& c = GetParam();
    const std::vector<std::size_t> slices = CloudSaveSignature::HashTextSlices(c.text);
    EXPECT_EQ(slices, c.slices);
    for (std::size_t length : slices) EXPECT_LE(length, CloudSaveSignature::HashBuffer{}.size());

    const auto& key = CloudSaveSignature::GetKey();
    rt::HmacSha256 whole(rt::Crypto::ByteView(key.data(), key.size()));
    whole.update("Big").updateByte(0x01).update(c.text).updateByte(0x02);
    EXPECT_EQ(CloudSaveSignature::ComputeMac({"Big"}, GetterOf({{"Big", c.text}})), whole.finishHex());
}

// For the letter case, "a" and three followers are one unit of 4 bytes. With 1023 strays the first
// slice has 1027 bytes, and 1027 + 3 * 1024 + 902 gives all 5001. The exact fill is the upper
// bound: 1024 units of 4 bytes are 4096, and the following "b" must open a new slice. A lead byte
// cut off at the end still counts as one unit.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudSaveSignatureDamagedText,
    ::testing::Values(
        // 4 bytes for the lead and three followers, then 9997 strays of one unit each.
        DamagedTextCase{"TwoByteLeadThenTenThousandContinuations", "\xC3" + std::string(10000, '\x80'),
                        {1027, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 782}},
        DamagedTextCase{"AsciiLetterThenContinuations", "a" + std::string(5000, '\x80'), {1027, 1024, 1024, 1024, 902}},
        DamagedTextCase{"OnlyStrayContinuations", std::string(2050, '\x80'), {1024, 1024, 2}},
        DamagedTextCase{"FourBytesPerUnitFillTheBufferExactly", Repeat("a\x80\x80\x80", 1024) + "b", {4096, 1}},
        DamagedTextCase{"FourByteLetterWithAnExtraContinuation", "\xF0\x9F\x99\x82\x80", {5}},
        DamagedTextCase{"LeadByteAtTheEnd", std::string(1023, 'a') + "\xE2", {1024}}),
    test_support::CaseName{});

// Texts of different length are unequal even when one is the beginning of the other.
TEST(CloudSaveSignature, FixedTimeEqualsComparesWholeTexts) {
    EXPECT_TRUE(CloudSaveSignature::FixedTimeEquals("", ""));
    EXPECT_TRUE(CloudSaveSignature::FixedTimeEquals("abc", "abc"));
    EXPECT_FALSE(CloudSaveSignature::FixedTimeEquals("abc", "abd"));
    EXPECT_FALSE(CloudSaveSignature::FixedTimeEquals("abc", "ab"));
    EXPECT_FALSE(CloudSaveSignature::FixedTimeEquals("a", ""));
}

TEST(CloudSaveSignature, TheKeyComesFromItsSettingWhenSet) {
    // A copy and not a reference, as the key is replaced further down and compared with this one
    // at the end.
    const std::vector<unsigned char> builtIn = CloudSaveSignature::GetKey();
    EXPECT_EQ(rt::Crypto::toHex(builtIn), "8b4d501a98088a09d6c57f91b079d45c03215a84b17910f2c85dcb82bd0f576f");
    {
        rt::Settings::ScopedOverride setting(rt::settings::kHmacKey, "another deployment's signing key!");
        // Needed after a change of the setting, so that GetKey reads it again and does not go on
        // with a key it took earlier.
        CloudSaveSignature::ResetForTests();
        const auto& key = CloudSaveSignature::GetKey();
        EXPECT_EQ(std::string(key.begin(), key.end()), "another deployment's signing key!");
        // An empty getter is fine here because there are no keys to look up. The text is the code
        // of no data under the built-in key, so a different result shows that the new key is
        // really used.
        EXPECT_NE(CloudSaveSignature::ComputeMac({}, {}), "a67e85ec050437f6b646fee6bc76aca63e405429f67427f6f8a850eb88438992");
    }
    // The override has ended with its block. This second reset brings the built-in key back, also
    // for the tests that run later in the same process.
    CloudSaveSignature::ResetForTests();
    EXPECT_EQ(CloudSaveSignature::GetKey(), builtIn);
}

}  // namespace
}  // namespace game
