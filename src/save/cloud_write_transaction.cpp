/*
 * Makes and checks the marker entry that travels in the same key/value map as the save it
 * describes. Create lists the payload's keys and digests their values, ToJson turns the record
 * into the text to store, and Read parses that text back and refuses a malformed one. The three
 * Require checks start from Read, then recompute the digest over the keys the marker lists and
 * throw on a mismatch. WriteBatchesAsync sends the payload itself through the caller's callback.
 * No state is kept between calls.
 */
#include "save/cloud_write_transaction.h"

#include <unordered_set>
#include <utility>

#include "common/invalid_operation_error.h"
#include "platform/data/crypto.h"
#include "platform/data/json.h"
#include "save/cloud_snapshot_safety.h"
#include "save/ordinal_text.h"

namespace game {

namespace {

[[noreturn]] void malformed() { throw InvalidOperationError("Malformed cloud transaction marker."); }

// A JSON null counts as absent, so the record's default stays. The pointer leads into `object` and
// is valid only while that lives.
const rt::Json* member(const rt::Json& object, std::string_view name) {
    const rt::Json* v = rt::json::findCaseInsensitive(object, name);
    return v && !v->is_null() ? v : nullptr;
}

// An absent member gives empty text, which Read refuses later for the fields that need a value; a
// member of another type throws here.
std::string textMember(const rt::Json& object, std::string_view name) {
    const rt::Json* v = member(object, name);
    if (!v) return {};
    if (!v->is_string()) malformed();
    return v->get<std::string>();
}

}  // namespace

CloudWriteTransaction::Record CloudWriteTransaction::Create(const std::string& owner, const CloudTextMap& expected) {
    // The payload may not contain the marker's own key: the digest is stored inside the marker, so
    // it cannot cover it.
    if (expected.empty() || owner.empty() || expected.count(std::string(Key)) != 0) throw InvalidOperationError("Invalid cloud transaction.");
    Record record;
    record.Keys.reserve(expected.size());
    for (const auto& entry : expected) record.Keys.push_back(entry.first);
    // The digest depends on the key order. It is fixed here and stored in the record; the checks
    // hash in the stored order and do not sort again.
    OrdinalText::Sort(record.Keys);
    record.Id = rt::Crypto::newGuid();
    record.Owner = owner;
    record.Committed = false;
    record.Version = 1;
    record.Hash = Hash(expected, record.Keys);
    return record;
}

// Keys "a" and "b" with values "1" and "2" digest the text [["a","1"],["b","2"]]. Quoting keeps
// key and value boundaries distinct. Changing this layout would make every stored marker fail its
// check. Entries of `values` outside `keys` are ignored, the marker among them; a listed key that
// is absent throws.
std::string CloudWriteTransaction::Hash(const CloudTextMap& values, const std::vector<std::string>& keys) {
    std::string json = "[";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto it = values.find(keys[i]);
        if (it == values.end()) throw InvalidOperationError("Missing transaction payload.");
        if (i > 0) json += ',';
        json += '[';
        rt::json::appendQuoted(json, keys[i]);
        json += ',';
        rt::json::appendQuoted(json, it->second);
        json += ']';
    }
    json += ']';
    return rt::Crypto::base64Encode(rt::Crypto::sha256(json));
}

std::string CloudWriteTransaction::ToJson(const Record& record) {
    rt::Json j = rt::Json::object();
    j["Version"] = record.Version;
    j["Id"] = record.Id;
    j["Owner"] = record.Owner;
    j["Committed"] = record.Committed;
    j["Keys"] = record.Keys;
    j["Hash"] = record.Hash;
    return rt::json::toCompact(j);
}

