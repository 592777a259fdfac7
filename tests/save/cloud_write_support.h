// The cloud write against the in-process, lock-enforcing cloud service: a linked player signed in
// through the game's client, the cloud component on a small scene, a store between the two that
// records every call (its keys, locks and value kinds) and can act while a call is awaited (sign
// the player out, let another device write, change an answer), and another device of the same
// account that writes straight to the service.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/format_error.h"
#include "common/invalid_operation_error.h"
#include "common/io_error.h"
#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_services.h"
#include "platform/cloud/http_cloud_client.h"
#include "platform/cloud/service/cloud_server.h"
#include "platform/cloud/service/service_test_client.h"
#include "platform/core/game_object.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/cloud_write_transaction.h"
#include "save/nimbus_cloud_save_data.h"
#include "support/temp_folder.h"

namespace game::cloud_write_test {

using rt::cloud::CloudItems;
using rt::cloud::HttpCloudClient;
using rt::cloud::LockedValue;

// Runs the main-thread queue until the task ends (within a bound of real time).
template <class T>
bool Pump(rt::Task<T>& task, std::chrono::milliseconds bound = std::chrono::milliseconds(15000)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!task.done() && std::chrono::steady_clock::now() < until) {
        rt::MainThreadQueue::drain();
        if (!task.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task.done();
}

template <class T>
T Finish(rt::Async<T> a) {
    rt::Task<T> t = [](rt::Async<T> x) -> rt::Task<T> {
        if constexpr (std::is_void_v<T>) {
            co_await x;
        } else {
            co_return co_await x;
        }
    }(std::move(a));
    if (!Pump(t)) throw std::runtime_error("the call never ended");
    if constexpr (std::is_void_v<T>) {
        t.result();
    } else {
        return std::move(t.result());
    }
}

// How a task ended, in one line: "ok", the refusal's message, or the error's kind.
inline std::string Outcome(const std::exception_ptr& error) {
    if (!error) return "ok";
    try {
        std::rethrow_exception(error);
    } catch (const NimbusCloudSaveData::AccountTransitionRejectedException&) {
        return "account changed";
    } catch (const FormatError& e) {
        return std::string("format: ") + e.what();
    } catch (const IoError& e) {
        return std::string("io: ") + e.what();
    } catch (const InvalidOperationError& e) {
        return e.what();
    } catch (const rt::cloud::CloudError& e) {
        return "service error " + std::to_string(e.code());
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
}

template <class T>
std::string Ended(rt::Task<T> task) {
    if (!Pump(task)) return "never ended";
    return Outcome(task.error());
}

// One call the cloud component made to the store.
struct StoreCall {
    std::string op;  // "save-locked", "save-plain", "load-all", "load"
    std::map<std::string, LockedValue> items;
    std::map<std::string, rt::Json> plain;
};

// The key-value store between the cloud component and the game's client.
class RecordingStore : public rt::cloud::KeyValueStore {
public:
    explicit RecordingStore(std::shared_ptr<HttpCloudClient> inner) : inner_(std::move(inner)) {}

    // Before call n (1-based) is sent: another device acting, say.
    std::function<void(int n, const StoreCall&)> beforeCall;
    // After the answer of call n, before the caller resumes (the player signing out while it
    // waited); `locks` is the answer of a save and may be changed.
    std::function<void(int n, std::map<std::string, std::string>* locks)> afterAnswer;

    std::vector<StoreCall> calls;

    // The calls in short: "marker" and "commit" (single "SaveTransaction" writes, told apart by
    // the record's flag), "batch <n>", "plain <n>", "load-all".
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const StoreCall& c : calls) {
            if (c.op == "save-locked" && c.items.size() == 1 && c.items.count(CloudWriteTransaction::Key) == 1) {
                const std::string json = c.items.at(CloudWriteTransaction::Key).value.get<std::string>();
                out.push_back(json.find("\"Committed\":true") != std::string::npos ? "commit" : "marker");
            } else if (c.op == "save-locked") {
                out.push_back("batch " + std::to_string(c.items.size()));
            } else if (c.op == "save-plain") {
                out.push_back("plain " + std::to_string(c.plain.size()));
            } else {
                out.push_back(c.op);
            }
        }
        return out;
    }
    int Writes() const {
        int n = 0;
        for (const StoreCall& c : calls) n += c.op.starts_with("save") ? 1 : 0;
        return n;
    }

    // (Each call is recorded and its hook run before the inner call is made.)
    rt::Async<CloudItems> LoadKeys(const std::set<std::string>& keys) override {
        const int n = Begin({"load", {}, {}});
        return Relay(n, inner_->LoadKeys(keys));
    }
    rt::Async<CloudItems> LoadAll() override {
        const int n = Begin({"load-all", {}, {}});
        return Relay(n, inner_->LoadAll());
    }
    rt::Async<std::map<std::string, std::string>> SaveLocked(const std::map<std::string, LockedValue>& values) override {
        const int n = Begin({"save-locked", values, {}});
        return Relay(n, inner_->SaveLocked(values));
    }
    rt::Async<std::map<std::string, std::string>> SavePlain(const std::map<std::string, rt::Json>& values) override {
        const int n = Begin({"save-plain", {}, values});
        return Relay(n, inner_->SavePlain(values));
    }
    rt::Async<> DeleteAll() override { return inner_->DeleteAll(); }

private:
    int Begin(StoreCall call) {
        calls.push_back(std::move(call));
        const int n = static_cast<int>(calls.size());
        if (beforeCall) beforeCall(n, calls.back());
        return n;
    }

    template <class T>
    rt::Async<T> Relay(int n, rt::Async<T> inner) {
        auto source = std::make_shared<rt::AsyncSource<T>>();
        rt::Async<T> out = source->async();
        relays_.push_back(Forward(n, std::move(inner), source));
        return out;
    }

    template <class T>
    rt::Task<> Forward(int n, rt::Async<T> inner, std::shared_ptr<rt::AsyncSource<T>> source) {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await inner);
        } catch (...) {
            error = std::current_exception();
        }
        if (afterAnswer) {
            if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
                afterAnswer(n, value ? &*value : nullptr);
            } else {
                afterAnswer(n, nullptr);
            }
        }
        if (error) {
            source->fail(error);
        } else {
            source->complete(std::move(*value));
        }
    }

    std::shared_ptr<HttpCloudClient> inner_;
    std::vector<rt::Task<>> relays_;
};

