#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr float kEps = 0.01f;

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

// Characters that must not start a line (closing marks) or end one (opening marks).
bool noBreakBefore(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'・': case U'：': case U'；': case U'？':
        case U'！': case U'）': case U'」': case U'』': case U'】': case U'〕': case U'〉': case U'》':
        case U'ー': case U'…': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ':
        case U'ゃ': case U'ゅ': case U'ょ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ':
        case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'!': case U'?': case U',': case U'.':
        case U')': case U':': case U';':
            return true;
        default:
            return false;
    }
}
bool noBreakAfter(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'【': case U'〔': case U'〈': case U'《': case U'(':
            return true;
        default:
            return false;
    }
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

enum class Kind { Word, Space, Newline, Ideograph };

struct Atom {
    int run = 0;
    std::string text;
    float width = 0.0f;
    Kind kind = Kind::Word;
    bool breakBefore = true;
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

    void buildAtoms() {
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            std::string_view s = runs_[r].text;
            for (std::size_t i = 0; i < s.size();) {
                const std::size_t at = i;
                char32_t c = nextCodePoint(s, i);
                std::string_view bytes = s.substr(at, i - at);
                if (c == U'\r') continue;
                Kind kind = c == U'\n' ? Kind::Newline : isSpace(c) ? Kind::Space : isIdeograph(c) ? Kind::Ideograph : Kind::Word;
                if ((kind == Kind::Word || kind == Kind::Space) && !atoms_.empty() && atoms_.back().kind == kind &&
                    atoms_.back().run == static_cast<int>(r)) {
                    atoms_.back().text += bytes;
                    atoms_.back().last = c;
                    continue;
                }
                Atom a;
                a.run = static_cast<int>(r);
                a.text = std::string(bytes);
                a.kind = kind;
                a.first = a.last = c;
                a.breakBefore = breakAllowedBefore(a);
                atoms_.push_back(std::move(a));
            }
        }
        for (Atom& a : atoms_) a.width = measure(a);
    }

    bool breakAllowedBefore(const Atom& a) const {
        if (atoms_.empty()) return true;
        const Atom& prev = atoms_.back();
        if (a.kind == Kind::Space || a.kind == Kind::Newline) return true;
        if (prev.kind == Kind::Space || prev.kind == Kind::Newline) return true;
        if (noBreakBefore(a.first) || noBreakAfter(prev.last)) return false;
        // Between words of different runs ("<b>Bo</b>ld") there is no break.
        if (a.kind == Kind::Word && prev.kind == Kind::Word) return false;
        return a.kind == Kind::Ideograph || prev.kind == Kind::Ideograph;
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

    // Splits atoms [from, to) into one atom per character, each a break opportunity.
    void splitToCharacters(std::size_t from, std::size_t to) {
        std::vector<Atom> pieces;
        for (std::size_t k = from; k < to; ++k) {
            const Atom& a = atoms_[k];
            for (std::size_t i = 0; i < a.text.size();) {
                const std::size_t at = i;
                char32_t c = nextCodePoint(a.text, i);
                Atom p;
                p.run = a.run;
                p.text = a.text.substr(at, i - at);
                p.kind = Kind::Ideograph;
                p.first = p.last = c;
                p.breakBefore = true;
                p.width = measure(p);
                pieces.push_back(std::move(p));
            }
        }
        atoms_.erase(atoms_.begin() + static_cast<long>(from), atoms_.begin() + static_cast<long>(to));
        atoms_.insert(atoms_.begin() + static_cast<long>(from), pieces.begin(), pieces.end());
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
            std::size_t j = i + 1;
            float clusterW = a.width;
            while (j < atoms_.size() && !atoms_[j].breakBefore && atoms_[j].kind != Kind::Newline &&
                   atoms_[j].kind != Kind::Space) {
                clusterW += atoms_[j].width;
                ++j;
            }
            if (wrap && hasContent(line) && lineW + clusterW > maxW + kEps) {
                finish(true);
                continue;
            }
            if (wrap && lineW + clusterW > maxW + kEps && (j - i > 1 || utf8Count(a.text) > 1)) {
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

    static std::size_t utf8Count(std::string_view s) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < s.size();) {
            nextCodePoint(s, i);
            ++n;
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
                } else if (a.kind == Kind::Space) {
                    // A leading space of a run only moves the pen.
                    x += a.width;
                    continue;
                } else {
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
                }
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
        return out;
    }

    const std::vector<TextRun>& runs_;
    const TextLayoutInput& in_;
    const TextMeasurer& m_;
    std::vector<Atom> atoms_;
    std::vector<Line> lines_;
    bool truncated_ = false;
};

}  // namespace

TextLayoutResult layoutText(const std::vector<TextRun>& runs, const TextLayoutInput& in, const TextMeasurer& m) {
    return Layouter(runs, in, m).run();
}

}  // namespace rt
