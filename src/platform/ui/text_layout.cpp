#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr float kEps = 0.01f;

// Chinese and Japanese characters: a line may break before and after each of them.
bool isIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) ||  // radicals
           (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) ||  // katakana extension
           (c >= 0x3400 && c <= 0x4DBF) ||  // extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks drawn on the character before them: never separated from it.
bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x200D || c == 0x3099 ||
           c == 0x309A;
}

// Characters that must not start a line: closing marks, sentence punctuation, small kana. They
// stay with what comes before them even across a space ("Bonjour !", "Étage : 3").
bool noBreakBefore(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'・': case U'：': case U'；': case U'？':
        case U'！': case U'）': case U'」': case U'』': case U'】': case U'〕': case U'〉': case U'》':
        case U'〗': case U'〙': case U'〛': case U'］': case U'｝': case U'％': case U'〟': case U'ゝ':
        case U'ゞ': case U'ヽ': case U'ヾ': case U'々': case U'〻': case U'゛': case U'゜': case U'｡':
        case U'｣': case U'､': case U'ｰ': case U'’': case U'”': case U'»': case U'›':
        case U'ー': case U'…': case U'‥': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ':
        case U'ゃ': case U'ゅ': case U'ょ': case U'ゎ': case U'ゕ': case U'ゖ': case U'ァ': case U'ィ':
        case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'ヮ':
        case U'ヵ': case U'ヶ': case U'!': case U'?': case U',': case U'.': case U')': case U']': case U'}':
        case U':': case U';': case U'%':
            return true;
        default:
            return false;
    }
}
// Characters that must not end a line: opening marks. "«" keeps the space after it too.
bool noBreakAfter(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'【': case U'〔': case U'〈': case U'《': case U'〖':
        case U'〘': case U'〚': case U'［': case U'｛': case U'｢': case U'‘': case U'“': case U'«':
        case U'‹': case U'(': case U'[': case U'{': case U'¿': case U'¡':
            return true;
        default:
            return false;
    }
}
// Opening marks that a space may follow in French ("« Oui »"): the space does not break.
bool keepsSpaceAfter(char32_t c) { return c == U'«' || c == U'‹'; }

// Hyphens, dashes and the slash end a line after them when letters stand on both sides
// ("Северо-Запад", "Вкл/Выкл"), never inside numbers ("1-2", "-20%", "1/3").
bool breaksAfter(char32_t c) {
    return c == U'-' || c == 0x2010 || c == 0x2013 || c == 0x2014 || c == U'/';
}
bool isDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }
bool isLetter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    return !isDigit(c) && !noBreakBefore(c) && !noBreakAfter(c) && !breaksAfter(c) && c != 0x00A0 && c != 0x202F;
}

// Spaces that end a word. No-break spaces (U+00A0, U+202F) belong to the word; the zero-width
// space is a break opportunity of no width.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

enum class Kind { Word, Space, Newline, Ideograph };

struct Atom {
    int run = 0;
    std::string text;
    float width = 0.0f;
    Kind kind = Kind::Word;
    bool breakBefore = true;  // a line may start with this atom
    bool piece = false;       // one character of a word broken between characters
    char32_t first = 0;
    char32_t last = 0;
};

struct Line {
    std::vector<Atom> atoms;
    bool wrapped = false;  // began because the previous line was full
};

class Layouter {
public:
    Layouter(const std::vector<TextRun>& runs, const TextLayoutInput& in, const TextMeasurer& m)
        : runs_(runs), in_(in), m_(m) {}

    TextLayoutResult run() {
        buildAtoms();
        breakLines();
        return place();
    }

private:
    float sizeOf(int run) const {
        const TextRun& r = runs_[static_cast<std::size_t>(run)];
        return r.absoluteSize >= 0.0f ? r.absoluteSize : in_.fontSize * r.sizeScale;
    }
    bool boldOf(int run) const { return in_.bold || runs_[static_cast<std::size_t>(run)].bold; }
    float measure(const Atom& a) const {
        if (a.kind == Kind::Newline) return 0.0f;
        return m_.width(a.text, sizeOf(a.run), boldOf(a.run));
    }

