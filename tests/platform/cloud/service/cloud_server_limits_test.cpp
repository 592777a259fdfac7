// The cloud service's limits on a local service (127.0.0.1 only, every wait bounded): a body
// over the cap refused with 413 from its headers, a body without a length refused, the bytes one
// player keeps, the number of players, and senders that stop half-way holding no other request
// up; and the real program, which stays small while a 100 MiB body is announced and sent to it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cloud/cloud_service_process.h"
#include "raw_connection.h"
#include "service_test_client.h"
#include "support/case_name.h"

namespace {

using namespace cloud_service_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

rt::cloud::CloudServerOptions withLimits(const std::function<void(rt::cloud::CloudServerLimits&)>& change) {
    rt::cloud::CloudServerOptions options;
    change(options.limits);
    return options;
}

constexpr std::size_t kHundredMiB = 100u * 1024u * 1024u;

// --- The body cap ---

struct BodyCase {
    const char* name;
    std::optional<std::size_t> length;  // the announced length; none: no Content-Length
    const char* extra;                  // more header lines
    const char* sent;                   // what follows the head
    int status;
};

class CloudServerBodyCap : public ::testing::TestWithParam<BodyCase> {};

TEST_P(CloudServerBodyCap, IsRefusedFromTheHeadersAndWritesNothing) {
    const BodyCase& c = GetParam();
    ServerOnFolder service(false);
    const Session p = service.guest();
    ASSERT_EQ(service.call("data/save-plain", items({{"Kept", "k"}}), p.accessToken).status, 200);
    const auto before = itemsOf(service.call("data/load-all", json::object(), p.accessToken));

    RawConnection connection(service.port());
    ASSERT_TRUE(connection.connected());
    const std::string extra = std::string(c.extra) + "Authorization: Bearer " + p.accessToken + "\r\n";
    ASSERT_TRUE(connection.send(postHead(service.port(), "/v1/data/save-plain", c.length, extra) + c.sent));
    // The service answers without waiting for the rest of the body.
    const std::string reply = connection.receive(5s);
    EXPECT_EQ(RawConnection::statusOf(reply), c.status) << reply;
    const json body = json::parse(RawConnection::bodyOf(reply), nullptr, false);
    EXPECT_EQ(body.is_object() && body.contains("error") ? body["error"].value("kind", "") : "", "validation") << reply;

    EXPECT_EQ(service.call("health").status, 200) << "the service goes on answering";
    EXPECT_EQ(itemsOf(service.call("data/load-all", json::object(), p.accessToken)), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloudServerBodyCap,
    ::testing::Values(BodyCase{"100 MiB announced", kHundredMiB, "", "{\"items\":[", 413},
                      BodyCase{"100 MiB announced asking to continue", kHundredMiB, "Expect: 100-continue\r\n", "", 413},
                      BodyCase{"one byte over the cap", 8u * 1024u * 1024u + 1u, "", "", 413},
                      BodyCase{"a chunked body", std::nullopt, "Transfer-Encoding: chunked\r\n", "5\r\n{\"ite\r\n", 411},
                      BodyCase{"a body up to the connection's end", std::nullopt, "Connection: close\r\n", "{\"items\":[", 411}),
    test_support::CaseName{});

TEST(CloudServerLimits, ABodyUpToTheCapIsReadAndOneAboveIsNot) {
    ServerOnFolder service(withLimits([](auto& l) { l.maxBodyBytes = 64 * 1024; }));
    const Session p = service.guest();
    const std::string fits(60 * 1024, 'x');
    EXPECT_EQ(service.call("data/save-plain", items({{"A", fits}}), p.accessToken).status, 200);

    const std::string body = items({{"B", std::string(65 * 1024, 'y')}}).dump();
    RawConnection connection(service.port());
    ASSERT_TRUE(connection.send(postHead(service.port(), "/v1/data/save-plain", body.size(),
                                         "Authorization: Bearer " + p.accessToken + "\r\n")));
    EXPECT_EQ(RawConnection::statusOf(connection.receive(5s)), 413);
    const auto stored = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.at("A").first, fits);
}

// --- The bytes of one player ---

TEST(CloudServerLimits, APlayerKeepsNoMoreThanItsBytesAndAReplacedValueCountsOnce) {
    ServerOnFolder service(withLimits([](auto& l) { l.maxPlayerBytes = 100'000; }));
    const Session p = service.guest();
    const Session other = service.guest();
    const auto value = [](std::size_t n) { return std::string(n, 'v'); };
    ASSERT_EQ(service.call("data/save-plain", items({{"A", value(60'000)}}), p.accessToken).status, 200);
    const auto before = itemsOf(service.call("data/load-all", json::object(), p.accessToken));
    const Reply over = service.call("data/save-plain", items({{"B", value(60'000)}}), p.accessToken);
    EXPECT_EQ(over.status, 400);
    EXPECT_EQ(over.kind(), "validation");
    EXPECT_NE(over.body["error"].value("message", "").find("100000 bytes"), std::string::npos) << over.body;
    EXPECT_EQ(itemsOf(service.call("data/load-all", json::object(), p.accessToken)), before)
        << "nothing of a refused write is kept";
    const Reply lockedOver = service.call("data/save-locked", lockedItems({{"B", value(60'000), nullptr}}), p.accessToken);
    EXPECT_EQ(lockedOver.kind(), "validation");

    EXPECT_EQ(service.call("data/save-plain", items({{"A", value(99'000)}}), p.accessToken).status, 200)
        << "a value that replaces another counts once";
    EXPECT_EQ(service.call("data/save-plain", items({{"B", value(60'000)}}), other.accessToken).status, 200)
        << "each player has bytes of its own";
    ASSERT_EQ(service.call("data/delete-all", json::object(), p.accessToken).status, 200);
    EXPECT_EQ(service.call("data/save-plain", items({{"B", value(60'000)}}), p.accessToken).status, 200);
    service.restart();
    EXPECT_EQ(itemsOf(service.call("data/load-all", json::object(), p.accessToken)).at("B").first, value(60'000));
}

// --- The number of players ---

TEST(CloudServerLimits, ASignInThatWouldMakeOneMorePlayerThanTheCapIsRefused) {
    ServerOnFolder service(withLimits([](auto& l) { l.maxPlayers = 3; }));
    std::vector<Session> guests;
    for (int i = 0; i < 3; ++i) {
        const Reply r = service.call("auth/anonymous");
        ASSERT_EQ(r.status, 200) << i;
        guests.push_back(sessionOf(r));
    }
    const auto refusedAsFull = [](const Reply& r) {
        EXPECT_EQ(r.status, 429);
        EXPECT_EQ(r.kind(), "rate_limit");
        EXPECT_EQ(r.code(), 10429);
        EXPECT_NE(r.body["error"].value("message", "").find("no more new players"), std::string::npos) << r.body;
    };
    refusedAsFull(service.call("auth/anonymous"));
    refusedAsFull(service.call("auth/provider", {{"provider", "nimbus"}, {"token", "a new identity"}}));
    EXPECT_EQ(storedPlayers(service.folder()), 3) << "a refused sign-in leaves no player behind";

    EXPECT_EQ(service.call("auth/anonymous", {{"sessionToken", guests[0].sessionToken}}).status, 200)
        << "a player of the service still signs in";
    service.restart();
    refusedAsFull(service.call("auth/anonymous"));
    ASSERT_EQ(service.call("player/delete", json::object(), guests[1].accessToken).status, 200);
    EXPECT_EQ(service.call("auth/anonymous").status, 200) << "a deletion makes room";
}

// --- Senders that stop half-way ---

TEST(CloudServerLimits, SendersThatStopHalfWayHoldNoOtherRequestUpAndAreClosed) {
    ServerOnFolder service(false);
    const rt::cloud::CloudServerLimits limits;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service.port()));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->send(postHead(service.port(), "/v1/health", 200) + std::string(100, ' ')));
    }
    // Another request is answered while the twenty hang, within the read time-out.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(service.call("health").status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, limits.readTimeout);
    // Each of them loses its connection once nothing arrives for the read time-out (a generous
    // bound: three times that).
    for (auto& connection : slow) {
        bool closed = false;
        connection->receive(3 * limits.readTimeout, &closed);
        EXPECT_TRUE(closed);
    }
}

// --- The real program ---

// The most memory the process has held, from /proc (kB); 0 when it cannot be read.
long peakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

TEST(CloudServiceProgramLimits, AHundredMiBBodyIsRefusedAndTheServiceStaysSmall) {
    rt::test::TempFolder folder;
    rt::cloud::CloudServiceProcess process;
    ASSERT_TRUE(process.start({rt::cloud::CloudServiceProcess::programNextToExecutable(), folder / "cloud",
                               folder / "cloud-service.port", ""}));
    const std::optional<int> port = process.waitForPort(10s);
    ASSERT_TRUE(port);
    const Session p = sessionOf(post(*port, "/v1/auth/anonymous", json::object()));
    ASSERT_FALSE(p.accessToken.empty());

    RawConnection connection(*port);
    ASSERT_TRUE(connection.send(postHead(*port, "/v1/data/save-plain", kHundredMiB,
                                         "Authorization: Bearer " + p.accessToken + "\r\n")));
    EXPECT_EQ(RawConnection::statusOf(connection.receive(5s)), 413);
    // The body goes on arriving as a client that does not listen would send it, in 1 MiB pieces,
    // until the service has closed the connection (at most the whole 100 MiB).
    const std::string piece(1024 * 1024, 'x');
    for (int i = 0; i < 100 && connection.send(piece); ++i) {
    }

    EXPECT_EQ(post(*port, "/v1/health", json::object()).status, 200);
    const long peak = peakKilobytes(process.pid());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 100 * 1000) << "kB at the most";
    EXPECT_TRUE(itemsOf(post(*port, "/v1/data/load-all", json::object(), p.accessToken)).empty());
    process.stop();
}

}  // namespace
