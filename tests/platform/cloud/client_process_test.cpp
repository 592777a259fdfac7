// The service as a child process (start with its arguments, the port file, stop without a
// zombie, a missing program) and the game's default services over it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cloud/cloud_service_process.h"
#include "platform/cloud/client_test_support.h"
#include "platform/cloud/game_cloud_service.h"
#include "platform/cloud/http_cloud_client.h"
#include "platform/core/log.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using namespace cloud_client_test;
using namespace std::chrono_literals;
using rt::cloud::CloudServiceProcess;

// Runs a child process from generated shell scripts or the real service program, and checks the
// game's cloud services against a scripted HTTP server. The process tests share a fixture that
// supplies a temporary folder and launch settings; each one starts a program, waits for its port
// file and checks how the child ended. The service tests set the address before starting the game
// service, because the scripted server picks its port at run time. Asynchronous calls there go
// through finish(), which pumps the main-thread queue and rethrows errors, so a failed call fails
// the test.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A stand-in for the service program: notes its arguments in its store folder, writes a port
// file the way the service does (a new file renamed into place), then waits for a signal.
std::filesystem::path writeStandIn(const std::filesystem::path& folder, bool ignoreTerm) {
    const std::filesystem::path program = folder / (ignoreTerm ? "stubborn_service" : "stand_in_service");
    std::ofstream out(program, std::ios::binary);
    // The script relies on argument positions: with `--store S --port 0 --port-file P`, $2 is S
    // and $6 is P. `mkdir -p` on the store folder also creates its parent, where launch() puts the
    // port file. The arguments are noted before the port file is renamed into place, so whoever
    // has seen the port can read a complete args.txt.
    out << "#!/bin/sh\n"
           "mkdir -p \"$2\"\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$2/args.txt\"\n"
        << (ignoreTerm ? "trap '' TERM\n" : "trap 'exit 0' TERM\n")
        << "echo 4321 > \"$6.tmp\" && mv \"$6.tmp\" \"$6\"\n"
           "while :; do sleep 0.05; done\n";
    // Closing flushes the script before anyone runs it; Linux can also refuse to execute a file
    // that is still open for writing.
    out.close();
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

// The child is gone and reaped: no process of that id, not even a zombie.
bool gone(pid_t pid) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 for a child still running and the pid for a zombie, which it
    // reaps on the spot. Only ECHILD means the child had been collected earlier, so a zombie fails
    // this check on the first call, and a second call could no longer detect it.
    const bool notOurs = waitpid(pid, &status, WNOHANG) < 0 && errno == ECHILD;
    // Catches a process that is no longer our child but still exists under that id.
    return notOurs && !std::filesystem::exists("/proc/" + std::to_string(pid));
}

class CloudServiceProcessTest : public ::testing::Test {
protected:
    rt::test::TempFolder folder_;
    // Both paths lie under "data", which is not created here: a test that needs it before the
    // child runs has to create it itself.
    CloudServiceProcess::Launch launch(const std::filesystem::path& program) const {
        return {program, folder_ / "data" / "cloud", folder_ / "data" / "cloud-service.port", ""};
    }
};

TEST_F(CloudServiceProcessTest, StartsTheProgramWithItsArgumentsAndReadsThePortFile) {
    const auto program = writeStandIn(folder_.path(), false);
    // A port file of an earlier run is never taken for this one's.
    std::filesystem::create_directories(folder_ / "data");
    // The temporary stream is closed at the end of this statement, so 9999 is on disk before the
    // start. If the old file were still read, the wait below would return 9999 instead of 4321.
    std::ofstream(folder_ / "data" / "cloud-service.port") << "9999\n";

    CloudServiceProcess process;
    const auto l = launch(program);
    ASSERT_TRUE(process.start(l));
    EXPECT_EQ(process.waitForPort(5s), 4321);
    EXPECT_TRUE(process.running());
    const std::vector<std::string> expected = {"--store", l.storeFolder.string(), "--port", "0", "--port-file",
                                               l.portFile.string(), "--parent-pid", std::to_string(getpid())};
    std::vector<std::string> got;
    std::istringstream lines(readText(l.storeFolder / "args.txt"));
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    EXPECT_EQ(got, expected);

    // Taken before stop(), while the process object still refers to the running child.
    const pid_t pid = process.pid();
    process.stop();
    EXPECT_FALSE(process.running());
    EXPECT_TRUE(gone(pid));
}

TEST_F(CloudServiceProcessTest, AChildThatIgnoresTheRequestToStopIsEndedAfterTheGrace) {
    CloudServiceProcess process;
    ASSERT_TRUE(process.start(launch(writeStandIn(folder_.path(), true))));
    ASSERT_EQ(process.waitForPort(5s), 4321);
    const pid_t pid = process.pid();
    const auto started = std::chrono::steady_clock::now();
    // The script ignores TERM, so the child cannot end by itself within the grace. The lower bound
    // on the elapsed time shows the full 200 ms was granted, and gone() shows the child was then
    // ended and reaped.
    process.stop(200ms);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
    EXPECT_TRUE(gone(pid));
}

