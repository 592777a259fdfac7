/*
 * Splits tagged text into styled runs in a single left-to-right pass. Plain characters gather in a
 * buffer, and a recognised tag first closes that buffer under the style in force and only then
 * changes the open-tag state, so a run carries the style its characters were read under. Text that
 * fails to parse as a tag goes into the buffer unchanged. The colour parser serves both the tags
 * and outside callers, while the UTF-8 functions at the end work on plain strings and share no
 * state with the parser.
 */
#include "platform/ui/rich_text.h"
#include "platform/data/ascii.h"

#include <charconv>

namespace rt {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes. The length test keeps a lone quote character, which is both
// front and back, from counting as a pair.
std::string_view trimQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

bool equalsNoCase(std::string_view a, std::string_view b) { return equalsIgnoreAsciiCase(a, b); }

struct Style {
    bool bold = false;
    bool underline = false;
    std::optional<Color> color;
    float sizeScale = 1.0f;
    float absoluteSize = -1.0f;
    LineAlign align = LineAlign::Default;
};

// Holds views into the caller's text and moves its result out at the end, so an instance is good
// for one run() while that text is alive.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<TextRun> run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '<') {
                std::size_t close = text_.find('>', i + 1);
                // A rejected '<' is kept as text and scanning resumes one character later, not
                // after the '>'. In "a < b <b>x</b>" the first candidate is " b <b", which fails,
                // yet the real <b> inside it is still found.
                if (close != std::string_view::npos && applyTag(text_.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            current_.push_back(text_[i]);
            ++i;
        }
        flush();
        return std::move(runs_);
    }

private:
    // The innermost open tag of a kind wins outright: nested sizes replace one another and are not
    // multiplied, so 50% inside 50% is still 0.5.
    Style style() const {
        Style s;
        s.bold = boldDepth_ > 0;
        s.underline = underlineDepth_ > 0;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) {
            s.sizeScale = sizes_.back().scale;
            s.absoluteSize = sizes_.back().absolute;
        }
        if (!aligns_.empty()) s.align = aligns_.back();
        return s;
    }

    void flush() {
        if (current_.empty()) return;
        Style s = style();
        TextRun r;
        r.text = std::move(current_);
        r.bold = s.bold;
        r.underline = s.underline;
        r.color = s.color;
        r.sizeScale = s.sizeScale;
        r.absoluteSize = s.absoluteSize;
        r.align = s.align;
        // A moved-from string has an unspecified value, so it is cleared before more characters
        // are appended.
        current_.clear();
        // Joining equal neighbours hides tags that had no effect: "a<b></b>c" gives the single run
        // "ac".
        if (!runs_.empty() && runs_.back().sameStyle(r))
            runs_.back().text += r.text;
        else
            runs_.push_back(std::move(r));
    }

    // Applies a tag (text between '<' and '>'); false when it is no tag we know.
    bool applyTag(std::string_view tag) {
        const bool closing = !tag.empty() && tag.front() == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        std::string_view name = body, value;
        if (auto eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = trimQuotes(body.substr(eq + 1));
        }
        if (closing && !value.empty()) return false;

        if (equalsNoCase(name, "b")) {
            if (!value.empty()) return false;
            // The flush must come before the depth changes, or the text already read would take
            // the new style. The other tags keep the same order.
            flush();
            if (closing) {
                // A stray closing tag is still removed from the text but leaves the depth at zero,
                // so a later <b> works normally.
                if (boldDepth_ > 0) --boldDepth_;
            } else {
                ++boldDepth_;
            }
            return true;
        }
        if (equalsNoCase(name, "u")) {
            if (!value.empty()) return false;
            flush();
            if (closing) {
                if (underlineDepth_ > 0) --underlineDepth_;
            } else {
                ++underlineDepth_;
            }
            return true;
        }
        if (equalsNoCase(name, "color")) {
            if (closing) {
                flush();
                if (!colors_.empty()) colors_.pop_back();
                return true;
            }
            auto c = parseHexColor(value);
            // parseHexColor accepts digits without '#', but the tag insists on it, so
            // <color=FF0000> stays visible as text.
            if (!c || value.empty() || value.front() != '#') return false;
            flush();
            colors_.push_back(*c);
            return true;
        }
        if (equalsNoCase(name, "size")) {
            if (closing) {
                flush();
                if (!sizes_.empty()) sizes_.pop_back();
                return true;
            }
            SizeEntry e;
            // The value is checked before anything is flushed or pushed, so a malformed size
            // leaves the parser untouched.
            if (!parseSize(value, e)) return false;
            flush();
            sizes_.push_back(e);
            return true;
        }
        if (equalsNoCase(name, "align")) {
            if (closing) {
                flush();
                if (!aligns_.empty()) aligns_.pop_back();
                return true;
            }
            LineAlign a;
            if (equalsNoCase(value, "left"))
                a = LineAlign::Left;
            else if (equalsNoCase(value, "center") || equalsNoCase(value, "centre"))
                a = LineAlign::Center;
            else if (equalsNoCase(value, "right"))
                a = LineAlign::Right;
            else
                return false;
            flush();
            aligns_.push_back(a);
            return true;
        }
        return false;
    }

    struct SizeEntry {
        float scale = 1.0f;
        float absolute = -1.0f;
    };

    // "85%" gives scale 0.85 and leaves absolute at -1; "20" gives absolute 20 and leaves scale at
    // 1. The end-pointer check rejects trailing characters, as in "20px".
    static bool parseSize(std::string_view v, SizeEntry& out) {
        bool percent = !v.empty() && v.back() == '%';
        if (percent) v.remove_suffix(1);
        if (v.empty()) return false;
        float f = 0.0f;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
        if (ec != std::errc() || ptr != v.data() + v.size() || f < 0.0f) return false;
        if (percent)
            out.scale = f / 100.0f;
        else
            out.absolute = f;
        return true;
    }

    std::string_view text_;
    std::string current_;
    std::vector<TextRun> runs_;
    // Counters rather than flags, so that in <b><b>x</b>y</b> the y is still bold.
    int boldDepth_ = 0;
    int underlineDepth_ = 0;
    std::vector<Color> colors_;
    std::vector<SizeEntry> sizes_;
    std::vector<LineAlign> aligns_;
};

}  // namespace

