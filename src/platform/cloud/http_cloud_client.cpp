/*
 * Turns the calls of the sign-in service, the key-value store and the time service into HTTP
 * requests that one worker thread sends in turn through libcurl. A method describes its request as
 * a Call; send() makes a Worker::Job of it, the worker performs it and parses the answer, and a
 * task posted to the main thread applies the result to the Session and then completes the caller's
 * Async. The Session is touched on the main thread, and its generation counter tells late results
 * from current ones. The worker shares with the client a flag that says whether the latest contact
 * was answered.
 */
#include "platform/cloud/http_cloud_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/cloud/cloud_items.h"
#include "platform/core/background_work.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"

namespace rt::cloud {

namespace {

// The largest answer taken: a load of every key is a few hundred values of up to 5 MiB.
constexpr std::size_t kMaxReplyBytes = 256u * 1024u * 1024u;
// A limit in bytes on the service's message before it goes into an exception; the rest is cut off.
constexpr std::size_t kMaxMessageChars = 200;

// The value of a call without a result: void can neither be stored in an optional nor passed by
// reference, and Unit can.
struct Unit {};

enum class Family { Auth, Data };

// The path decides which exception class a refusal gets: /v1/data/load belongs to Data, while
// /v1/auth/link and /v1/player/info belong to Auth. Searching backwards from position 0 tests just
// the start of the text.
Family familyOf(const std::string& path) { return path.rfind("/v1/data/", 0) == 0 ? Family::Data : Family::Auth; }

[[noreturn]] void throwRefusal(Family family, ErrorKind kind, int code, const std::string& message) {
    if (family == Family::Data) throw CloudSaveError(kind, code, message);
    throw AuthenticationError(kind, code, message);
}

// Used for an answer that arrived but cannot be understood. It counts as a transport failure with
// code 0, so callers do not take it for a refusal.
[[noreturn]] void throwUnreadable() {
    throw RequestError(ErrorKind::Request, 0, "The cloud service's answer is not one of its protocol.");
}

// A name missing from the table becomes Other, so an unfamiliar kind of refusal still reaches the
// caller as a refusal. The kind Request has no name here, because it is given to failures found on
// this side.
ErrorKind kindFromName(const std::string& name) {
    static const std::pair<const char*, ErrorKind> kinds[] = {
        {"validation", ErrorKind::Validation},     {"rate_limit", ErrorKind::RateLimit},
        {"conflict", ErrorKind::Conflict},         {"already_linked", ErrorKind::AlreadyLinked},
        {"link_limit", ErrorKind::LinkLimit},      {"banned", ErrorKind::Banned},
        {"unauthorized", ErrorKind::Unauthorized}, {"other", ErrorKind::Other},
    };
    for (const auto& [text, kind] : kinds)
        if (name == text) return kind;
    return ErrorKind::Other;
}

// These names go into request bodies and must match those GetPlayerInfo() looks for in the links.
const char* providerName(Provider p) { return p == Provider::Nimbus ? "nimbus" : "playgames"; }

// The keys whose values must be integers in an answer; parseItems() requires text for any other
// key.
bool isIntegerKey(const std::string& key) {
    return key == "PlayTime" || key == "SaveRevision" || key == "VersionNum";
}

// A missing, non-text or empty field makes the whole answer unreadable. The returned reference
// points into j, so callers must copy the text before j ends.
const std::string& requireText(const rt::Json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) throwUnreadable();
    return it->get_ref<const std::string&>();
}

// One HTTP exchange as the worker saw it.
struct Reply {
    bool transport = false;  // no whole answer
    std::string transportMessage;
    long status = 0;
    std::string body;
};

// The reply of a refusal, an answer of the wrong form or a transport failure as an exception.
void checkReply(const Reply& r, Family family) {
    if (r.transport) throw RequestError(ErrorKind::Request, 0, r.transportMessage);
    // The order of the checks matters: a broken exchange has no usable status, a status from 400
    // up must carry an error object, and what is left outside 200 to 299 is not part of the
    // protocol. A redirect with status 302 therefore ends as unreadable.
    if (r.status >= 400) {
        rt::Json j;
        try {
            j = rt::json::parseStrictObject(r.body);
        } catch (const std::exception&) {
            // An error status with some other body, such as a proxy's HTML page, is not a refusal
            // by the service and ends as a RequestError.
            throwUnreadable();
        }
        auto e = j.find("error");
        if (e == j.end() || !e->is_object()) throwUnreadable();
        auto kind = e->find("kind");
        auto code = e->find("code");
        if (kind == e->end() || !kind->is_string() || code == e->end() || !code->is_number_integer()) throwUnreadable();
        std::string message = "The cloud service refused the request.";
        if (auto m = e->find("message"); m != e->end() && m->is_string() && !m->get_ref<const std::string&>().empty())
            message = m->get<std::string>().substr(0, kMaxMessageChars);
        // The code is read wide and narrowed after a range check: 3000000000 does not fit an int
        // and becomes 0, while the kind and message are kept.
        const long long c = code->get<long long>();
        throwRefusal(family, kindFromName(kind->get<std::string>()),
                     c >= INT32_MIN && c <= INT32_MAX ? static_cast<int>(c) : 0, message);
    }
    if (r.status < 200 || r.status >= 300) throwUnreadable();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct HttpCloudClient::Session {
    std::string accessToken;
    std::string playerId;
    bool authorized = false;
    std::uint64_t generation = 0;  // grows with every sign-out
};

// Owns the thread, the queue and the curl handle. Jobs run one at a time in the order they were
// pushed, so a slow request delays those behind it.
struct HttpCloudClient::Worker {
    struct Job {
        std::string path;
        std::string body;
        std::string bearer;
        // Fixed when the call is made, so time spent in the queue counts: with a limit of 10
        // seconds, a job that waited 4 has 6 left.
        std::chrono::steady_clock::time_point deadline;
        // A probe has to be answered with a healthy body before it counts as contact; for other
        // requests to the service a reply of any status does.
        bool probe = false;
        // A GET (the time service) instead of a POST, to `url` when set instead of the service's
        // address and `path`, with one more header line.
        bool get = false;
        // When set, the request goes to a separate service, and its outcome leaves the answered
        // flag alone.
        std::string url;
        std::string headerLine;
        std::function<void(Reply)> finish;  // worker thread
        // Worker thread, when `finish` could not hand the result on: a task that fails the call
        // on the main thread, made when the call was (so ending it needs nothing new but room in
        // the main-thread queue).
        std::function<void()> abandon;
    };

    Worker(AddressSource address, std::shared_ptr<std::atomic<bool>> answered)
        : address_(std::move(address)), answered_(std::move(answered)) {
        // curl's global set-up belongs to the process and must come before the first handle, so
        // several clients share one call of it.
        static std::once_flag curlInit;
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // The thread starts in the constructor's body, when the queue, mutex and flags it uses are
        // already constructed.
        thread_ = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            // The flag is atomic, yet it is set under the mutex: otherwise the worker could test
            // it, miss the notification and sleep on, and join() would not return.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Takes a job from the main thread. BackgroundWork is told of it before the worker can see it,
    // so the matching end() cannot come first.
    void push(Job job) {
        {
            std::lock_guard lock(mutex_);
            if (!stopping_) {
                rt::BackgroundWork::begin();  // ended once its result is posted
                jobs_.push_back(std::move(job));
                // A moved-from std::function may still hold something, so it is cleared by hand;
                // the test below then finds finish set just for a job that was not accepted.
                job.finish = nullptr;
            }
        }
        // Called outside the lock and on the caller's own thread, with a reply that fails the call
        // like any other transport failure.
        if (job.finish) job.finish(stoppedReply());
        wake_.notify_one();
    }

private:
    static Reply stoppedReply() { return Reply{true, "The cloud client has stopped.", 0, {}}; }

    // Tries every 10 ms until the queue takes the task. Giving up would leave the caller waiting
    // for a result that never comes.
    static void postUntilTaken(const std::function<void()>& task) {
        for (;;) {
            try {
                rt::MainThreadQueue::post(task);
                return;
            } catch (...) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }

    void run() {
        // If this gives null the thread still serves the queue, and perform() answers with a
        // failure, so callers are not left waiting.
        CURL* easy = curl_easy_init();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                // The loop ends when the queue is empty, not as soon as stopping_ is set: jobs
                // still queued at the stop are taken out, failed and counted off.
                if (jobs_.empty()) break;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            Reply reply = stopping_.load() ? stoppedReply() : perform(easy, job);
            try {
                // An exception that left this thread would end the program, so a failure to hand
                // on the result is caught here.
                job.finish(std::move(reply));
            } catch (...) {
                // Handing on the result failed (out of memory): the call still ends, failed, as
                // soon as the queue takes the prepared task.
                if (job.abandon) postUntilTaken(job.abandon);
            }
            // Stands after the try block so that it runs whether or not finish threw, and balances
            // the begin() in push().
            rt::BackgroundWork::end();
        }
        if (easy) curl_easy_cleanup(easy);
    }

    // An answer that does not parse, or an ok that is not a boolean, such as 1, counts as not
    // healthy. The parse error is caught because nothing above this would catch it on the worker
    // thread.
    static bool healthy(const std::string& body) {
        try {
            const rt::Json j = rt::Json::parse(body);
            return j.is_object() && j.contains("ok") && j["ok"].is_boolean() && j["ok"].get<bool>();
        } catch (const std::exception&) {
            return false;
        }
    }

    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
        auto* out = static_cast<std::string*>(user);
        const std::size_t n = size * count;
        // An answer of exactly the limit is still taken. Returning fewer bytes than were offered
        // makes curl end with an error, which perform() reports as an answer cut off.
        if (out->size() + n > kMaxReplyBytes) return 0;  // ends the transfer: an error
        out->append(data, n);
        return n;
    }
    // curl calls this during a transfer, and a result other than 0 breaks it off. The destructor
    // thus need not wait for a running request to reach its time-out.
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Worker*>(user)->stopping_.load() ? 1 : 0;
    }

    Reply perform(CURL* easy, const Job& job) {
        using namespace std::chrono;
        // Measured anew at each use, because finding the address can take up part of the time.
        const auto left = [&] { return duration_cast<milliseconds>(job.deadline - steady_clock::now()); };
        if (!easy) return Reply{true, "The cloud client could not start a request.", 0, {}};
        // A job whose time ran out in the queue is not sent and tells nothing about the service,
        // so the answered flag stays as it was.
        if (left().count() <= 0) return Reply{true, "The cloud request timed out.", 0, {}};
        // The job's own address comes first, then the address source, which may wait for the port
        // within the time left; without a source there is no address.
        std::optional<std::string> base =
            !job.url.empty() ? std::optional<std::string>(job.url) : address_ ? address_(left()) : std::nullopt;
        if (!base) {
            answered_->store(false);
            return Reply{true, left().count() <= 0 ? "The cloud request timed out." : "The cloud service is not available.",
                         0, {}};
        }
        // curl takes a time-out of 0 as no limit, so a budget that has just run out is raised to 1
        // ms.
        const long budget = static_cast<long>(std::max<long long>(1, left().count()));

        const std::string url = job.url.empty() ? *base + job.path : job.url;
        std::string body;
        // curl_slist_append copies the text, but the list itself must stay until the transfer is
        // over.
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, "Content-Type: application/json");
        // The empty value removes the Expect header curl can add to larger posts, and with it the
        // pause for the server's go-ahead.
        headers = curl_slist_append(headers, "Expect:");
        std::string auth;
        if (!job.bearer.empty()) {
            auth = "Authorization: Bearer " + job.bearer;
            headers = curl_slist_append(headers, auth.c_str());
        }
        if (!job.headerLine.empty()) headers = curl_slist_append(headers, job.headerLine.c_str());
        // Clears the options of the previous job, so a GET after a POST inherits neither its body
        // nor its headers. Open connections are kept and can be used again.
        curl_easy_reset(easy);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect comes back as its own status, and the bearer token is not carried on to a
        // further address.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Requests to this machine pass by a proxy set in the environment, which could not reach
        // the child service's local port.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Keeps curl from using signals for its time-outs, which does not go together with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (job.get) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // curl keeps the pointer and does not copy the body, so job must outlive the transfer.
            // The size is given apart, and the text is not measured up to a zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, budget);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, budget);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        // The progress function is called only when progress is switched on, which this option
        // does in the negative.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        const CURLcode rc = curl_easy_perform(easy);
        // Stays 0 when no response line arrived; the failure branch below uses that to tell an
        // unreachable service from a broken answer.
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        // The header line held the token: it is not kept past the request.
        std::fill(auth.begin(), auth.end(), '\0');

        if (rc != CURLE_OK) {
            // A failure of a separate time service says nothing about the cloud service, so this
            // comes before the flag is written.
            if (!job.url.empty()) return Reply{true, "The time service could not be reached.", 0, {}};
            // A health request counts only when it was answered whole.
            answered_->store(status != 0 && !job.probe);
            const char* why = rc == CURLE_OPERATION_TIMEDOUT ? "The cloud request timed out."
                              : status != 0                  ? "The cloud service's answer was cut off."
                                                             : "The cloud service could not be reached.";
            return Reply{true, why, 0, {}};
        }
        if (!job.url.empty()) return Reply{false, {}, status, std::move(body)};
        // The health request: the service answers it with 200 and {"ok": true} while it serves.
        answered_->store(!job.probe || (status == 200 && healthy(body)));
        return Reply{false, {}, status, std::move(body)};
    }