    // Splits the text into atoms: words (no break inside), runs of spaces, newlines and single
    // Chinese/Japanese characters. Whether a line may break between two characters is decided
    // from the characters alone, so a break between two styled runs ("<b>Bo</b>ld") follows the
    // same rules as one inside a run.
    void buildAtoms() {
        char32_t prev2 = 0, prev = 0;  // the two characters before, across runs
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            std::string_view s = runs_[r].text;
            for (std::size_t i = 0; i < s.size();) {
                const std::size_t at = i;
                char32_t c = nextCodePoint(s, i);
                std::string_view bytes = s.substr(at, i - at);
                if (c == U'\r') continue;
                const Kind kind = c == U'\n' ? Kind::Newline
                                  : isSpace(c) ? Kind::Space
                                  : isIdeograph(c) && !isCombining(c) ? Kind::Ideograph
                                                                      : Kind::Word;
                const bool sameRun = !atoms_.empty() && atoms_.back().run == static_cast<int>(r);
                if (kind == Kind::Space && sameRun && atoms_.back().kind == Kind::Space) {
                    atoms_.back().text += bytes;
                    atoms_.back().last = c;
                    prev2 = prev;
                    prev = c;
                    continue;
                }
                bool breakBefore = true;
                if (kind == Kind::Word || kind == Kind::Ideograph) {
                    breakBefore = breakBetween(prev2, prev, c);
                    if (prev != 0 && isSpace(prev) && !atoms_.empty() && atoms_.back().kind == Kind::Space &&
                        glueSpaceBefore(c))
                        breakBefore = false;
                }
                // A mark on the character before stays with it, whatever its kind.
                if (!atoms_.empty() && isCombining(c) && atoms_.back().kind != Kind::Newline && sameRun) {
                    atoms_.back().text += bytes;
                    prev2 = prev;
                    prev = c;
                    continue;
                }
                if (kind == Kind::Word && !breakBefore && sameRun && atoms_.back().kind == Kind::Word) {
                    atoms_.back().text += bytes;
                    atoms_.back().last = c;
                } else {
                    Atom a;
                    a.run = static_cast<int>(r);
                    a.text = std::string(bytes);
                    a.kind = kind;
                    a.first = a.last = c;
                    a.breakBefore = breakBefore;
                    atoms_.push_back(std::move(a));
                }
                prev2 = prev;
                prev = c;
            }
        }
        for (Atom& a : atoms_) a.width = measure(a);
    }

    // May a line break between `prev` and `c` (neither a space)? `prev2` comes before `prev`.
    static bool breakBetween(char32_t prev2, char32_t prev, char32_t c) {
        if (prev == 0 || prev == U'\n' || isSpace(prev)) return true;
        if (isCombining(c)) return false;
        if (noBreakBefore(c) || noBreakAfter(prev)) return false;
        if (isIdeograph(c) || isIdeograph(prev)) return true;
        if (breaksAfter(prev)) return isLetter(prev2) && isLetter(c);
        return false;
    }

    // The spaces just before `c` do not break when `c` must not start a line ("Bonjour !") or
    // the mark before them must not end one ("« Oui"): they become part of the word around
    // them. Spaces that begin a line or the text stay ordinary spaces.
    bool glueSpaceBefore(char32_t c) {
        if (atoms_.size() < 2) return false;
        Atom& space = atoms_.back();
        const Atom& before = atoms_[atoms_.size() - 2];
        if (before.kind == Kind::Newline || before.kind == Kind::Space) return false;
        if (!noBreakBefore(c) && !keepsSpaceAfter(before.last)) return false;
        if (space.text != " ") return false;
        space.kind = Kind::Word;
        space.breakBefore = false;
        return true;
    }

    static float contentWidth(const Line& l) {
        float w = 0.0f, trailing = 0.0f;
        for (const Atom& a : l.atoms) {
            w += a.width;
            trailing = a.kind == Kind::Space ? trailing + a.width : 0.0f;
        }
        return w - trailing;
    }
    static bool hasContent(const Line& l) {
        for (const Atom& a : l.atoms)
            if (a.kind != Kind::Space) return true;
        return false;
    }

    // Breaks atoms [from, to), a word wider than the whole line, into one atom per character
    // (a character with its marks), each a break opportunity.
    void splitToCharacters(std::size_t from, std::size_t to) {
        std::vector<Atom> pieces;
        for (std::size_t k = from; k < to; ++k) {
            const Atom& a = atoms_[k];
            for (std::size_t i = 0; i < a.text.size();) {
                const std::size_t at = i;
                char32_t c = nextCodePoint(a.text, i);
                if (!pieces.empty() && pieces.back().run == a.run && (isCombining(c) || pieces.back().last == 0x200D)) {
                    pieces.back().text.append(a.text, at, i - at);
                    pieces.back().last = c;
                    continue;
                }
                Atom p;
                p.run = a.run;
                p.text = a.text.substr(at, i - at);
                p.kind = Kind::Word;
                p.first = p.last = c;
                p.breakBefore = true;
                p.piece = true;
                pieces.push_back(std::move(p));
            }
        }
        for (Atom& p : pieces) p.width = measure(p);
        atoms_.erase(atoms_.begin() + static_cast<long>(from), atoms_.begin() + static_cast<long>(to));
        atoms_.insert(atoms_.begin() + static_cast<long>(from), pieces.begin(), pieces.end());
        brokeWord_ = true;
    }

    void breakLines() {
        const bool wrap = in_.wrap && std::isfinite(in_.boxWidth);
        const float maxW = in_.boxWidth;
        Line line;
        float lineW = 0.0f;
        auto finish = [&](bool wrappedNext) {
            lines_.push_back(std::move(line));
            line = Line{};
            line.wrapped = wrappedNext;
            lineW = 0.0f;
        };
        std::size_t i = 0;
        while (i < atoms_.size()) {
            const Atom& a = atoms_[i];
            if (a.kind == Kind::Newline) {
                finish(false);
                ++i;
                continue;
            }
            if (a.kind == Kind::Space) {
                if (!(line.wrapped && line.atoms.empty())) {  // a wrapped line drops its leading space
                    line.atoms.push_back(a);
                    lineW += a.width;
                }
                ++i;
                continue;
            }
            // The atoms from i up to the next break opportunity go on one line together.
            std::size_t j = i + 1;
            float clusterW = a.width;
            bool splittable = !a.piece;
            while (j < atoms_.size() && !atoms_[j].breakBefore && atoms_[j].kind != Kind::Newline &&
                   atoms_[j].kind != Kind::Space) {
                clusterW += atoms_[j].width;
                splittable = splittable || !atoms_[j].piece;
                ++j;
            }
            if (wrap && hasContent(line) && lineW + clusterW > maxW + kEps) {
                finish(true);
                continue;
            }
            // Wider than a whole line: broken between characters, as a last resort.
            if (wrap && lineW + clusterW > maxW + kEps && splittable && (j - i > 1 || characterCount(a.text) > 1)) {
                splitToCharacters(i, j);
                continue;
            }
            for (std::size_t k = i; k < j; ++k) line.atoms.push_back(atoms_[k]);
            lineW += clusterW;
            i = j;
        }
        if (!line.atoms.empty() || !lines_.empty() || (!atoms_.empty() && atoms_.back().kind == Kind::Newline))
            lines_.push_back(std::move(line));
    }

    // Characters with their marks: what a broken word can be broken into.
    static std::size_t characterCount(std::string_view s) {
        std::size_t n = 0;
        char32_t last = 0;
        for (std::size_t i = 0; i < s.size();) {
            char32_t c = nextCodePoint(s, i);
            if (n == 0 || !(isCombining(c) || last == 0x200D)) ++n;
            last = c;
        }
        return n;
    }

    float lineHeightOf(const Line& l, float& baseline) const {
        float h = 0.0f, asc = 0.0f;
        for (const Atom& a : l.atoms) {
            h = std::max(h, m_.lineHeight(sizeOf(a.run), boldOf(a.run)));
            asc = std::max(asc, m_.ascent(sizeOf(a.run), boldOf(a.run)));
        }
        if (l.atoms.empty()) {
            h = m_.lineHeight(in_.fontSize, in_.bold);
            asc = m_.ascent(in_.fontSize, in_.bold);
        }
        baseline = asc;
        return h;
    }

    // Cuts the end of a line until it and an ellipsis fit the width, then adds the ellipsis.
    void addEllipsis(Line& l, float limit, bool withEllipsis) {
        int styleRun = l.atoms.empty() ? 0 : l.atoms.back().run;
        auto ellipsisWidth = [&](int run) {
            return withEllipsis && !runs_.empty() ? m_.width(kEllipsis, sizeOf(run), boldOf(run)) : 0.0f;
        };
        while (!l.atoms.empty()) {
            Atom& last = l.atoms.back();
            if (last.kind == Kind::Space) {
                l.atoms.pop_back();
                continue;
            }
            if (!std::isfinite(limit) || contentWidth(l) + ellipsisWidth(last.run) <= limit + kEps) break;
            // Drop the last character of the last atom.
            std::size_t cut = 0;
            for (std::size_t i = 0; i < last.text.size();) {
                cut = i;
                nextCodePoint(last.text, i);
            }
            last.text.erase(cut);
            if (last.text.empty()) {
                styleRun = last.run;
                l.atoms.pop_back();
            } else {
                last.width = measure(last);
            }
        }
        if (!l.atoms.empty()) styleRun = l.atoms.back().run;
        if (withEllipsis && !runs_.empty()) {
            Atom e;
            e.run = styleRun;
            e.text = std::string(kEllipsis);
            e.kind = Kind::Word;
            e.width = ellipsisWidth(styleRun);
            l.atoms.push_back(std::move(e));
        }
        truncated_ = true;
    }

    TextLayoutResult place() {
        TextLayoutResult out;
        const float spacing = in_.lineSpacing * 0.01f * in_.fontSize;
        const bool cutting = in_.overflow != TextOverflow::Overflow;
        const bool ellipsis = in_.overflow == TextOverflow::Ellipsis;

        // Heights, and which lines fit the box.
        std::vector<float> heights(lines_.size()), baselines(lines_.size());
        float total = 0.0f;
        for (std::size_t k = 0; k < lines_.size(); ++k) {
            heights[k] = lineHeightOf(lines_[k], baselines[k]);
            total += heights[k] + (k > 0 ? spacing : 0.0f);
        }
        out.overflowing = total > in_.boxHeight + kEps;
        for (const Line& l : lines_)
            if (contentWidth(l) > in_.boxWidth + kEps) out.overflowing = true;

        std::size_t keep = lines_.size();
        if (cutting && std::isfinite(in_.boxHeight)) {
            float y = 0.0f;
            keep = 0;
            for (std::size_t k = 0; k < lines_.size(); ++k) {
                float bottom = y + (k > 0 ? spacing : 0.0f) + heights[k];
                if (bottom > in_.boxHeight + kEps && k > 0) break;
                y = bottom;
                keep = k + 1;
            }
        }
        if (keep < lines_.size()) {
            lines_.resize(keep);
            if (keep > 0)
                addEllipsis(lines_.back(), in_.boxWidth, ellipsis);
            else
                truncated_ = true;
        }
        if (cutting && std::isfinite(in_.boxWidth))
            for (Line& l : lines_)
                if (contentWidth(l) > in_.boxWidth + kEps) addEllipsis(l, in_.boxWidth, ellipsis);

        // Placement.
        float y = 0.0f;
        float used = 0.0f;
        for (std::size_t k = 0; k < lines_.size(); ++k) used += heights[k] + (k > 0 ? spacing : 0.0f);
        if (std::isfinite(in_.boxHeight)) y = (in_.boxHeight - used) * alignmentYDown(in_.alignment);

        for (std::size_t k = 0; k < lines_.size(); ++k) {
            Line& l = lines_[k];
            if (k > 0) y += spacing;
            PlacedLine pl;
            pl.top = y;
            pl.height = heights[k];
            pl.baseline = baselines[k];
            pl.width = contentWidth(l);
            float ax = alignmentX(in_.alignment);
            if (!l.atoms.empty()) {
                switch (runs_[static_cast<std::size_t>(l.atoms.front().run)].align) {
                    case LineAlign::Left: ax = 0.0f; break;
                    case LineAlign::Center: ax = 0.5f; break;
                    case LineAlign::Right: ax = 1.0f; break;
                    case LineAlign::Default: break;
                }
            }
            pl.x = std::isfinite(in_.boxWidth) ? (in_.boxWidth - pl.width) * ax : 0.0f;
            out.width = std::max(out.width, pl.width);

            // Drop trailing spaces, then merge neighbouring atoms of one run.
            while (!l.atoms.empty() && l.atoms.back().kind == Kind::Space) l.atoms.pop_back();
            float x = pl.x;
            int lastRun = -1;
            for (const Atom& a : l.atoms) {
                const float size = sizeOf(a.run);
                const bool bold = boldOf(a.run);
                if (a.run == lastRun && !out.runs.empty()) {
                    out.runs.back().text += a.text;
                    out.runs.back().width += a.width;
                    x += a.width;
                    continue;
                }
                if (lastRun != -1 && !out.runs.empty()) {
                    // The run before is drawn as one string: the next one starts where that
                    // string ends, not where its words measured one by one end (at small
                    // pixel sizes their roundings add up and eat the space between runs).
                    const PlacedRun& before = out.runs.back();
                    x = std::max(x, before.x + m_.drawnWidth(before.text, before.size, before.bold));
                    lastRun = -1;
                }
                if (a.kind == Kind::Space) {
                    // A leading space of a run only moves the pen.
                    x += a.width;
                    continue;
                }
                PlacedRun pr;
                pr.text = a.text;
                pr.x = x;
                pr.top = y + (pl.baseline - m_.ascent(size, bold));
                pr.width = a.width;
                pr.size = size;
                pr.bold = bold;
                pr.underline = runs_[static_cast<std::size_t>(a.run)].underline;
                pr.color = runs_[static_cast<std::size_t>(a.run)].color;
                pr.line = static_cast<int>(k);
                out.runs.push_back(std::move(pr));
                lastRun = a.run;
                x += a.width;
            }
            out.lines.push_back(pl);
            y += heights[k];
        }
        // Trailing spaces merged into a run's text are not drawn.
        for (PlacedRun& r : out.runs)
            while (!r.text.empty() && r.text.back() == ' ') r.text.pop_back();
        out.height = used;
        out.truncated = truncated_;
        out.brokeWord = brokeWord_;
        return out;
    }

    const std::vector<TextRun>& runs_;
    const TextLayoutInput& in_;
    const TextMeasurer& m_;
    std::vector<Atom> atoms_;
    std::vector<Line> lines_;
    bool truncated_ = false;
    bool brokeWord_ = false;
};

}  // namespace

TextLayoutResult layoutText(const std::vector<TextRun>& runs, const TextLayoutInput& in, const TextMeasurer& m) {
    return Layouter(runs, in, m).run();
}

}  // namespace rt