std::optional<Color> parseHexColor(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // The last two digits default to 15, which makes alpha 15 * 16 + 15 = 255 when only six are
    // given. "#FF8000" becomes 255, 128, 0, 255.
    int v[8] = {0, 0, 0, 0, 0, 0, 15, 15};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        v[i] = hexDigit(hex[i]);
        if (v[i] < 0) return std::nullopt;
    }
    return Color::rgb8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], v[6] * 16 + v[7]);
}

// Empty text yields an empty list in both modes, not one empty run.
std::vector<TextRun> parseRichText(std::string_view text, bool rich) {
    if (!rich) {
        std::vector<TextRun> out;
        if (!text.empty()) out.push_back(TextRun{std::string(text)});
        return out;
    }
    return Parser(text).run();
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (auto& r : parseRichText(text, true)) out += r.text;
    return out;
}

// The caller must ensure i < s.size(), since the first byte is read unchecked. At least one byte
// is consumed per call, so loops over a string end.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) -> int {
        if (i + k >= s.size()) return -1;
        auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0) {
        ++i;
        return 0xFFFD;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
    // and 4. E2 82 AC starts with 2, then becomes 0x82 and finally 0x20AC.
    char32_t cp = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        int c = cont(static_cast<std::size_t>(k));
        if (c < 0) {
            // Only the lead byte is skipped when a continuation is missing or wrong, so a valid
            // character right after the broken sequence is still decoded.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | static_cast<char32_t>(c);
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

std::size_t utf16Length(std::string_view s) {
    std::size_t n = 0;
    // Code points from 0x10000 up need a surrogate pair and count as two. A byte that decodes to
    // U+FFFD counts as one.
    for (std::size_t i = 0; i < s.size();) n += nextCodePoint(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

}  // namespace rt
