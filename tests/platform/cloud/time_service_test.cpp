// The game's own time service, run in-process, through the libcurl client: the key in the header
// "qel-api-key", the fixed instant, a wrong key, an address that never answers within the
// request's time-out.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "client_test_support.h"
#include "platform/cloud/cloud_service_process.h"
#include "platform/cloud/http_cloud_client.h"
#include "platform/cloud/service/cloud_server.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "support/temp_folder.h"

namespace {

using cloud_client_test::errorOf;
using cloud_client_test::finish;
using rt::cloud::CloudServer;
using rt::cloud::CloudServerOptions;
using rt::cloud::HttpCloudClient;

constexpr const char* kKey = "k3Y0fTh1sRunAbCdEfGhIjKlMn";

// Runs a real CloudServer on a free-standing temporary folder for the length of one test. A value
// in fixed makes the service answer that instant; std::nullopt leaves it on the machine's clock.
struct TimeServer {
    explicit TimeServer(std::optional<std::int64_t> fixed) {
        CloudServerOptions options;
        options.time.key = kKey;
        options.time.fixedUtcTicks = fixed;
        server = std::make_unique<CloudServer>(folder.path(), std::move(options));
        // EXPECT rather than ASSERT, because a fatal gtest check cannot be used in a constructor.
        // A failed start is recorded and the test body still runs.
        EXPECT_TRUE(server->start());
    }
    // Reads the port from the server object, so it is meaningful only once the constructor has
    // started the server.
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
    // Declared before server on purpose: members are destroyed in reverse order, so the server is
    // gone before its folder is.
    rt::test::TempFolder folder;
    std::unique_ptr<CloudServer> server;
};

// The address given here is the one the client falls back on when FetchServerTime gets an empty
// address, as the first test does.
HttpCloudClient MakeClient(const std::string& address) {
    return HttpCloudClient({HttpCloudClient::fixedAddress(address)});
}

TEST(LocalTimeService, AnswersTheFixedInstantToTheRightKeyOnly) {
    const rt::DateTime christmas = rt::DateTime::utc(2025, 12, 25, 3);
    TimeServer service(christmas.utcTicks());
    HttpCloudClient client = MakeClient(service.Address());

    const std::string body = finish(client.FetchServerTime("", kKey, std::chrono::milliseconds(3000)));
    const rt::Json reply = rt::Json::parse(body);
    ASSERT_TRUE(reply.contains("serverTime"));
    const auto at = rt::DateTime::parse(reply["serverTime"].get<std::string>());
    ASSERT_TRUE(at.has_value());
    // Ticks are compared instead of text, so the way the reply writes its fraction of a second
    // does not matter.
    EXPECT_EQ(at->utcTicks(), christmas.utcTicks());
    EXPECT_EQ(reply["serverTime"].get<std::string>().back(), 'Z') << "the reply carries its zone";

    // The same service through its address as the time setting names it.
    EXPECT_EQ(finish(client.FetchServerTime(service.Address(), kKey, std::chrono::milliseconds(3000))), body);

    // An empty key, a key of the right length that differs only in its last letter, and a short
    // one. The middle case would pass if the service compared only a prefix or the length.
    for (const char* wrong : {"", "k3Y0fTh1sRunAbCdEfGhIjKlMm", "short"}) {
        const auto seen = cloud_client_test::describe(errorOf(client.FetchServerTime("", wrong, std::chrono::milliseconds(3000))));
        EXPECT_EQ(seen.cls, cloud_client_test::ErrorClass::Request) << "key \"" << wrong << "\"";
        EXPECT_EQ(seen.code, 401) << "key \"" << wrong << "\"";
    }
}

TEST(LocalTimeService, WithoutAFixedInstantAnswersTheMachinesUtcClock) {
    TimeServer service(std::nullopt);
    HttpCloudClient client = MakeClient(service.Address());
    // Taken before the request, so that the reply must lie between this reading and the one made
    // after it. A second of slack on either side lets a reply with a coarser resolution than a
    // tick pass.
    const std::int64_t before = rt::DateTime::now().utcTicks();
    const rt::Json reply = rt::Json::parse(finish(client.FetchServerTime("", kKey, std::chrono::milliseconds(3000))));
    const auto at = rt::DateTime::parse(reply["serverTime"].get<std::string>());
    ASSERT_TRUE(at.has_value());
    EXPECT_GE(at->utcTicks(), before - rt::DateTime::kTicksPerSecond);
    EXPECT_LE(at->utcTicks(), rt::DateTime::now().utcTicks() + rt::DateTime::kTicksPerSecond);
}

TEST(LocalTimeService, AServiceThatNeverAnswersEndsAtTheTimeOut) {
    // A socket that listens but never accepts: the request hangs until its time-out.
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    // The zeroed address leaves the port at 0, which makes bind pick a free one; getsockname then
    // writes the chosen port back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // With a backlog the kernel can complete the connection on its own, so the client gets
    // connected and then waits for a reply that is never written.
    ASSERT_EQ(::listen(sock, 1), 0);
    socklen_t len = sizeof addr;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string address = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    HttpCloudClient client = MakeClient(address);
    const auto start = std::chrono::steady_clock::now();
    const auto seen = cloud_client_test::describe(errorOf(client.FetchServerTime(address, kKey, std::chrono::milliseconds(300))));
    EXPECT_EQ(seen.cls, cloud_client_test::ErrorClass::Request);
    // The bound is far above the 300 ms time-out, so a slow machine does not fail the test while a
    // request that ignores its time-out does.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ::close(sock);
}

TEST(LocalTimeService, AnAddressWithAPathOrQueryIsNeverAsked) {
    HttpCloudClient client = MakeClient("http://127.0.0.1:1");
    // One case each for a path with a query, a scheme other than http, and a user part in front of
    // the host.
    for (const char* bad : {"http://127.0.0.1:1/time?x=1", "ftp://127.0.0.1", "http://user@host"}) {
        const auto seen = cloud_client_test::describe(errorOf(client.FetchServerTime(bad, kKey, std::chrono::milliseconds(300))));
        EXPECT_EQ(seen.cls, cloud_client_test::ErrorClass::Request) << bad;
    }
}

}  // namespace

