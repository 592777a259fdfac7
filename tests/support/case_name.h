// Names the cases of a parameterised test from their own `name` field, so a case keeps one
// readable name in every build ("Table/Forces.ChangeVelocity/ImpulseDamped") instead of an
// index or a dump of its bytes.
//
//   struct ForceCase { const char* name; ... };
//   INSTANTIATE_TEST_SUITE_P(Table, Forces, ::testing::Values(ForceCase{"Impulse", ...}, ...),
//                            test_support::CaseName{});
//
// gtest accepts only letters, digits and '_' in a case name: every other character (spaces,
// punctuation, bytes of a multi-byte letter) becomes '_', runs of them one '_'. Two cases of one
// table with the same name, or a name with nothing left, stop the test program at start-up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test_support {

// `text` as a valid gtest case name (see above); "" when it holds no letter or digit.
inline std::string caseName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool gap = false;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool word = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!word) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += '_';
        gap = false;
        out += static_cast<char>(c);
    }
    return out;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: the case's `name` field through caseName().
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(std::string_view(info.param.name));
    }
};

}  // namespace test_support
