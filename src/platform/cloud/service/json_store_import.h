// The store of older builds of the cloud service: JSON files in the service's folder. The SQLite
// store reads one it finds at start into its database once, then moves the files aside.
//
//   accounts.json          players, links and token hashes
//   locks                  the lock counter (decimal text)
//   players/<id>.json      one player's items
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/cloud/service/cloud_store.h"

namespace rt::cloud {

struct JsonStorePlayer {
    std::map<Provider, std::string> links;  // identity per provider
    std::vector<std::string> sessions;      // token hashes, oldest first
    std::vector<std::string> access;        // token hashes, oldest first
    std::map<std::string, StoredItem> items;
};

struct JsonStoreContents {
    std::map<std::string, JsonStorePlayer> players;
    // The counter to go on from: at least every item's lock; raised well beyond when the
    // counter file was missing or damaged (a deleted key may have held a higher lock).
    std::uint64_t lockCounter = 0;
    // What could not be read, one line each naming the file and its fault. A damaged
    // accounts.json leaves no player; a damaged player file leaves that player without items.
    std::vector<std::string> problems;
};

// Whether the folder holds the files of a JSON store (any of them).
bool hasJsonStore(const std::filesystem::path& folder);

// Reads what can be read of the JSON store in `folder`; never throws for damage (see problems).
JsonStoreContents readJsonStore(const std::filesystem::path& folder);

// Moves accounts.json, locks and players/ into a new folder `aside` (made here) and flushes both
// folders. Throws StoreError when a file cannot be moved.
void moveJsonStoreAside(const std::filesystem::path& folder, const std::filesystem::path& aside);

}  // namespace rt::cloud
