/*
 * Exercises the JSON helpers from both sides: records turned into text and back through their
 * jsonFields lists, and the parser, lookup and writer functions on small literals. One record is
 * nested in the other, so a single conversion covers vectors, maps and inner fields. The strict
 * parser is held to one object without repeated names, and both parsers to the same nesting limit.
 */
#include "platform/data/json.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

#include <map>
#include <string>
#include <vector>

namespace rt_json_test {

// The record pattern as game code uses it.
struct OptionRecord {
    int kind = 0;
    float value = 0.0f;
    // Pairs each JSON name with a member; the order in this list is the order in the output. The
    // list has to follow the members, since the initializer of a static member can name only what
    // is declared above it.
    static constexpr auto jsonFields =
        std::make_tuple(rt::json::field("kind", &OptionRecord::kind), rt::json::field("value", &OptionRecord::value));
};
RT_JSON_RECORD(OptionRecord)

struct ItemRecord {
    int itemId = 0;
    // Not the empty string, so a default that was kept can be told from one that was cleared; -1
    // for the price does the same.
    std::string name = "?";
    std::int64_t price = -1;
    bool locked = false;
    std::vector<int> grades;
    std::vector<OptionRecord> options;
    std::map<std::string, int> counters;
    static constexpr auto jsonFields = std::make_tuple(
        rt::json::field("itemId", &ItemRecord::itemId), rt::json::field("name", &ItemRecord::name),
        rt::json::field("price", &ItemRecord::price), rt::json::field("locked", &ItemRecord::locked),
        rt::json::field("grades", &ItemRecord::grades), rt::json::field("options", &ItemRecord::options),
        rt::json::field("counters", &ItemRecord::counters));
};
RT_JSON_RECORD(ItemRecord)

TEST(JsonRecord, WritesFieldsInDeclarationOrder) {
    ItemRecord r;
    r.itemId = 100201;
    r.name = "검";
    r.price = 9000000000LL;
    r.locked = true;
    r.grades = {1, 2};
    r.options = {{3, 0.5f}};
    r.counters = {{"b", 2}, {"a", 1}};
    // Fields follow the list, but the map sorts its keys, so "b", given before "a", comes out
    // after it.
    EXPECT_EQ(rt::json::toCompact(rt::Json(r)),
              "{\"itemId\":100201,\"name\":\"검\",\"price\":9000000000,\"locked\":true,\"grades\":[1,2],"
              "\"options\":[{\"kind\":3,\"value\":0.5}],\"counters\":{\"a\":1,\"b\":2}}");
}

TEST(JsonRecord, MissingAndNullMembersKeepDefaults) {
    // An absent member and a null one both leave the default, at the nested level too, and the
    // unknown "extra" is ignored.
    auto r = rt::json::parseStrictObject(R"({"itemId": 7, "name": null, "options": [{"kind": 2}], "extra": 1})")
                 .get<ItemRecord>();
    EXPECT_EQ(r.itemId, 7);
    EXPECT_EQ(r.name, "?");
    EXPECT_EQ(r.price, -1);
    EXPECT_FALSE(r.locked);
    ASSERT_EQ(r.options.size(), 1u);
    EXPECT_EQ(r.options[0].kind, 2);
    EXPECT_EQ(r.options[0].value, 0.0f);
}

TEST(JsonRecord, WrongTypesAreErrors) {
    EXPECT_THROW(rt::json::parse(R"({"itemId": "seven"})").get<ItemRecord>(), rt::Json::exception);
    EXPECT_THROW(rt::json::parse(R"([1, 2])").get<ItemRecord>(), rt::Json::exception);
}

TEST(JsonRecord, DeepCopyIsIndependent) {
    ItemRecord a;
    a.options = {{1, 1.5f}};
    ItemRecord b = rt::json::deepCopy(a);
    b.options[0].kind = 9;
    EXPECT_EQ(a.options[0].kind, 1);
    EXPECT_EQ(b.options[0].value, 1.5f);
}

TEST(JsonStrict, RefusesDuplicateNamesAtAnyDepth) {
    // The same name may repeat in different objects; a repeat within one object is what gets
    // refused.
    EXPECT_NO_THROW(rt::json::parseStrictObject(R"({"a":1,"b":{"a":2},"c":[{"a":3},{"a":4}]})"));
    const char* bad[] = {
        R"({"a":1,"a":2})",
        R"({"invenItemInfos":[],"invenItemInfos":[]})",
        R"({"x":{"k":1,"k":1}})",
        R"({"x":[{"k":1,"k":2}]})",
    };
    for (const char* t : bad) {
        try {
            rt::json::parseStrictObject(t);
            // A try block instead of EXPECT_THROW, because the message matters: the refusal must
            // be for the duplicate and not for some other parse error.
            ADD_FAILURE() << "accepted " << t;
        } catch (const rt::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("duplicate member name"), std::string::npos) << e.what();
        }
    }
}