    AddressSource address_;
    // Written by the worker and read by answered() on the main thread, hence atomic. It is shared
    // with the client.
    std::shared_ptr<std::atomic<bool>> answered_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    // Read without the mutex in run() and in the progress function, hence atomic.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// What send() needs to know about one request with a result of type T. The defaults suit a call by
// a signed-in player; the sign-ins turn needsToken off, and DeleteAccount() turns sameSession off.
template <class T>
struct HttpCloudClient::Call {
    using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;
    std::string path;
    rt::Json body = rt::Json::object();
    bool needsToken = true;
    // The result is dropped (Unauthorized) when the session changed while the call ran.
    bool sameSession = true;
    // Worker thread: the answer's object as the result; throws when it does not fit.
    std::function<Value(const rt::Json&)> parse;
    // Main thread, before the completion: what the result changes in the session. Throws to
    // fail the call instead.
    std::function<void(Session&, Value&)> apply;
};

// ---------------------------------------------------------------------------------------------

HttpCloudClient::HttpCloudClient(Config config)
    : config_(std::move(config)),
      session_(std::make_shared<Session>()),
      answered_(std::make_shared<std::atomic<bool>>(false)),
      worker_(std::make_unique<Worker>(config_.address, answered_)) {}

// Destroying the worker joins its thread. Results posted before that but not yet run find no
// Session any more and fail their calls with a RequestError.
HttpCloudClient::~HttpCloudClient() = default;

// Gives scheme, host and port without a closing slash, or nothing when the text is not such an
// address. Text without a scheme gets http, so host:8080/ becomes host:8080 behind that scheme.
std::optional<std::string> HttpCloudClient::normaliseAddress(const std::string& address) {
    std::string scheme = "http://";
    std::string rest = address;
    if (address.rfind("http://", 0) == 0) {
        rest = address.substr(7);
    } else if (address.rfind("https://", 0) == 0) {
        scheme = "https://";
        rest = address.substr(8);
    } else if (address.find("://") != std::string::npos) {
        // Any other scheme is refused. The two known ones are matched in lower case, so one
        // written in capitals ends here too.
        return std::nullopt;
    }
    // One closing slash is dropped; with two, the one left over fails the character check below.
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    // A text such as :8080 has a port but no host.
    if (rest.empty() || rest.front() == ':') return std::nullopt;
    // Host and port only: no path, query, user part or white space that could change the request.
    for (char c : rest) {
        // Brackets and colons are let through for IPv6 hosts as well as ports. The ranges are
        // spelled out, so the result does not depend on the locale.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return std::nullopt;
    }
    return scheme + rest;
}

// The address is checked once, here. The returned function ignores the time budget and gives the
// same result at each call, which is nothing for a bad address.
HttpCloudClient::AddressSource HttpCloudClient::fixedAddress(const std::string& address) {
    std::optional<std::string> base = normaliseAddress(address);
    return [base](std::chrono::milliseconds) { return base; };
}

bool HttpCloudClient::answered() const { return answered_->load(); }

// Main thread: prepares the job, its two ways of ending and the checks on the session, then queues
// it. The job's finish runs on the worker and posts the part that touches the session back to the
// main thread.
template <class T>
rt::Async<T> HttpCloudClient::send(Call<T> call) {
    using Value = typename Call<T>::Value;
    rt::AsyncSource<T> source;
    const Family family = familyOf(call.path);
    // The token is copied at the time of the call, so a later sign-out does not change a request
    // already queued.
    const std::string bearer = call.needsToken ? session_->accessToken : std::string();

    Worker::Job job;
    job.path = call.path;
    job.deadline = std::chrono::steady_clock::now() + config_.timeout;
    job.bearer = bearer;
    const std::exception_ptr lost =
        std::make_exception_ptr(RequestError(ErrorKind::Request, 0, "The cloud call's result was lost."));
    job.abandon = [source, lost]() mutable { source.fail(lost); };
    std::exception_ptr early;
    // Without an access token no request is made. The refusal is thrown and caught at once to get
    // an exception_ptr of the class that suits the path.
    if (call.needsToken && bearer.empty()) {
        try {
            throwRefusal(family, ErrorKind::Unauthorized, 0, "Not signed in.");
        } catch (...) {
            early = std::current_exception();
        }
    }
    if (!early) {
        try {
            // Compact output with strict checking: text that is not valid UTF-8 throws here and
            // becomes a Validation failure, instead of being stored in altered form.
            job.body = call.body.dump(-1, ' ', false, rt::Json::error_handler_t::strict);
        } catch (const std::exception&) {
            try {
                throwRefusal(family, ErrorKind::Validation, 0, "A value is not valid UTF-8 text.");
            } catch (...) {
                early = std::current_exception();
            }
        }
    }
    if (early) {
        // Even a failure known beforehand arrives through the main-thread queue, so the caller
        // sees the same order of events as with a real request.
        rt::MainThreadQueue::post([source, early]() mutable { source.fail(early); });
        return source.async();
    }

    // A weak reference lets a queued result notice that the client is gone, instead of keeping its
    // session alive.
    std::weak_ptr<Session> weak = session_;
    auto parse = std::move(call.parse);
    auto apply = std::move(call.apply);
    // A call made with a player's token answers for that player only: after a sign-out or a
    // switch of player while it ran, its result is not delivered as the new session's.
    const std::optional<std::uint64_t> generation =
        call.needsToken && call.sameSession ? std::optional<std::uint64_t>(session_->generation) : std::nullopt;
    job.finish = [source, weak, family, bearer, generation, parse = std::move(parse),
                  apply = std::move(apply)](Reply reply) {
        // Shared, because the worker fills the result and the posted task delivers it, and copies
        // of that task must refer to one value. The optional spares T a default constructor.
        auto value = std::make_shared<std::optional<Value>>();
        std::exception_ptr error;
        try {
            checkReply(reply, family);
            rt::Json j;
            try {
                j = rt::json::parseStrictObject(reply.body);
            } catch (const std::exception&) {
                throwUnreadable();
            }
            try {
                value->emplace(parse(j));
            } catch (const CloudError&) {
                // Errors that already have their class pass unchanged; other exceptions from
                // parsing mean that the answer has the wrong form.
                throw;
            } catch (const std::exception&) {
                throwUnreadable();
            }
        } catch (...) {
            error = std::current_exception();
        }
        // If posting throws, the exception leaves finish, and run() falls back to the job's
        // abandon task.
        rt::MainThreadQueue::post([source, weak, family, bearer, generation, apply, value, error]() mutable {
            std::shared_ptr<Session> session = weak.lock();
            if (!error && !session)
                error = std::make_exception_ptr(RequestError(ErrorKind::Request, 0, "The cloud client has stopped."));
            // A call begun at generation 3 with a SignOut() while it ran finds generation 4 here,
            // and its result is dropped as Unauthorized.
            if (!error && generation && session->generation != *generation) {
                try {
                    throwRefusal(family, ErrorKind::Unauthorized, 0, "Signed out while the call was under way.");
                } catch (...) {
                    error = std::current_exception();
                }
            }
            // The session is changed before the completion, so code that awaits the call already
            // sees the new state. An exception from apply turns the success into a failure.
            if (!error && apply) {
                try {
                    apply(*session, **value);
                } catch (...) {
                    error = std::current_exception();
                }
            }
            if (error) {
                // A refused access token ends the session's authorisation.
                try {
                    std::rethrow_exception(error);
                } catch (const CloudError& e) {
                    // The refused token must still be the current one, so a late refusal of an old
                    // token does not touch a newer session. The token is kept: IsSignedIn() stays
                    // true while IsAuthorized() becomes false.
                    if (session && e.kind() == ErrorKind::Unauthorized && !bearer.empty() &&
                        bearer == session->accessToken)
                        session->authorized = false;
                } catch (...) {
                }
                source.fail(error);
                return;
            }
            if constexpr (std::is_void_v<T>) {
                source.complete();
            } else {
                source.complete(std::move(**value));
            }
        });
    };
    worker_->push(std::move(job));
    return source.async();
}

// --- sign-in ---------------------------------------------------------------------------------

namespace {
struct SignInReply {
    std::string playerId, accessToken, sessionToken;
};
// All three texts must be there and not empty, so a sign-in cannot be kept in part.
SignInReply parseSignIn(const rt::Json& j) {
    return {requireText(j, "playerId"), requireText(j, "accessToken"), requireText(j, "sessionToken")};
}
}  // namespace

// Holding an access token is what counts as signed in, even after the service has refused that
// token.
bool HttpCloudClient::IsSignedIn() const { return !session_->accessToken.empty(); }
bool HttpCloudClient::IsAuthorized() const { return IsSignedIn() && session_->authorized; }
std::string HttpCloudClient::PlayerId() const { return IsSignedIn() ? session_->playerId : std::string(); }
// Asks the protected store, not the session, so the answer can be true while nobody is signed in.
bool HttpCloudClient::SessionTokenExists() const {
    return !rt::SecurePrefs::getString(config_.sessionTokenKey, "").empty();
}

namespace {
// The sign-in's result kept in the session (unless a sign-out came in between) and the session
// token kept in the protected store.
std::function<void(HttpCloudClient::Session&, Unit&)> keepSignIn(std::uint64_t generation, std::string tokenKey,
                                                                std::shared_ptr<SignInReply> reply) {
    return [generation, tokenKey = std::move(tokenKey), reply](HttpCloudClient::Session& s, Unit&) {
        // SignOut() raises the generation even when nobody is signed in yet. A sign-in under way
        // at that moment fails here and leaves neither the session nor the store changed.
        if (s.generation != generation)
            throw AuthenticationError(ErrorKind::Unauthorized, 0, "Signed out while the sign-in was under way.");
        s.accessToken = reply->accessToken;
        s.playerId = reply->playerId;
        s.authorized = true;
        rt::SecurePrefs::setString(tokenKey, reply->sessionToken);
    };
}
}  // namespace

rt::Async<> HttpCloudClient::SignInAnonymously() {
    Call<void> call;
    call.path = "/v1/auth/anonymous";
    call.needsToken = false;
    const std::string kept = rt::SecurePrefs::getString(config_.sessionTokenKey, "");
    if (!kept.empty()) call.body["sessionToken"] = kept;
    // Filled by parse on the worker and read by apply on the main thread; the posted task runs
    // after parse is done, so no lock is needed.
    auto reply = std::make_shared<SignInReply>();
    call.parse = [reply](const rt::Json& j) {
        *reply = parseSignIn(j);
        return Unit{};
    };
    // The generation is taken now, at the start of the sign-in, so that keepSignIn() can notice a
    // sign-out that comes before the answer.
    call.apply = keepSignIn(session_->generation, config_.sessionTokenKey, reply);
    return send(std::move(call));
}

// The kept guest token is not sent along. On success the new player's session token takes its
// place in the store, since both ways of signing in use the same key.
rt::Async<> HttpCloudClient::SignInWithProvider(Provider provider, const std::string& token) {
    Call<void> call;
    call.path = "/v1/auth/provider";
    call.needsToken = false;
    call.body["provider"] = providerName(provider);
    call.body["token"] = token;
    auto reply = std::make_shared<SignInReply>();
    call.parse = [reply](const rt::Json& j) {
        *reply = parseSignIn(j);
        return Unit{};
    };
    call.apply = keepSignIn(session_->generation, config_.sessionTokenKey, reply);
    return send(std::move(call));
}

rt::Async<> HttpCloudClient::LinkWithProvider(Provider provider, const std::string& token) {
    Call<void> call;
    call.path = "/v1/auth/link";
    call.body["provider"] = providerName(provider);
    call.body["token"] = token;
    // The content of the answer is not used, but send() still requires a success status and a JSON
    // object.
    call.parse = [](const rt::Json&) { return Unit{}; };
    return send(std::move(call));
}

rt::Async<PlayerInfo> HttpCloudClient::GetPlayerInfo() {
    Call<PlayerInfo> call;
    call.path = "/v1/player/info";
    call.parse = [](const rt::Json& j) {
        PlayerInfo info;
        info.id = requireText(j, "playerId");
        auto links = j.find("links");
        if (links == j.end() || !links->is_object()) throwUnreadable();
        for (const auto& [name, id] : links->items()) {
            // A link of an unknown provider is left out of the result, yet its id must still be
            // text that is not empty, or the whole answer is refused.
            if (!id.is_string() || id.get_ref<const std::string&>().empty()) throwUnreadable();
            if (name == "nimbus") info.linkedIds[Provider::Nimbus] = id.get<std::string>();
            if (name == "playgames") info.linkedIds[Provider::PlayGames] = id.get<std::string>();
        }
        return info;
    };
    return send(std::move(call));
}

// The local state changes at once and does not wait for the service, so this works without a
// connection too.
void HttpCloudClient::SignOut(bool clearCredentials) {
    const std::string token = std::exchange(session_->accessToken, {});
    session_->playerId.clear();
    session_->authorized = false;
    // Done even when no token was held, so that a sign-in still under way is discarded.
    ++session_->generation;
    // Without this the kept token stays, and the next SignInAnonymously() returns to the same
    // player.
    if (clearCredentials) rt::SecurePrefs::deleteKey(config_.sessionTokenKey);
    if (token.empty()) return;
    // The service ends the access token too; nobody waits for that answer.
    Worker::Job job;
    job.path = "/v1/auth/signout";
    job.body = "{}";
    job.bearer = token;
    job.deadline = std::chrono::steady_clock::now() + config_.timeout;
    // The worker calls finish for each job it takes, so it must be set even though nothing is done
    // with the reply. With no caller waiting, no abandon task is needed.
    job.finish = [](Reply) {};
    worker_->push(std::move(job));
}

rt::Async<> HttpCloudClient::DeleteAccount() {
    Call<void> call;
    call.path = "/v1/player/delete";
    call.parse = [](const rt::Json&) { return Unit{}; };
    // The player is gone at the service whoever is signed in now: the result says so.
    call.sameSession = false;
    // With sameSession off send() makes no check of its own, so apply compares this generation
    // itself.
    const std::uint64_t generation = session_->generation;
    const std::string tokenKey = config_.sessionTokenKey;
    call.apply = [generation, tokenKey](Session& s, Unit&) {
        // The player is gone at the service: so are its tokens here.
        rt::SecurePrefs::deleteKey(tokenKey);
        // After a sign-out in between, the session fields no longer belong to the deleted player
        // and are left as they are.
        if (s.generation != generation) return;
        s.accessToken.clear();
        s.playerId.clear();
        s.authorized = false;
        // Other calls made with the deleted player's token that are still under way now end as
        // Unauthorized.
        ++s.generation;
    };
    return send(std::move(call));
}

// --- key-value store -------------------------------------------------------------------------

namespace {
// One bad item fails the whole load, so a caller does not take part of the data for all of it.
// asked is null when any key may come back; keys that were asked for but are missing are no error.
CloudItems parseItems(const rt::Json& j, const std::set<std::string>* asked) {
    auto items = j.find("items");
    if (items == j.end() || !items->is_array()) throwUnreadable();
    CloudItems out;
    for (const rt::Json& item : *items) {
        if (!item.is_object()) throwUnreadable();
        CloudItem ci;
        ci.key = requireText(item, "key");
        ci.writeLock = requireText(item, "writeLock");
        auto value = item.find("value");
        if (value == item.end()) throwUnreadable();
        // For PlayTime the number 12 fits, while 12.5 and the text "12" do not; for a key outside
        // the integer list just text fits.
        const bool fits = isIntegerKey(ci.key) ? value->is_number_integer() : value->is_string();
        if (!fits) throwUnreadable();
        ci.value = *value;
        if (asked && !asked->count(ci.key)) throwUnreadable();
        // Copied out first, so the map's key does not depend on ci, which is moved from in the
        // same call.
        const std::string key = ci.key;
        // emplace reports false when the key is already there, so an answer that lists a key twice
        // is refused.
        if (!out.emplace(key, std::move(ci)).second) throwUnreadable();
    }
    return out;
}

// The answer must name exactly the keys that were sent. Unknown keys are refused in the loop and
// missing ones by the count: with A and B sent, a lock for A alone gives 1 against 2 and fails.
std::map<std::string, std::string> parseLocks(const rt::Json& j, const std::set<std::string>& sent) {
    auto locks = j.find("writeLocks");
    if (locks == j.end() || !locks->is_object()) throwUnreadable();
    std::map<std::string, std::string> out;
    for (const auto& [key, lock] : locks->items()) {
        if (!lock.is_string() || lock.get_ref<const std::string&>().empty() || !sent.count(key)) throwUnreadable();
        out[key] = lock.get<std::string>();
    }
    if (out.size() != sent.size()) throwUnreadable();
    return out;
}
}  // namespace

rt::Async<CloudItems> HttpCloudClient::LoadKeys(const std::set<std::string>& keys) {
    Call<CloudItems> call;
    call.path = "/v1/data/load";
    call.body["keys"] = rt::Json::array();
    for (const std::string& k : keys) call.body["keys"].push_back(k);
    // The set is captured by value, because parse runs on the worker after this method has
    // returned.
    call.parse = [keys](const rt::Json& j) { return parseItems(j, &keys); };
    return send(std::move(call));
}

rt::Async<CloudItems> HttpCloudClient::LoadAll() {
    Call<CloudItems> call;
    call.path = "/v1/data/load-all";
    call.parse = [](const rt::Json& j) { return parseItems(j, nullptr); };
    return send(std::move(call));
}

rt::Async<std::map<std::string, std::string>> HttpCloudClient::SaveLocked(
    const std::map<std::string, LockedValue>& values) {
    Call<std::map<std::string, std::string>> call;
    call.path = "/v1/data/save-locked";
    call.body["items"] = rt::Json::array();
    std::set<std::string> sent;
    for (const auto& [key, v] : values) {
        rt::Json item = rt::Json::object();
        item["key"] = key;
        item["value"] = v.value;
        // A value without a lock is sent with an explicit null, so the service can tell a key
        // believed to be new from one with a known lock.
        item["writeLock"] = v.writeLock ? rt::Json(*v.writeLock) : rt::Json(nullptr);
        call.body["items"].push_back(std::move(item));
        // Remembered so that parseLocks() can hold the answer against this batch.
        sent.insert(key);
    }
    call.parse = [sent](const rt::Json& j) { return parseLocks(j, sent); };
    return send(std::move(call));
}

// Works like SaveLocked(), but the items carry no writeLock field, so nothing tells the service
// which version the caller last saw.
rt::Async<std::map<std::string, std::string>> HttpCloudClient::SavePlain(const std::map<std::string, rt::Json>& values) {
    Call<std::map<std::string, std::string>> call;
    call.path = "/v1/data/save-plain";
    call.body["items"] = rt::Json::array();
    std::set<std::string> sent;
    for (const auto& [key, v] : values) {
        rt::Json item = rt::Json::object();
        item["key"] = key;
        item["value"] = v;
        call.body["items"].push_back(std::move(item));
        sent.insert(key);
    }
    call.parse = [sent](const rt::Json& j) { return parseLocks(j, sent); };
    return send(std::move(call));
}

rt::Async<> HttpCloudClient::DeleteAll() {
    Call<void> call;
    call.path = "/v1/data/delete-all";
    call.parse = [](const rt::Json&) { return Unit{}; };
    return send(std::move(call));
}

// Completes without a value and without an error, whatever the reply was; the caller reads the
// outcome from answered().
rt::Async<> HttpCloudClient::Probe() {
    rt::AsyncSource<> source;
    Worker::Job job;
    job.probe = true;
    job.path = "/v1/health";
    job.body = "{}";
    job.deadline = std::chrono::steady_clock::now() + config_.timeout;
    // The reply is ignored because perform() has dealt with the answered flag before finish is
    // called.
    job.finish = [source](Reply) { rt::MainThreadQueue::post([source]() mutable { source.complete(); }); };
    worker_->push(std::move(job));
    return source.async();
}

// Builds its job without send(): no player token is involved, the request is a GET, and the body
// is handed on as text without being parsed.
rt::Async<std::string> HttpCloudClient::FetchServerTime(const std::string& url, const std::string& key,
                                                        std::chrono::milliseconds timeout) {
    rt::AsyncSource<std::string> source;
    Worker::Job job;
    job.get = true;
    // With an empty url the job keeps just its path, and the worker asks the cloud service's own
    // root at the address it finds for other calls.
    if (!url.empty()) {
        const std::optional<std::string> base = normaliseAddress(url);
        if (!base) {
            const auto bad = std::make_exception_ptr(
                RequestError(ErrorKind::Request, 0, "The time service's address is not an http address."));
            // Posted and not failed on the spot, so a bad address is reported in the same way as a
            // failed request.
            rt::MainThreadQueue::post([source, bad]() mutable { source.fail(bad); });
            return source.async();
        }
        job.url = *base + "/";
    }
    job.path = "/";
    job.headerLine = "qel-api-key: " + key;
    job.deadline = std::chrono::steady_clock::now() + timeout;
    const std::exception_ptr lost =
        std::make_exception_ptr(RequestError(ErrorKind::Request, 0, "The time request's result was lost."));
    job.abandon = [source, lost]() mutable { source.fail(lost); };
    job.finish = [source](Reply reply) {
        std::exception_ptr error;
        if (reply.transport) {
            error = std::make_exception_ptr(RequestError(ErrorKind::Request, 0, reply.transportMessage));
        } else if (reply.status != 200) {
            error = std::make_exception_ptr(RequestError(
                ErrorKind::Request, static_cast<int>(reply.status), "The time service refused the request."));
        }
        // Held by a shared pointer, so copies of the posted task do not copy the text; it is moved
        // out at the completion.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        rt::MainThreadQueue::post([source, error, body]() mutable {
            if (error) {
                source.fail(error);
            } else {
                source.complete(std::move(*body));
            }
        });
    };
    worker_->push(std::move(job));
    return source.async();
}

}  // namespace rt::cloud
