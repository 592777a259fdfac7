#include "save/cloud_save_signature.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <unordered_set>

#include "platform/data/crypto.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "save/cloud_snapshot_safety.h"
#include "save/masked_key.h"
#include "save/ordinal_text.h"

namespace game {

namespace {

// The program's own key, kept as eight masked words: each word is unmasked by exclusive-or with a
// running value that starts at kKeySeed and advances by kKeyStep after every word; the four bytes of
// each result are taken lowest byte first. (Not the table of the file password.)
constexpr std::array<std::uint32_t, 8> kKeyTable{0xA137E30Eu, 0x33382202u, 0x28836379u, 0x65935B74u,
                                                 0x3CCBBFDAu, 0xC5CC635Fu, 0x35EDCACBu, 0x59261CA5u};
constexpr std::uint32_t kKeySeed = 0xBB67AE85u;
constexpr std::uint32_t kKeyStep = 0x7F4A7C15u;

std::string buildDefaultKey() { return UnmaskKeyWords(kKeyTable, kKeySeed, kKeyStep); }

std::optional<std::vector<unsigned char>>& cachedKey() {
    static std::optional<std::vector<unsigned char>> key;
    return key;
}

constexpr std::size_t kSliceUnits = 1024;
constexpr std::size_t kMaxContinuationBytes = 3;

// Calls `slice(offset, length)` for each slice of `text` (byte offsets), see AppendHashText.
template <class F>
void forEachSlice(std::string_view text, F&& slice) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t pos = start;
        std::size_t units = 0;
        while (pos < text.size()) {
            // One letter: its lead byte and up to three continuation bytes after it (more cannot
            // belong to one UTF-8 letter); a stray continuation byte is one unit of its own. So a slice
            // holds at most 4 bytes per unit, 4096 bytes in all, however damaged the text is.
            const bool stray = OrdinalText::Utf16Units(static_cast<unsigned char>(text[pos])) == 0;
            std::size_t next = pos + 1;
            while (!stray && next < text.size() && next - pos <= kMaxContinuationBytes &&
                   OrdinalText::Utf16Units(static_cast<unsigned char>(text[next])) == 0) {
                ++next;
            }
            const std::size_t letterUnits = stray ? 1 : OrdinalText::Utf16Units(static_cast<unsigned char>(text[pos]));
            // A pair that would end past the slice starts the next one instead.
            if (units + letterUnits > kSliceUnits) break;
            units += letterUnits;
            pos = next;
            if (units == kSliceUnits) break;
        }
        slice(start, pos - start);
        start = pos;
    }
}

std::optional<CloudSaveSignature::SignatureRecord> parseRecord(std::string_view json) {
    const auto first = json.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = json.find_last_not_of(" \t\r\n");
    if (json.substr(first, last - first + 1) == "null") return std::nullopt;
    const rt::Json j = CloudSnapshotSafety::ParseObject(json);
    CloudSaveSignature::SignatureRecord record;
    record.keys.clear();
    bool hasKeys = false;
    if (auto it = j.find("keys"); it != j.end() && !it->is_null()) {
        record.keys = it->get<std::vector<std::string>>();
        hasKeys = true;
    }
    if (auto it = j.find("mac"); it != j.end() && !it->is_null()) record.mac = it->get<std::string>();
    if (!hasKeys) record.mac.clear();  // no key list: malformed, whatever the code says
    return record;
}

}  // namespace

const std::vector<unsigned char>& CloudSaveSignature::GetKey() {
    auto& key = cachedKey();
    if (!key) {
        const std::string text = rt::Settings::get(rt::settings::kHmacKey, buildDefaultKey());
        key.emplace(text.begin(), text.end());
    }
    return *key;
}

void CloudSaveSignature::ResetForTests() { cachedKey().reset(); }

std::vector<std::size_t> CloudSaveSignature::HashTextSlices(std::string_view text) {
    std::vector<std::size_t> out;
    forEachSlice(text, [&](std::size_t, std::size_t length) { out.push_back(length); });
    return out;
}

void CloudSaveSignature::AppendHashText(rt::HmacSha256& hmac, std::string_view text, HashBuffer& buffer) {
    // A slice fits the buffer (see forEachSlice); the copy is still cut to the buffer's size, and
    // a longer slice would go through in pieces, which hashes the same bytes.
    forEachSlice(text, [&](std::size_t offset, std::size_t length) {
        while (length > 0) {
            const std::size_t piece = std::min(length, buffer.size());
            std::memcpy(buffer.data(), text.data() + offset, piece);
            hmac.update(rt::Crypto::ByteView(buffer.data(), piece));
            offset += piece;
            length -= piece;
        }
    });
}

std::string CloudSaveSignature::ComputeMac(const std::vector<std::string>& sortedKeys, const ValueGetter& valueGetter) {
    const auto& key = GetKey();
    rt::HmacSha256 hmac(rt::Crypto::ByteView(key.data(), key.size()));
    HashBuffer buffer;
    for (const std::string& k : sortedKeys) {
        AppendHashText(hmac, k, buffer);
        hmac.updateByte(0x01);
        if (valueGetter) {
            if (const std::optional<std::string> value = valueGetter(k); value && !value->empty()) {
                AppendHashText(hmac, *value, buffer);
            }
        }
        hmac.updateByte(0x02);
    }
    return hmac.finishHex();
}

void CloudSaveSignature::Attach(rt::Json& multiElement) {
    if (!multiElement.is_object()) return;
    multiElement.erase(Key);
    std::vector<std::string> keys;
    for (auto it = multiElement.begin(); it != multiElement.end(); ++it) {
        if (it.value().is_string()) keys.push_back(it.key());
    }
    OrdinalText::Sort(keys);
    const std::string mac = ComputeMac(keys, [&](const std::string& k) -> std::optional<std::string> {
        return multiElement.at(k).get_ref<const std::string&>();
    });
    rt::Json record = rt::Json::object();
    record["v"] = 1;
    record["keys"] = keys;
    record["mac"] = mac;
    multiElement[Key] = rt::json::toCompact(record);
}

bool CloudSaveSignature::Verify(std::string_view signatureJson, const std::vector<std::string>* presentPayloadKeys,
                                const ValueGetter& valueGetter, std::string& failReason) {
    failReason.clear();
    std::optional<SignatureRecord> record;
    try {
        record = parseRecord(signatureJson);
    } catch (const std::exception& e) {
        failReason = std::string("signature parse failed: ") + e.what();
        return false;
    }
    if (!record || record->mac.empty()) {
        failReason = "signature record malformed";
        return false;
    }
    try {
        if (presentPayloadKeys) {
            const std::unordered_set<std::string> signedKeys(record->keys.begin(), record->keys.end());
            for (const std::string& k : *presentPayloadKeys) {
                if (!signedKeys.contains(k)) {
                    failReason = "unsigned payload key present in cloud: " + k;
                    return false;
                }
            }
        }
        if (!FixedTimeEquals(ComputeMac(record->keys, valueGetter), record->mac)) {
            failReason = "signature mismatch (cloud payload was modified outside the game)";
            return false;
        }
    } catch (const std::exception& e) {
        failReason = std::string("signature check failed: ") + e.what();
        return false;
    }
    return true;
}

bool CloudSaveSignature::FixedTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    }
    return diff == 0;
}

}  // namespace game