// Another device signed in to the same account, writing straight to the service (it never
// waits for the main thread, so it may act inside a call of the component).
class OtherDevice {
public:
    OtherDevice(int port, const std::string& identity) : port_(port) {
        const auto reply =
            cloud_service_test::post(port_, "/v1/auth/provider", {{"provider", "nimbus"}, {"token", identity}});
        access_ = cloud_service_test::sessionOf(reply).accessToken;
    }
    // Plain writes of 20 keys at most each, in the map's order.
    void Write(const CloudTextMap& values) const {
        nlohmann::json list = nlohmann::json::array();
        const auto send = [&] {
            const auto reply = cloud_service_test::post(port_, "/v1/data/save-plain", {{"items", list}}, access_);
            if (reply.status != 200) throw std::runtime_error("the other device could not write");
            list = nlohmann::json::array();
        };
        for (const auto& [key, value] : values) {
            const bool integer = key == "PlayTime" || key == "SaveRevision" || key == "VersionNum";
            list.push_back({{"key", key}, {"value", integer ? nlohmann::json(std::stoll(value)) : nlohmann::json(value)}});
            if (list.size() == rt::cloud::KeyValueStore::MaxKeysPerSave) send();
        }
        if (!list.empty()) send();
    }
    CloudTextMap Read() const {
        const auto reply = cloud_service_test::post(port_, "/v1/data/load-all", nlohmann::json::object(), access_);
        CloudTextMap out;
        for (const auto& [key, entry] : cloud_service_test::itemsOf(reply)) {
            rt::cloud::CloudItem item{key, rt::Json::parse(entry.first.dump()), entry.second};
            out[key] = NimbusCloudSaveData::CloudItemToString(&item);
        }
        return out;
    }

private:
    int port_;
    std::string access_;
};