TEST(JsonStrict, RequiresExactlyOneObject) {
    const char* bad[] = {"", "[]", "1", "\"text\"", "null", "{} {}", "{", "{\"a\":}", "{'a':1}", "{\"a\":1,}"};
    for (const char* t : bad) EXPECT_THROW(rt::json::parseStrictObject(t), rt::JsonError) << t;
    EXPECT_NO_THROW(rt::json::parseStrictObject("  {\"a\": 1}\n"));
    // Invalid UTF-8 inside a string.
    EXPECT_THROW(rt::json::parseStrictObject("{\"a\":\"\xC3\x28\"}"), rt::JsonError);
}

// Nesting: the root counts as one level; kMaxNestingDepth levels pass, one more is a parse error
// (never a crash, however deep the text goes), in both parsers.
struct NestingCase {
    const char* name;
    std::string text;
    bool accepted;
};

// The root object is one level, so depth 3 gives {"a":[[]]}. Depth must be at least 1: at 0 the
// unsigned subtraction wraps to a huge length.
std::string NestedArrays(std::size_t depth) {
    return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// Depth 2 gives {"k":{"k":1}}; the number inside is not a level of its own.
std::string NestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "{\"k\":";
    text += "1";
    text += std::string(depth, '}');
    return text;
}

class JsonNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNesting, DepthIsLimitedInBothParsers) {
    const NestingCase& c = GetParam();
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "parseStrictObject" : "parse");
        const auto run = [&] { return strict ? rt::json::parseStrictObject(c.text) : rt::json::parse(c.text); };
        if (c.accepted) {
            EXPECT_NO_THROW(run());
            continue;
        }
        try {
            run();
            ADD_FAILURE() << "accepted";
        } catch (const rt::JsonError& e) {
            // The limit is written out here while the cases use kMaxNestingDepth, so changing the
            // constant means changing this text.
            EXPECT_NE(std::string(e.what()).find("nested deeper than 256"), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonNesting,
    ::testing::Values(NestingCase{"ArraysAtTheLimit", NestedArrays(rt::json::kMaxNestingDepth), true},
                      NestingCase{"ArraysOneBeyond", NestedArrays(rt::json::kMaxNestingDepth + 1), false},
                      NestingCase{"ObjectsAtTheLimit", NestedObjects(rt::json::kMaxNestingDepth), true},
                      NestingCase{"ObjectsOneBeyond", NestedObjects(rt::json::kMaxNestingDepth + 1), false},
                      // Unclosed: refused by depth before the parser sees the missing ends.
                      NestingCase{"AMillionOpenArrays", "{\"a\":" + std::string(1000000, '['), false},
                      NestingCase{"AMillionClosedArrays", NestedArrays(1000000), false}),
    test_support::CaseName{});

// The written form decides, not the value: 12.0 and 1e3 are whole numbers but not integer tokens.
TEST(Json, IntegerTokenTests) {
    rt::Json j = rt::json::parse(R"({"i":12,"n":-3,"f":12.0,"e":1e3,"s":"12","b":true,"big":18446744073709551615})");
    EXPECT_TRUE(rt::json::isIntegerToken(j["i"]));
    EXPECT_TRUE(rt::json::isIntegerToken(j["n"]));
    EXPECT_TRUE(rt::json::isIntegerToken(j["big"]));
    EXPECT_FALSE(rt::json::isIntegerToken(j["f"]));
    EXPECT_FALSE(rt::json::isIntegerToken(j["e"]));
    EXPECT_FALSE(rt::json::isIntegerToken(j["s"]));
    EXPECT_FALSE(rt::json::isIntegerToken(j["b"]));
    EXPECT_EQ(rt::json::asInt32(j["n"]), -3);
    // An integer token may still be too large for the target type; the result is then empty and
    // not wrapped.
    EXPECT_FALSE(rt::json::asInt64(j["big"]).has_value());
    EXPECT_FALSE(rt::json::asInt32(rt::Json(5000000000LL)).has_value());
    EXPECT_FALSE(rt::json::asInt32(j["f"]).has_value());
}

TEST(Json, CompactWriterKeepsOrderAndNulls) {
    rt::Json j = rt::Json::object();
    // Not in alphabetical order, to show that members keep the order in which they were added.
    j["z"] = 1;
    j["a"] = nullptr;
    j["m"] = rt::Json::array({"x\"y", "\n"});
    EXPECT_EQ(rt::json::toCompact(j), R"({"z":1,"a":null,"m":["x\"y","\n"]})");
}

TEST(Json, CaseInsensitiveLookup) {
    rt::Json j = rt::json::parse(R"({"Committed":true,"id":"x"})");
    const rt::Json* v = rt::json::findCaseInsensitive(j, "committed");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->get<bool>());
    EXPECT_EQ(rt::json::findCaseInsensitive(j, "ID")->get<std::string>(), "x");
    EXPECT_EQ(rt::json::findCaseInsensitive(j, "missing"), nullptr);
    // A value that is not an object has no members, so the result is null and not an exception.
    EXPECT_EQ(rt::json::findCaseInsensitive(rt::Json::array(), "id"), nullptr);
}

}  // namespace rt_json_test
