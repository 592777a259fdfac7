// Filling the placeholders of looked-up texts.
//
//   Placeholders::format("{0} / {1:N0}", a, b)      numbered ones, formatted as rt::Format does
//                                                   in the current number culture
//   Placeholders::fill(text, {{"{TARGET}", name}, {"{N}", "3"}, {"{PER}", "25"}})
//                                                   named ones ("{TARGET}", "{TARGET0}", "{N}",
//                                                   "{PER}", "{NAME}", ...)
//
// Both are lenient, because translated texts mix the two kinds: a placeholder they do not
// handle (a name in format(), an index beyond the arguments, a format it cannot apply) is left
// in the text as it was. Each runs in one pass, so inserted values are never filled again.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/format.h"

namespace rt {

class Placeholders {
public:
    // "{index}" and "{index:format}" replaced by the argument; "{{" and "}}" become "{" and "}".
    static std::string formatArgs(std::string_view text, const std::vector<FormatArg>& args);
    template <class... A>
    static std::string format(std::string_view text, const A&... args) {
        return formatArgs(text, std::vector<FormatArg>{FormatArg(args)...});
    }

    // Every occurrence of each placeholder (written with its braces) replaced by its value; where
    // two could match at one place, the first listed wins.
    using Pair = std::pair<std::string_view, std::string_view>;
    static std::string fill(std::string_view text, std::initializer_list<Pair> values);
    static std::string fill(std::string_view text, const std::vector<Pair>& values);
};

}  // namespace rt
