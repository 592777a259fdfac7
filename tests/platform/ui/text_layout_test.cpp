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
    const char* name;
    const char* text;
    float width;  // 5 units per Latin, Cyrillic or Vietnamese character, 10 per CJK one
    std::vector<std::string> expected;
    bool broken = false;  // a word had to be broken between characters
};

TEST_F(TextLayoutTest, BreakRules) {
    const BreakCase cases[] = {
        // Latin, Cyrillic and Vietnamese: between words only.
        {"latin_at_spaces", "the quick brown fox", 50, {"the quick", "brown fox"}},
        {"cyrillic_whole_words", "Использовать зелье", 60, {"Использовать", "зелье"}},
        {"cyrillic_never_inside", "Выбор продаж", 40, {"Выбор", "продаж"}},
        {"vietnamese_syllables", "Chọn Bán vật phẩm", 40, {"Chọn Bán", "vật phẩm"}},
        {"spanish_opening_marks", "¿Quieres comprar? ¡Sí!", 45, {"¿Quieres", "comprar?", "¡Sí!"}},
        // After a hyphen, dash or slash between letters; never inside numbers.
        {"cyrillic_after_hyphen", "Северо-Западный ветер", 50, {"Северо-", "Западный", "ветер"}},
        {"hyphen_across_styled_runs", "<b>Северо-</b>Запад", 45, {"Северо-", "Запад"}},
        {"after_slash", "Вкл/Выкл", 20, {"Вкл/", "Выкл"}},
        {"after_em_dash", "Tour\xE2\x80\x94" "final", 30, {"Tour\xE2\x80\x94", "final"}},
        {"no_break_in_number_range", "a 10-20", 30, {"a", "10-20"}},
        {"no_break_after_leading_minus", "x -20%", 20, {"x", "-20%"}},
        {"no_break_in_grouped_number", "골드 1,234,567 획득", 50, {"골드", "1,234,567", "획득"}},
        // Punctuation stays with its word, even across a space (French).
        {"french_mark_keeps_its_word", "Salut les amis !", 70, {"Salut les", "amis !"}},
        {"french_colon", "La relique : Lune", 50, {"La", "relique :", "Lune"}},
        {"french_guillemets", "Il dit « Oui »", 40, {"Il dit", "« Oui »"}},
        {"no_break_space", "un deux\xC2\xA0" "km", 40, {"un", "deux\xC2\xA0" "km"}},
        // Korean: at spaces, as it is written.
        {"korean_at_spaces", "한국어 문장을 씁니다", 50, {"한국어", "문장을", "씁니다"}},
        // Chinese and Japanese: anywhere, but not before closing marks and small kana.
        {"japanese_anywhere", "日本語のテキスト", 40, {"日本語の", "テキスト"}},
        {"japanese_not_before_full_stop", "東京。大阪", 25, {"東", "京。", "大阪"}},
        {"japanese_not_before_small_kana", "チケットを買う", 20, {"チ", "ケッ", "トを", "買う"}},
        {"japanese_not_after_opening_bracket", "は「剣」です", 30, {"は", "「剣」", "です"}},
        {"chinese_anywhere", "我们今天去北京。", 30, {"我们今", "天去北", "京。"}},
        // Mixed scripts: a Latin word inside CJK text stays whole.
        {"latin_word_in_japanese", "今日はHello世界", 50, {"今日は", "Hello世界"}},
        {"japanese_after_latin", "HPを回復する", 30, {"HPを回", "復する"}},
        // Placeholders (filled or not) are words like others.
        {"placeholder_whole", "Осталось {TARGET0} шт.", 50, {"Осталось", "{TARGET0}", "шт."}},
        {"placeholder_in_japanese", "{0}個のアイテム", 40, {"{0}個の", "アイテム"}},
        // Explicit line breaks.
        {"newline", "line one\nline two", 1000, {"line one", "line two"}},
        {"empty_line_kept", "a\n\nb", 1000, {"a", "", "b"}},
        {"windows_newline", "a\r\nb", 1000, {"a", "b"}},
        {"newline_then_wrap", "Использовать\nзелье воскрешения", 60, {"Использовать", "зелье", "воскрешения"}},
        // Styled halves of one word do not break apart.
        {"styled_halves_of_a_word", "<b>Bo</b>ld move", 30, {"Bold", "move"}},
        // A word wider than the whole line: broken between characters, as a last resort,
        // never between a letter and its accent.
        {"overlong_word", "abcdefghijklmnop", 50, {"abcdefghij", "klmnop"}, true},
        {"overlong_word_after_a_short_one", "go Использовать", 30, {"go", "Исполь", "зовать"}, true},
        {"overlong_word_keeps_marks", "e\u0301e\u0301e\u0301", 20, {"e\u0301e\u0301", "e\u0301"}, true},
        {"empty", "", 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = lay(c.text, c.width);
        EXPECT_EQ(lines(r), c.expected);
        EXPECT_EQ(r.brokeWord, c.broken);
    }
}

TEST_F(TextLayoutTest, ColourTagsCarryOverLineBreaks) {
    // A red run broken over two lines stays red on both; the plain word after it stays plain.
    auto r = lay("<color=#FF0000>red words here</color> plain <b>bold text</b>", 60);
    // (The space before "plain" only moves the pen: the runs of line 1 are "here" and "plain".)
    ASSERT_EQ(lines(r), (std::vector<std::string>{"red words", "hereplain", "bold text"}));
    ASSERT_EQ(r.runs.size(), 4u);
    EXPECT_EQ(r.runs[0].text, "red words");
    EXPECT_EQ(r.runs[0].color, Color::red());
    EXPECT_EQ(r.runs[1].text, "here");
    EXPECT_EQ(r.runs[1].line, 1);
    EXPECT_EQ(r.runs[1].color, Color::red());
    EXPECT_FLOAT_EQ(r.runs[1].x, 0.0f);
    EXPECT_EQ(r.runs[2].text, "plain");
    EXPECT_FALSE(r.runs[2].color.has_value());
    EXPECT_FLOAT_EQ(r.runs[2].x, 25.0f);
    EXPECT_TRUE(r.runs[3].bold);
    EXPECT_EQ(r.runs[3].line, 2);

    // A word broken as a last resort keeps each piece's colour.
    auto broken = lay("ab<color=#00FF00>cdefgh</color>ij", 20);
    EXPECT_EQ(lines(broken), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    for (const auto& run : broken.runs) {
        const bool green = run.text.find_first_of("cdefgh") != std::string::npos;
        EXPECT_EQ(run.color.has_value(), green) << run.text;
    }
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


// A font whose whole strings come out wider than their words measured one by one (hinting and
// rounding at small pixel sizes): the run after a drawn string starts where that string ends,
// so the space before a coloured word stays.
class RoundingMeasurer : public rt::TextMeasurer {
public:
    float width(std::string_view utf8, float size, bool) const override {
        const float n = static_cast<float>(utf8.size());
        return n * size * (utf8.size() > 1 ? 0.55f : 0.5f);
    }
    float lineHeight(float size, bool) const override { return size * 1.25f; }
    float ascent(float size, bool) const override { return size; }
};

TEST(TextLayoutRunsTest, ARunStartsWhereTheDrawnStringBeforeItEnds) {
    RoundingMeasurer m;
    TextLayoutInput in;
    in.fontSize = 10.0f;
    in.wrap = false;
    auto r = rt::layoutText(rt::parseRichText("monsters in <color=#9E7BF3>Tower</color>"), in, m);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[0].text, "monsters in");
    EXPECT_GE(r.runs[1].x, m.width("monsters in ", 10.0f, false) - 0.001f);
}

// A font drawn at a whole pixel size rounded up: the proportional widths say the string is
// narrower than the pixels it covers, and the coloured run after it must still start past them.
class WholePixelMeasurer : public rt::TextMeasurer {
public:
    float width(std::string_view utf8, float size, bool) const override {
        return static_cast<float>(utf8.size()) * size * 0.5f;
    }
    float drawnWidth(std::string_view utf8, float size, bool b) const override { return width(utf8, size, b) * 1.05f; }
    float lineHeight(float size, bool) const override { return size * 1.25f; }
    float ascent(float size, bool) const override { return size; }
};

TEST(TextLayoutRunsTest, ARunStartsPastTheDrawnPixelsOfTheStringBeforeIt) {
    WholePixelMeasurer m;
    TextLayoutInput in;
    in.fontSize = 10.0f;
    in.wrap = false;
    auto r = rt::layoutText(rt::parseRichText("Defeat ordinary monsters in <color=#9E7BF3>Tower</color>"), in, m);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_GE(r.runs[1].x, m.drawnWidth("Defeat ordinary monsters in ", 10.0f, false) - 0.001f);
}

}  // namespace
