// The JSON shape checks of the item files.
#include "save/local_item_save_validation.h"

#include <gtest/gtest.h>

#include <string>

#include "common/invalid_operation_error.h"
#include "platform/data/json.h"
#include "support/case_name.h"

namespace game {
namespace {

// One row is a file text and the one result it must have. `error` has three meanings, and the test
// tells them apart in a fixed order.
struct ShapeCase {
    const char* name;
    bool equipment;  // RequireEquipment, else RequireCollection with "invenItemInfos"
    const char* json;
    const char* error;  // nullptr: accepted; "" : a parse error; else the check's message
};

// The messages name the collection at fault, so the preset rows also show which list was being
// checked. The second and third presets may be missing, as in EquipmentFirstPresetOnly, but once
// present they are held to the same shape as the first. Unknown members such as "other" are
// ignored, and an empty object is a valid bag entry, while null or a number is not. A repeated
// name fails in the parser, before any shape check.
const ShapeCase kShapes[] = {
    {"EmptyBag", false, R"({"invenItemInfos":[]})", nullptr},
    {"BagOfObjects", false, R"({"invenItemInfos":[{"id":1},{}], "other":3})", nullptr},
    {"NullEntry", false, R"({"invenItemInfos":[null]})", "Invalid local item entry: invenItemInfos"},
    {"NumberEntry", false, R"({"invenItemInfos":[{"id":1},5]})", "Invalid local item entry: invenItemInfos"},
    {"ObjectInPlaceOfArray", false, R"({"invenItemInfos":{}})", "Missing or invalid local item collection: invenItemInfos"},
    {"NullArray", false, R"({"invenItemInfos":null})", "Missing or invalid local item collection: invenItemInfos"},
    {"Missing", false, R"({"storageItemInfos":[]})", "Missing or invalid local item collection: invenItemInfos"},
    {"NameIsCaseSensitive", false, R"({"InvenItemInfos":[]})", "Missing or invalid local item collection: invenItemInfos"},
    {"DuplicateName", false, R"({"invenItemInfos":[],"invenItemInfos":[]})", ""},
    {"NotAnObject", false, R"([{"id":1}])", ""},
    {"Truncated", false, R"({"invenItemInfos":[{"id":1})", ""},
    {"EquipmentFirstPresetOnly", true, R"({"equipItemInfos":[{"itemInfo":{}}]})", nullptr},
    {"EquipmentAllPresets", true, R"({"equipItemInfos":[],"equipItemInfos1":[{"itemInfo":{"a":1}}],"equipItemInfos2":[]})", nullptr},
    {"EquipmentWithoutItemInfo", true, R"({"equipItemInfos":[{"slot":1}]})", "Invalid local item entry: equipItemInfos"},
    {"EquipmentNullItemInfo", true, R"({"equipItemInfos":[{"itemInfo":null}]})", "Invalid local item entry: equipItemInfos"},
    {"EquipmentMissingFirst", true, R"({"equipItemInfos1":[]})", "Missing or invalid local item collection: equipItemInfos"},
    {"EquipmentBadThird", true, R"({"equipItemInfos":[],"equipItemInfos2":3})", "Missing or invalid local item collection: equipItemInfos2"},
    {"EquipmentBadSecondEntry", true, R"({"equipItemInfos":[],"equipItemInfos1":[{"itemInfo":[]}]})", "Invalid local item entry: equipItemInfos1"},
};

class ItemFileShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ItemFileShape, Check) {
    const ShapeCase& c = GetParam();
    // Kept as a lambda so that each of the three outcomes below can run the same check inside its
    // own expectation.
    auto run = [&] {
        if (c.equipment) {
            LocalItemSaveValidation::RequireEquipment(c.json);
        } else {
            LocalItemSaveValidation::RequireCollection(c.json, "invenItemInfos");
        }
    };
    // The null test has to come first, since building a std::string from a null pointer is
    // undefined behaviour.
    if (c.error == nullptr) {
        EXPECT_NO_THROW(run());
    } else if (std::string(c.error).empty()) {
        EXPECT_THROW(run(), rt::JsonError);
    } else {
        // Written out by hand because the message is compared as well as the type. Returning
        // without an exception reaches ADD_FAILURE, and an exception of another type leaves the
        // body, which GoogleTest reports as a failure.
        try {
            run();
            ADD_FAILURE() << "accepted";
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ItemFiles, ItemFileShape, ::testing::ValuesIn(kShapes),
                         test_support::CaseName{});

TEST(ItemFileRequireArray, OptionalMemberMayBeMissingButNotWrong) {
    const rt::Json root = rt::json::parseStrictObject(R"({"a":[]})");
    // The third argument makes the member optional: with true the missing "b" passes, with false
    // the same object throws.
    EXPECT_NO_THROW(LocalItemSaveValidation::RequireArray(root, "b", true, false));
    EXPECT_THROW(LocalItemSaveValidation::RequireArray(root, "b", false, false), InvalidOperationError);
    const rt::Json wrong = rt::json::parseStrictObject(R"({"b":"x"})");
    // Optional covers only absence. A "b" that is there but holds a string is refused even with
    // the flag set.
    EXPECT_THROW(LocalItemSaveValidation::RequireArray(wrong, "b", true, false), InvalidOperationError);
}

}  // namespace
}  // namespace game