namespace {

TEST(LocalTimeService, TheChildGetsTheKeyInItsEnvironmentAndTheInstantAsAnArgument) {
    using rt::cloud::CloudServiceProcess;
    const CloudServiceProcess::Launch launch{"cloud_service", "store", "port", ""};
    const CloudServiceProcess::TimeService time{kKey, "2025-12-25T03:00:00Z"};
    // The parent already holds the same variable with another value, which lets the counts below
    // tell replacing it from merely adding a second entry.
    std::string inherited = std::string(CloudServiceProcess::kTimeServiceKeyVariable) + "=stale";
    std::string path = "PATH=/usr/bin";
    // Laid out like environ: pointers to NAME=value strings, closed by a null pointer. They point
    // into inherited and path, which must outlive the calls.
    char* parent[] = {inherited.data(), path.data(), nullptr};

    const std::vector<std::string> env = CloudServiceProcess::environment(launch, parent, time);
    // The variable's name is spelled out here instead of taken from the constant, so the count
    // also pins the name the child sees.
    EXPECT_EQ(std::count(env.begin(), env.end(), std::string("TOWER_RPG_TIME_SERVICE_KEY=") + kKey), 1);
    EXPECT_EQ(std::count(env.begin(), env.end(), inherited), 0) << "the game's own variable is not passed on";
    const std::vector<std::string> args = CloudServiceProcess::arguments(launch, time);
    EXPECT_EQ(std::count(args.begin(), args.end(), std::string(kKey)), 0) << "never on the command line";
    const auto at = std::find(args.begin(), args.end(), "--fixed-time");
    ASSERT_NE(at, args.end());
    EXPECT_EQ(*(at + 1), "2025-12-25T03:00:00Z");

    // With an empty TimeService the inherited entry has to go as well. The search goes by prefix,
    // since an entry with whatever value would be wrong here.
    const std::vector<std::string> none = CloudServiceProcess::environment(launch, parent, {});
    EXPECT_EQ(std::count_if(none.begin(), none.end(),
                            [](const std::string& e) { return e.rfind("TOWER_RPG_TIME_SERVICE_KEY=", 0) == 0; }),
              0);
}

}  // namespace
