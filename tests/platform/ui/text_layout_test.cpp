#include "ui_test_support.h"

namespace {

using rt::Color;
using rt::TextLayoutInput;
using rt::TextRun;
using uitest::FixedMeasurer;

// ---------------------------------------------------------------- rich text

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    auto runs = rt::parseRichText("Gold <color=#FFD700>+120</color> and <b>bold <u>under</u></b>!");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Gold ");
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].text, "+120");
    ASSERT_TRUE(runs[1].color.has_value());
    EXPECT_EQ(*runs[1].color, Color::rgb8(0xFF, 0xD7, 0x00));
    EXPECT_EQ(runs[2].text, " and ");
    EXPECT_EQ(runs[3].text, "bold ");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_FALSE(runs[3].underline);
    EXPECT_EQ(runs[4].text, "under");
    EXPECT_TRUE(runs[4].bold);
    EXPECT_TRUE(runs[4].underline);
    EXPECT_EQ(runs[5].text, "!");
    EXPECT_FALSE(runs[5].bold);
}

TEST(RichTextTest, ColourWithAlphaSizeAndAlignAndNesting) {
    auto runs = rt::parseRichText("<align=left><size=85%>small <color=#FF000080>red<color=#00FF00>green</color>"
                                  "back</color></size>end</align>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FLOAT_EQ(runs[0].sizeScale, 0.85f);
    EXPECT_EQ(runs[0].align, rt::LineAlign::Left);
    EXPECT_EQ(*runs[1].color, Color::rgb8(255, 0, 0, 0x80));
    EXPECT_EQ(*runs[2].color, Color::rgb8(0, 255, 0));
    EXPECT_EQ(runs[3].text, "back");
    EXPECT_EQ(*runs[3].color, Color::rgb8(255, 0, 0, 0x80));  // the outer colour again
    EXPECT_EQ(runs[4].text, "end");
    EXPECT_FLOAT_EQ(runs[4].sizeScale, 1.0f);
    EXPECT_FALSE(runs[4].color.has_value());
    EXPECT_EQ(runs[4].align, rt::LineAlign::Left);
}

TEST(RichTextTest, UnknownOrBrokenTagsStayAsText) {
    const char* cases[][2] = {
        {"a < b", "a < b"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=red>x", "<color=red>x"},
        {"<size=big>x", "<size=big>x"},
        {"1 <b 2", "1 <b 2"},
        {"</b>unopened", "unopened"},
    };
    for (auto& c : cases) EXPECT_EQ(rt::stripRichText(c[0]), c[1]) << c[0];
    auto plain = rt::parseRichText("<b>x</b>", false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<b>x</b>");
}

TEST(RichTextTest, Utf16LengthCountsSurrogatePairsTwice) {
    EXPECT_EQ(rt::utf16Length("abc"), 3u);
    EXPECT_EQ(rt::utf16Length("한국어"), 3u);
    EXPECT_EQ(rt::utf16Length("\xF0\x9F\x98\x80"), 2u);  // an emoji
}

// ---------------------------------------------------------------- line breaking

class TextLayoutTest : public ::testing::Test {
protected:
    rt::TextLayoutResult lay(std::string_view text, float boxW, float boxH = std::numeric_limits<float>::infinity(),
                             rt::TextOverflow overflow = rt::TextOverflow::Overflow, bool wrap = true) {
        TextLayoutInput in;
        in.fontSize = 10.0f;  // 5 units per Latin character, 10 per CJK character
        in.boxWidth = boxW;
        in.boxHeight = boxH;
        in.overflow = overflow;
        in.wrap = wrap;
        return rt::layoutText(rt::parseRichText(text), in, m);
    }
    static std::vector<std::string> lines(const rt::TextLayoutResult& r) {
        std::vector<std::string> out(r.lines.size());
        for (const auto& run : r.runs) out[static_cast<std::size_t>(run.line)] += run.text;
        return out;
    }
    FixedMeasurer m;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsSpacesAtLineEnds) {
    // 50 units: ten Latin characters per line.
    auto r = lay("the quick brown fox jumps", 50);
    EXPECT_EQ(lines(r), (std::vector<std::string>{"the quick", "brown fox", "jumps"}));
    EXPECT_FLOAT_EQ(r.lines[0].width, 45.0f);
    EXPECT_FLOAT_EQ(r.lines[1].top, 12.5f);
    EXPECT_FLOAT_EQ(r.height, 37.5f);
    EXPECT_FALSE(r.truncated);
}

struct BreakCase {
    const char* text;
    float width;
    std::vector<std::string> expected;
};

TEST_F(TextLayoutTest, BreakRules) {
    const BreakCase cases[] = {
        {"line one\nline two", 1000, {"line one", "line two"}},
        {"abcdefghijklmnop", 50, {"abcdefghij", "klmnop"}},  // a word wider than the line
        {"日本語のテキスト", 40, {"日本語の", "テキスト"}},      // CJK breaks anywhere
        {"東京。大阪", 25, {"東", "京。", "大阪"}},          // ...but not before "。"
        {"한국어 문장을 씁니다", 50, {"한국어", "문장을", "씁니다"}},  // Korean breaks at spaces
        {"<b>Bo</b>ld move", 30, {"Bold", "move"}},           // no break between styled halves
        {"", 100, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines(lay(c.text, c.width)), c.expected) << c.text;
}

TEST_F(TextLayoutTest, StyledRunsKeepTheirColourAndPositions) {
    auto r = lay("Get <color=#FF0000>99</color> gold", 1000);
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[1].text, "99");
    EXPECT_FLOAT_EQ(r.runs[1].x, 20.0f);
    EXPECT_EQ(*r.runs[1].color, Color::red());
    // A run that starts with a space begins after it.
    EXPECT_FLOAT_EQ(r.runs[2].x, 35.0f);
    EXPECT_EQ(r.runs[2].text, "gold");
}

TEST_F(TextLayoutTest, EllipsisCutsTheLastLineThatFits) {
    // Two lines fit in 25 units of height; the third is cut and the second ends in "…".
    auto r = lay("the quick brown fox jumps", 50, 25, rt::TextOverflow::Ellipsis);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(lines(r)[1], "brown fox\xE2\x80\xA6");  // 45 + 5 fits exactly

    // Without wrapping, one line is cut to the width.
    auto one = lay("abcdefghijklmnop", 50, 100, rt::TextOverflow::Ellipsis, false);
    EXPECT_EQ(lines(one), (std::vector<std::string>{"abcdefghi\xE2\x80\xA6"}));

    // Truncate drops without an ellipsis; Overflow keeps everything.
    EXPECT_EQ(lay("the quick brown fox jumps", 50, 25, rt::TextOverflow::Truncate).lines.size(), 2u);
    auto all = lay("the quick brown fox jumps", 50, 25, rt::TextOverflow::Overflow);
    EXPECT_EQ(all.lines.size(), 3u);
    EXPECT_TRUE(all.overflowing);
    EXPECT_FALSE(all.truncated);
}

TEST_F(TextLayoutTest, AlignmentMovesLinesInTheBox) {
    TextLayoutInput in;
    in.fontSize = 10.0f;
    in.boxWidth = 100.0f;
    in.boxHeight = 50.0f;
    in.alignment = rt::Alignment::LowerRight;
    auto r = rt::layoutText(rt::parseRichText("abc\n<align=left>de</align>"), in, m);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, 100.0f - 15.0f);
    EXPECT_FLOAT_EQ(r.lines[1].x, 0.0f);  // the tag overrides the alignment of its line
    EXPECT_FLOAT_EQ(r.lines[0].top, 50.0f - 25.0f);

    in.alignment = rt::Alignment::MiddleCenter;
    in.lineSpacing = 50.0f;  // half the font size between lines
    auto c = rt::layoutText(rt::parseRichText("ab\ncd"), in, m);
    EXPECT_FLOAT_EQ(c.height, 12.5f * 2 + 5.0f);
    EXPECT_FLOAT_EQ(c.lines[0].top, (50.0f - 30.0f) * 0.5f);
    EXPECT_FLOAT_EQ(c.lines[1].top, 10.0f + 12.5f + 5.0f);
    EXPECT_FLOAT_EQ(c.lines[0].x, 45.0f);
}

TEST_F(TextLayoutTest, SizeTagsScaleRunsAndLineHeights) {
    auto r = lay("a<size=200%>B</size>", 1000);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_FLOAT_EQ(r.runs[1].size, 20.0f);
    EXPECT_FLOAT_EQ(r.lines[0].height, 25.0f);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 20.0f);
    EXPECT_FLOAT_EQ(r.runs[0].top, 10.0f);  // baselines line up
    EXPECT_FLOAT_EQ(r.runs[1].top, 0.0f);
}

}  // namespace
