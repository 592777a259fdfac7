// Ordinal text order and length as the cloud records define them: by UTF-16 code units, while
// the texts themselves are UTF-8. The two orders differ only where a letter beyond U+FFFF (a
// surrogate pair, 0xD800-0xDFFF) meets one of U+E000-U+FFFF; keys are ASCII in practice, but a
// signature or digest must sort the same way on every device that reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class OrdinalText {
public:
    // `a` sorts before `b` by UTF-16 code units. Bytes that are not valid UTF-8 count one unit
    // each, by their byte value.
    static bool Less(std::string_view a, std::string_view b);
    // Sorts the texts in place by Less.
    static void Sort(std::vector<std::string>& texts);
    // The UTF-16 length of one UTF-8 sequence starting with `lead`: 2 for a four-byte letter,
    // else 1 (continuation bytes count 0).
    static std::size_t Utf16Units(unsigned char lead) {
        if ((lead & 0xC0u) == 0x80u) return 0;
        return (lead & 0xF8u) == 0xF0u ? 2 : 1;
    }
};

}  // namespace game
