// Helpers of the cloud client tests: waiting for an Async by pumping the main-thread queue with a
// bound, and a scripted HTTP service on 127.0.0.1 that records what it was sent.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/task.h"
#include "platform/data/json.h"

namespace cloud_client_test {

template <class T>
rt::Task<T> awaitAsync(rt::Async<T> a) {
    if constexpr (std::is_void_v<T>) {
        co_await a;
    } else {
        co_return co_await a;
    }
}

// Drains the main-thread queue until the task has ended or the bound has passed.
template <class T>
bool pumpUntilDone(rt::Task<T>& task, std::chrono::milliseconds bound = std::chrono::milliseconds(10000)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!task.done() && std::chrono::steady_clock::now() < until) {
        rt::MainThreadQueue::drain();
        if (!task.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task.done();
}

// The result of the call, or its error rethrown; fails the test when it never ends.
template <class T>
T finish(rt::Async<T> a) {
    rt::Task<T> task = awaitAsync(std::move(a));
    if (!pumpUntilDone(task)) throw std::runtime_error("the call never ended");
    if constexpr (std::is_void_v<T>) {
        task.result();
    } else {
        return std::move(task.result());
    }
}

// The error the call ended with (null when it succeeded).
template <class T>
std::exception_ptr errorOf(rt::Async<T> a) {
    try {
        finish(std::move(a));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

enum class ErrorClass { None, Authentication, CloudSave, Request, Other };

struct ErrorSeen {
    ErrorClass cls = ErrorClass::None;
    rt::cloud::ErrorKind kind = rt::cloud::ErrorKind::Other;
    int code = -1;
};

inline ErrorSeen describe(std::exception_ptr e) {
    ErrorSeen out;
    if (!e) return out;
    try {
        std::rethrow_exception(e);
    } catch (const rt::cloud::AuthenticationError& x) {
        out = {ErrorClass::Authentication, x.kind(), x.code()};
    } catch (const rt::cloud::CloudSaveError& x) {
        out = {ErrorClass::CloudSave, x.kind(), x.code()};
    } catch (const rt::cloud::RequestError& x) {
        out = {ErrorClass::Request, x.kind(), x.code()};
    } catch (...) {
        out.cls = ErrorClass::Other;
    }
    return out;
}

// A request as the scripted service received it.
struct Received {
    std::string path;
    std::string body;
    std::string authorization;
};

// What the scripted service does with a request: the reply's status and body, or a handler
// that writes the response itself (to cut it off, say).
struct Scripted {
    int status = 200;
    std::string body = "{}";
    std::function<void(const httplib::Request&, httplib::Response&)> custom;
};

class ScriptedService {
public:
    ScriptedService() {
        server_.Post(R"(/v1/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Scripted s;
            {
                std::lock_guard lock(mutex_);
                received_.push_back({req.path, req.body, req.get_header_value("Authorization")});
                auto it = script_.find(req.path);
                if (it != script_.end()) s = it->second;
            }
            entered_.fetch_add(1);
            if (s.custom) {
                s.custom(req, res);
                return;
            }
            res.status = s.status;
            res.set_content(s.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound before listening: connections wait in the backlog until the thread accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a server that has begun listening.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedService() {
        release();
        server_.stop();
        thread_.join();
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    void reply(const std::string& path, Scripted s) {
        std::lock_guard lock(mutex_);
        script_[path] = std::move(s);
    }
    void reply(const std::string& path, int status, std::string body) { reply(path, Scripted{status, std::move(body), {}}); }

    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::optional<Received> last(const std::string& path) const {
        std::lock_guard lock(mutex_);
        for (auto it = received_.rbegin(); it != received_.rend(); ++it)
            if (it->path == path) return *it;
        return std::nullopt;
    }
    int entered() const { return entered_.load(); }

    // A handler that holds its answer until release() (or `bound`), then replies 200 with `body`.
    Scripted held(std::string body, std::chrono::milliseconds bound = std::chrono::milliseconds(5000)) {
        Scripted s;
        s.custom = [this, body, bound](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(holdMutex_);
            holdCv_.wait_for(lock, bound, [&] { return released_; });
            res.status = 200;
            res.set_content(body, "application/json");
        };
        return s;
    }
    void release() {
        {
            std::lock_guard lock(holdMutex_);
            released_ = true;
        }
        holdCv_.notify_all();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Scripted> script_;
    std::vector<Received> received_;
    std::atomic<int> entered_{0};
    std::mutex holdMutex_;
    std::condition_variable holdCv_;
    bool released_ = false;
};

// A reply body that starts as promised by its length but ends half-way (the connection closes).
inline Scripted halfBody(std::string body) {
    Scripted s;
    s.custom = [body](const httplib::Request&, httplib::Response& res) {
        res.status = 200;
        res.set_content_provider(body.size(), "application/json",
                                 [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(body.data(), body.size() / 2);
                                     return offset == 0 ? true : false;
                                 });
    };
    return s;
}

inline rt::Json parseBody(const std::string& text) { return rt::json::parse(text); }

}  // namespace cloud_client_test
