// The marker record "SaveTransaction" of a cloud save and the batched write it describes: which
// keys a save writes, by whom, a digest of their values, and whether the write was completed and
// verified, so a save cut off halfway is recognised and finished or refused.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/task.h"
#include "save/cloud_text_map.h"

namespace game {

class CloudWriteTransaction {
public:
    static constexpr const char* Key = "SaveTransaction";
    // Keys per batch write (the cloud store's limit per request).
    static constexpr std::size_t BatchSize = 20;

    struct Record {
        int Version = 1;
        std::string Id;
        std::string Owner;
        bool Committed = false;
        std::vector<std::string> Keys;
        std::string Hash;
    };

    // A new uncommitted record over the payload.
    static Record Create(const std::string& owner, const CloudTextMap& expected);
    // The payload digest of `values` over `keys` in that order (base64 of a SHA-256).
    static std::string Hash(const CloudTextMap& values, const std::vector<std::string>& keys);
    // The record's compact JSON, with the fields in their order.
    static std::string ToJson(const Record& record);
    // The server's marker, or none when absent; throws on a malformed marker.
    static std::optional<Record> Read(const CloudTextMap& server);
    static void RequireCommitted(const CloudTextMap& server, const std::string& owner, bool previouslySeen);
    static Record RequireCompletePending(const CloudTextMap& server, const std::string& owner);
    static void RequireResumable(const std::optional<Record>& pending, const CloudTextMap& expected,
                                 const std::optional<CloudTextMap>& baseline, const CloudTextMap& server,
                                 const std::string& owner);
    // Writes `expected` in batches of 20 in its own order, with requireOwner before and after each.
    // (A coroutine: it takes its arguments by value, as they must outlive its waits.)
    static rt::Task<> WriteBatchesAsync(CloudTextMap expected,
                                        std::function<rt::Task<>(const CloudTextMap& batch)> write,
                                        std::function<void()> requireOwner);
};

}  // namespace game
