// A small client of the cloud protocol for the service's tests: one request, its status and body,
// or no reply at all (the connection broke or timed out).
#pragma once

#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/cloud/service/cloud_server.h"
#include "support/temp_folder.h"

namespace cloud_service_test {

using nlohmann::json;

struct Reply {
    bool answered = false;  // a whole reply arrived
    int status = 0;
    json body;

    std::string kind() const {
        return body.is_object() && body.contains("error") ? body["error"].value("kind", std::string()) : std::string();
    }
    int code() const { return body.is_object() && body.contains("error") ? body["error"].value("code", 0) : 0; }
};

inline Reply post(int port, const std::string& path, const json& body, const std::string& accessToken = {},
                  int timeoutSeconds = 5) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(timeoutSeconds, 0);
    client.set_connection_timeout(2, 0);
    httplib::Headers headers;
    if (!accessToken.empty()) headers.emplace("Authorization", "Bearer " + accessToken);
    auto result = client.Post(path.c_str(), headers, body.dump(), "application/json");
    Reply reply;
    if (!result) return reply;
    reply.answered = true;
    reply.status = result->status;
    reply.body = json::parse(result->body, nullptr, false);
    return reply;
}

struct Session {
    std::string playerId;
    std::string accessToken;
    std::string sessionToken;
};

inline Session sessionOf(const Reply& reply) {
    return {reply.body.value("playerId", std::string()), reply.body.value("accessToken", std::string()),
            reply.body.value("sessionToken", std::string())};
}

// An item list for save-locked or save-plain: key -> value (and lock, json() for none).
inline json items(std::initializer_list<std::pair<std::string, json>> values) {
    json list = json::array();
    for (const auto& [key, value] : values) list.push_back({{"key", key}, {"value", value}});
    return {{"items", list}};
}

inline json lockedItems(std::initializer_list<std::tuple<std::string, json, json>> values) {
    json list = json::array();
    for (const auto& [key, value, lock] : values) list.push_back({{"key", key}, {"value", value}, {"writeLock", lock}});
    return {{"items", list}};
}

// key -> {value, writeLock} of a load reply.
inline std::map<std::string, std::pair<json, std::string>> itemsOf(const Reply& reply) {
    std::map<std::string, std::pair<json, std::string>> out;
    if (!reply.body.is_object() || !reply.body.contains("items")) return out;
    for (const auto& item : reply.body["items"]) {
        out[item["key"].get<std::string>()] = {item["value"], item["writeLock"].get<std::string>()};
    }
    return out;
}

// How many players the store database in `folder` holds (-1 when it cannot be read).
inline int storedPlayers(const std::filesystem::path& folder) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2((folder / "store.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM players", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// A server on a temporary folder; restart() stops it and starts a new one on the same folder,
// as a restart of the program would.
class ServerOnFolder {
public:
    explicit ServerOnFolder(bool faults = true) { options_.testFaults = faults; restart(); }
    explicit ServerOnFolder(rt::cloud::CloudServerOptions options) : options_(std::move(options)) { restart(); }

    void restart() {
        server_.reset();
        server_ = std::make_unique<rt::cloud::CloudServer>(folder_.path(), options_);
        started_ = server_->start(0);
    }

    bool started() const { return started_; }
    int port() const { return server_->port(); }
    rt::cloud::CloudServer& server() { return *server_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    Reply call(const std::string& operation, const json& body = json::object(), const std::string& token = {},
               int timeoutSeconds = 5) {
        return post(port(), "/v1/" + operation, body, token, timeoutSeconds);
    }
    Session guest() { return sessionOf(call("auth/anonymous")); }

private:
    rt::test::TempFolder folder_;
    rt::cloud::CloudServerOptions options_;
    std::unique_ptr<rt::cloud::CloudServer> server_;
    bool started_ = false;
};

}  // namespace cloud_service_test