std::optional<CloudWriteTransaction::Record> CloudWriteTransaction::Read(const CloudTextMap& server) {
    auto found = server.find(std::string(Key));
    if (found == server.end()) return std::nullopt;
    const rt::Json j = CloudSnapshotSafety::ParseObject(found->second);
    Record record;
    if (const rt::Json* v = member(j, "Version")) {
        const std::optional<std::int32_t> version = rt::json::asInt32(*v);
        if (!version) malformed();
        record.Version = *version;
    }
    record.Id = textMember(j, "Id");
    record.Owner = textMember(j, "Owner");
    if (const rt::Json* v = member(j, "Committed")) {
        if (!v->is_boolean()) malformed();
        record.Committed = v->get<bool>();
    }
    if (const rt::Json* v = member(j, "Keys")) {
        if (!v->is_array()) malformed();
        for (const rt::Json& k : *v) {
            if (!k.is_string()) malformed();
            record.Keys.push_back(k.get<std::string>());
        }
    }
    record.Hash = textMember(j, "Hash");

    std::unordered_set<std::string> seen;
    bool keysOk = !record.Keys.empty();
    // insert().second is false for a repeated key, so a duplicate, or the marker's own key, makes
    // the whole list invalid.
    for (const std::string& k : record.Keys) keysOk = keysOk && k != Key && seen.insert(k).second;
    // A marker without "Version" passes as 1 and one without "Committed" reads as not committed,
    // but a missing id, owner, key list or hash is refused.
    if (record.Version != 1 || record.Id.empty() || record.Owner.empty() || !keysOk || record.Hash.empty()) malformed();
    return record;
}

void CloudWriteTransaction::RequireCommitted(const CloudTextMap& server, const std::string& owner, bool previouslySeen) {
    const std::optional<Record> marker = Read(server);
    if (!marker) {
        if (previouslySeen) throw InvalidOperationError("Cloud transaction marker disappeared.");
        return;  // a cloud save from before transactions existed
    }
    // If a listed key is gone from the server, Hash throws its own message before the comparison
    // is made.
    if (marker->Owner != owner || !marker->Committed || Hash(server, marker->Keys) != marker->Hash) {
        throw InvalidOperationError("Cloud save is incomplete or changed outside the verified transaction.");
    }
}

CloudWriteTransaction::Record CloudWriteTransaction::RequireCompletePending(const CloudTextMap& server,
                                                                            const std::string& owner) {
    std::optional<Record> marker = Read(server);
    // Uncommitted but with a matching digest means that all listed values have arrived and only
    // the commit is outstanding.
    if (!marker || marker->Committed || marker->Owner != owner || Hash(server, marker->Keys) != marker->Hash) {
        throw InvalidOperationError("Pending cloud payload is not complete.");
    }
    return std::move(*marker);
}

void CloudWriteTransaction::RequireResumable(const std::optional<Record>& pending, const CloudTextMap& expected,
                                             const std::optional<CloudTextMap>& baseline, const CloudTextMap& server,
                                             const std::string& owner) {
    const std::optional<Record> marker = Read(server);
    // The digest is taken over `expected`, not over the server, which may be half written: it
    // proves that the local payload is the one the marker describes. The tests for presence come
    // first because the later ones dereference.
    if (!pending || !baseline || !marker || marker->Committed || marker->Id != pending->Id ||
        pending->Owner != owner || marker->Owner != owner || Hash(expected, marker->Keys) != marker->Hash) {
        throw InvalidOperationError("Another device owns the incomplete cloud save.");
    }
    // Each key must hold either the new value or the one from before the save. With baseline "5"
    // and expected "7", a server value of "7" or "5" passes and "6" throws.
    for (const auto& [key, value] : expected) {
        auto onServer = server.find(key);
        if (onServer != server.end() && onServer->second == value) continue;  // already written
        auto before = baseline->find(key);
        const bool wasPresent = before != baseline->end();
        const bool isPresent = onServer != server.end();
        // A key absent both before and now also passes; the iterators are compared only when both
        // are valid.
        if (wasPresent == isPresent && (!isPresent || onServer->second == before->second)) continue;  // not yet
        throw InvalidOperationError("Cloud data changed during an interrupted save.");
    }
}

rt::Task<> CloudWriteTransaction::WriteBatchesAsync(CloudTextMap expected,
                                                    std::function<rt::Task<>(const CloudTextMap& batch)> write,
                                                    std::function<void()> requireOwner) {
    CloudTextMap batch;
    std::size_t index = 0;
    for (const auto& entry : expected) {
        batch.insert(entry);
        ++index;
        // The index test flushes the last, partial batch: 45 entries go out as 20, 20 and 5. An
        // empty payload writes nothing and does not call requireOwner.
        if (batch.size() == BatchSize || index == expected.size()) {
            requireOwner();
            co_await write(batch);
            // The owner can change while the write is awaited. A throw here stops the remaining
            // batches but leaves those already sent on the server.
            requireOwner();
            // `write` receives a reference to this map, so it is emptied only after the awaited
            // write has finished.
            batch.clear();
        }
    }
}

}  // namespace game