TEST_F(CloudServiceProcessTest, AMissingProgramIsLoggedAndNothingWaitsForIt) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it is replaced right after start() and
    // before `lines` goes out of scope.
    rt::Log::setSink([&](const rt::LogRecord& r) { lines.push_back(r.message); });
    CloudServiceProcess process;
    EXPECT_FALSE(process.start(launch(folder_ / "no_such_program")));
    rt::Log::setSink({});
    // Exactly one record may contain "missing"; rewording that log message breaks this test.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("missing") != std::string::npos; }),
              1);
    EXPECT_FALSE(process.running());
    const auto started = std::chrono::steady_clock::now();
    // Nothing was started, so the wait has to return empty at once rather than use up its 5 s; the
    // 1 s limit below tells the two apart.
    EXPECT_FALSE(process.waitForPort(5s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

TEST_F(CloudServiceProcessTest, AChildThatEndsWithoutAPortEndsTheWait) {
    const std::filesystem::path program = folder_ / "failing_service";
    std::ofstream(program) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    CloudServiceProcess process;
    // Starting succeeds even though the program fails: it could be launched, and its exit code
    // comes only later.
    ASSERT_TRUE(process.start(launch(program)));
    const auto started = std::chrono::steady_clock::now();
    // No port file is ever written. Returning in under 5 s of the allowed 10 s shows that the
    // child's end stops the wait, not the timeout.
    EXPECT_FALSE(process.waitForPort(10s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(process.running());
}

struct PortCase {
    const char* name;
    const char* text;
    int expected;  // 0: refused
};
class CloudPortFile : public ::testing::TestWithParam<PortCase> {};

TEST_P(CloudPortFile, GivesAPortOnlyForAWholeOne) {
    const auto got = rt::cloud::parsePortFile(GetParam().text);
    // An empty result becomes 0 here, which is how the table can express a refusal as a plain int.
    EXPECT_EQ(got.value_or(0), GetParam().expected);
}

// 65536 is one above the highest port number, 65535. A trailing line end and the "port=" prefix
// are both accepted, so "port=8123\n" gives 8123.
INSTANTIATE_TEST_SUITE_P(Table, CloudPortFile,
                         ::testing::Values(PortCase{"number", "8123", 8123}, PortCase{"with line end", "8123\n", 8123},
                                           PortCase{"as printed", "port=8123\n", 8123}, PortCase{"empty", "", 0},
                                           PortCase{"zero", "0", 0},
                                           PortCase{"too large", "65536", 0}, PortCase{"words", "eighty", 0}),
                         test_support::CaseName{});

// The real program: it answers once its port file is there, and stops without a zombie.
TEST_F(CloudServiceProcessTest, TheServiceProgramAnswersAndStops) {
    const auto program = CloudServiceProcess::programNextToExecutable();
    ASSERT_TRUE(std::filesystem::exists(program));
    CloudServiceProcess process;
    ASSERT_TRUE(process.start(launch(program)));
    const std::optional<int> port = process.waitForPort(10s);
    // Skips only when the child has ended without giving a port. A child that still runs after 10
    // s without one falls through to the assertion and fails.
    if (!port && !process.running()) GTEST_SKIP() << "this build's cloud_service does not serve yet";
    ASSERT_TRUE(port);

    // Declared before the client so that the temporary preferences stay in place for the client's
    // whole life.
    rt::SecurePrefs::Scoped prefs(folder_ / "prefs");
    rt::cloud::HttpCloudClient::Config c;
    c.address = rt::cloud::HttpCloudClient::fixedAddress("http://127.0.0.1:" + std::to_string(*port));
    {
        // The inner block destroys the client before the service is stopped.
        rt::cloud::HttpCloudClient client(std::move(c));
        finish(client.SignInAnonymously());
        EXPECT_FALSE(client.PlayerId().empty());
        // The store folder is new for this test, so a freshly signed-in player has nothing saved.
        EXPECT_TRUE(finish(client.LoadAll()).empty());
    }
    const pid_t pid = process.pid();
    process.stop();
    EXPECT_TRUE(gone(pid));
}

// --- the game's default services -------------------------------------------------------------

TEST(CloudGameServices, AConfiguredAddressIsUsedAndReachableOnceItAnswered) {
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs(folder.path());
    ScriptedService service;
    service.reply("/v1/auth/anonymous", 200, R"({"playerId":"P9","accessToken":"a","sessionToken":"s"})");
    service.reply("/v1/health", 200, R"({"ok":true})");
    rt::Settings::ScopedOverride address(rt::settings::kCloudServiceAddress, service.address());
    // Clears anything installed before, so that the calls below reach the game's default services.
    rt::cloud::CloudServices::Install(nullptr, nullptr);
    rt::cloud::GameCloudService::start();
    EXPECT_FALSE(rt::cloud::CloudServices::InternetReachable());

    rt::Async<> first = rt::cloud::CloudServices::Initialize("production");
    // Called before the queue is pumped for the first call, so the two overlap, and both must
    // complete.
    rt::Async<> second = rt::cloud::CloudServices::Initialize("production");
    finish(std::move(first));
    finish(std::move(second));
    EXPECT_TRUE(rt::cloud::CloudServices::InternetReachable());
    // No pumping happens here: a later call has to come back already completed.
    EXPECT_TRUE(rt::cloud::CloudServices::Initialize("production").done());  // once only

    finish(rt::cloud::CloudServices::Auth().SignInAnonymously());
    EXPECT_EQ(rt::cloud::CloudServices::Auth().PlayerId(), "P9");

    rt::cloud::GameCloudService::stop();
    EXPECT_FALSE(rt::cloud::CloudServices::InternetReachable());
    // After the stop, a call must still end, and with a request error. One that never ended would
    // make finish() throw a runtime_error, which describe() classes as Other.
    EXPECT_EQ(describe(errorOf(rt::cloud::CloudServices::Data().LoadAll())).cls, ErrorClass::Request);
}

// Reachable means the service answered its health request whole and well, not merely that
// something listens at the address.
TEST(CloudGameServices, ReachableOnlyWhenTheHealthRequestIsAnsweredOk) {
    struct HealthCase {
        const char* name;
        int status;
        const char* body;
        bool reachable;
    };
    // The cases separate status from content: a 200 counts only with "ok" true, so `{"ok":false}`
    // and an HTML page are both unreachable.
    for (const HealthCase& c : {HealthCase{"ok", 200, R"({"ok":true})", true},
                                HealthCase{"not ok", 200, R"({"ok":false})", false},
                                HealthCase{"not the protocol", 200, "<html></html>", false},
                                HealthCase{"refused", 500, R"({"error":{"kind":"other","code":10500}})", false},
                                HealthCase{"unknown path", 404, "", false}}) {
        SCOPED_TRACE(c.name);
        rt::test::TempFolder folder;
        rt::SecurePrefs::Scoped prefs(folder.path());
        ScriptedService service;
        if (c.status != 404) service.reply("/v1/health", c.status, c.body);
        rt::Settings::ScopedOverride address(rt::settings::kCloudServiceAddress, service.address());
        rt::cloud::CloudServices::Install(nullptr, nullptr);
        rt::cloud::GameCloudService::start();
        // A bad answer has to come back as false, not as an error, because finish() would rethrow
        // it. The next line checks that the remembered state agrees with the result.
        EXPECT_EQ(finish(rt::cloud::CloudServices::CheckReachable()), c.reachable);
        EXPECT_EQ(rt::cloud::CloudServices::InternetReachable(), c.reachable);
        rt::cloud::GameCloudService::stop();
    }
}

TEST(CloudGameServices, InstalledServicesWinAndNullRestoresTheDefault) {
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs(folder.path());
    ScriptedService service;
    rt::Settings::ScopedOverride address(rt::settings::kCloudServiceAddress, service.address());
    rt::cloud::GameCloudService::start();
    // Keeps the address of the default object, to compare identity after the fake has been
    // removed.
    auto* gameAuth = &rt::cloud::CloudServices::Auth();

    // Recognised by its "fake" player id, the only member the test calls itself; the rest satisfy
    // the interface.
    class NoAuth final : public rt::cloud::AuthService {
    public:
        bool IsSignedIn() const override { return true; }
        bool IsAuthorized() const override { return true; }
        std::string PlayerId() const override { return "fake"; }
        bool SessionTokenExists() const override { return false; }
        rt::Async<> SignInAnonymously() override { return rt::AsyncSource<>().async(); }
        rt::Async<> SignInWithProvider(rt::cloud::Provider, const std::string&) override { return rt::AsyncSource<>().async(); }
        rt::Async<> LinkWithProvider(rt::cloud::Provider, const std::string&) override { return rt::AsyncSource<>().async(); }
        rt::Async<rt::cloud::PlayerInfo> GetPlayerInfo() override { return rt::AsyncSource<rt::cloud::PlayerInfo>().async(); }
        void SignOut(bool) override {}
        rt::Async<> DeleteAccount() override { return rt::AsyncSource<>().async(); }
    };
    // The third argument supplies the reachability answer, so it is true although no health
    // request was made.
    rt::cloud::CloudServices::Install(std::make_shared<NoAuth>(), nullptr, [] { return true; });
    EXPECT_EQ(rt::cloud::CloudServices::Auth().PlayerId(), "fake");
    EXPECT_TRUE(rt::cloud::CloudServices::InternetReachable());
    // Also keeps the fake from staying installed for later tests. The same object as before must
    // come back, not a newly made one.
    rt::cloud::CloudServices::Install(nullptr, nullptr);
    EXPECT_EQ(&rt::cloud::CloudServices::Auth(), gameAuth);
    rt::cloud::GameCloudService::stop();
}

}  // namespace