// The cloud component of a linked player, on a scene of its own, with the services installed.
class WriteWorld {
public:
    static constexpr const char* kIdentity = "identity of the player";

    explicit WriteWorld(std::vector<rt::cloud::FaultRule> faults = {})
        : server_(folder_.path() / "cloud", true), prefs_(folder_.path()) {
        rt::Time::reset();
        rt::DataFolder::setPath(folder_.path());
        if (!server_.start()) throw std::runtime_error("the cloud service did not start");
        HttpCloudClient::Config config;
        config.address = HttpCloudClient::fixedAddress("http://127.0.0.1:" + std::to_string(server_.port()));
        config.timeout = std::chrono::milliseconds(5000);
        game = std::make_shared<HttpCloudClient>(std::move(config));
        Finish(game->SignInWithProvider(rt::cloud::Provider::Nimbus, kIdentity));
        player = game->PlayerId();
        store = std::make_shared<RecordingStore>(game);
        rt::cloud::CloudServices::Install(game, store, [] { return true; });
        other = std::make_unique<OtherDevice>(server_.port(), kIdentity);

        rt::Scene::setCurrent(&scene);
        host = scene.createObject("GameManager");
        cloud = host->addComponent<NimbusCloudSaveData>();
        cloud->cloudOperationOwner = player;
        cloud->cloudPlayerInfo = rt::cloud::PlayerInfo{player, {{rt::cloud::Provider::Nimbus, "identity"}}};
        cloud->getPlayerInfoOk = true;
        cloud->nimbusLinkedOn = true;
        server_.setFaults(std::move(faults));
    }
    ~WriteWorld() {
        rt::cloud::CloudServices::Install(nullptr, nullptr);
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }

    // What the save's protection step loads before a write: the whole copy and its locks.
    void LoadProtection() {
        cloud->cloudProtectionAllSnapshot.clear();
        cloud->cloudProtectionWriteLocks.clear();
        for (const auto& [key, item] : Finish(game->LoadAll())) {
            cloud->cloudProtectionAllSnapshot[key] = NimbusCloudSaveData::CloudItemToString(&item);
            cloud->cloudProtectionWriteLocks[key] = item.writeLock;
        }
    }
    CloudItems Items() { return Finish(game->LoadAll()); }
    void SetFaults(std::vector<rt::cloud::FaultRule> faults) { server_.setFaults(std::move(faults)); }
    const std::filesystem::path& Folder() const { return folder_.path(); }

    rt::test::TempFolder folder_;

private:
    rt::cloud::CloudServer server_;
    rt::SecurePrefs::Scoped prefs_;

public:
    std::shared_ptr<HttpCloudClient> game;
    std::shared_ptr<RecordingStore> store;
    std::unique_ptr<OtherDevice> other;
    std::string player;
    rt::Scene scene;
    rt::GameObject* host = nullptr;
    NimbusCloudSaveData* cloud = nullptr;
};

// A payload of `count` keys in its order: "PlayTime" "3600", "VersionNum" "2", "SaveRevision" "5",
// then "QuestDatas" and "Key04".. with texts ("0042" for "Key04", digits that stay a text).
inline CloudTextMap Payload(int count, const std::string& tag = "new") {
    CloudTextMap m;
    const char* heads[] = {"PlayTime", "VersionNum", "SaveRevision", "QuestDatas"};
    const char* values[] = {"3600", "2", "5", nullptr};
    for (int i = 0; i < count; ++i) {
        if (i < 4) {
            m[heads[i]] = values[i] ? values[i] : "{\"" + tag + "\":1}";
        } else {
            const std::string key = "Key" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            m[key] = i == 4 ? std::string("0042") : tag + " " + std::to_string(i);
        }
    }
    return m;
}

}  // namespace game::cloud_write_test
