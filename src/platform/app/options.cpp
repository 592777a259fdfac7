/*
 * Turns the command line into an Options value, or into a message about the first bad flag, where
 * parsing stops. The argc/argv form copies its arguments and hands them to the vector form, which
 * walks them left to right. After an error the options read so far stay in the result, so callers
 * check ok() before using them.
 */
#include "platform/app/options.h"

#include <charconv>

namespace rt {

namespace {
// Succeeds only if the whole text is one number that fits T: "12x", "+5" and an overflowing value
// all fail. For "12x" `out` has already become 12, so it must not be used after a false return.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* optionsHelp() {
    return "usage: tower_rpg [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE]\n"
           "                 [--input-script FILE] [--seed N] [--width W] [--height H]\n"
           "                 [--draw-all-frames] [--platform desktop|mobile|iphone]\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as a flag.
        // In "--frames --seed 5" the first flag reports a missing value; "-5" has a single dash
        // and goes on to the number check.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw-all-frames") {
            o.drawAllFrames = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, n) || n < 1) {
                r.error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v)) return r;
            // With an unsigned type the conversion refuses a minus sign, so "-1" fails instead of
            // wrapping round.
            if (!parseNumber(v, n)) {
                r.error = "--seed needs a non-negative whole number, not \"" + v + "\"";
                return r;
            }
            o.seed = n;
        } else if (a == "--width" || a == "--height") {
            int n = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, n) || n < 64 || n > 8192) {
                r.error = a + " needs a size between 64 and 8192, not \"" + v + "\"";
                return r;
            }
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--data-dir") {
            // An empty argument is accepted here and then counts as no folder given, since runApp
            // tests for empty().
            if (!value(o.dataDir)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--platform") {
            if (!value(v)) return r;
            if (v == "desktop") {
                o.platform = PlatformKind::Desktop;
            } else if (v == "mobile") {
                o.platform = PlatformKind::Mobile;
            } else if (v == "iphone") {
                o.platform = PlatformKind::Mobile;
                o.iPhone = true;
            } else {
                r.error = "--platform needs desktop, mobile or iphone, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return r;
        } else {
            r.error = "unknown flag \"" + a + "\" (see --help)";
            return r;
        }
    }
    return r;
}

ParseResult parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

}  // namespace rt
