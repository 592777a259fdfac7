// The desktop account's credential at the cloud service: only a credential proven by the
// service's own account key signs a local account in or links it (the fixed text of older builds
// and another data folder's credential get 401), the account keeps the identity it had before
// keys existed, and the key reaches the real program in its environment, never its command line.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/cloud/cloud_service_process.h"
#include "platform/cloud/local_account_key.h"
#include "platform/data/crypto.h"
#include "service_test_client.h"
#include "support/case_name.h"

namespace {

using namespace cloud_service_test;
using namespace std::chrono_literals;
using rt::cloud::LocalAccountCredential;
namespace fs = std::filesystem;

// Two data folders' keys.
const std::string kKeyA(64, 'a');
const std::string kKeyB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// An empty key stands for a service without an account key.
rt::cloud::CloudServerOptions keyed(const std::string& key) {
    rt::cloud::CloudServerOptions options;
    options.accountKey = key;
    return options;
}

struct CredentialCase {
    const char* name;
    const char* serverKey;  // nullptr: the service has no account key
    const char* provider;
    // Called once for the sign-in and again for the link, so both requests carry a credential
    // built from the same inputs inside the running test.
    std::function<std::string()> token;
    int status;
};

class CloudServerCredential : public ::testing::TestWithParam<CredentialCase> {};

TEST_P(CloudServerCredential, SignsInOnlyWithTheProofOfTheServicesKey) {
    const CredentialCase& c = GetParam();
    // A null serverKey becomes an empty string first, since a std::string must not be built from a
    // null pointer.
    ServerOnFolder service(keyed(c.serverKey ? c.serverKey : ""));
    const Reply signIn = service.call("auth/provider", {{"provider", c.provider}, {"token", c.token()}});
    EXPECT_EQ(signIn.status, c.status) << signIn.body;
    if (c.status == 401) {
        EXPECT_EQ(signIn.kind(), "unauthorized");
        EXPECT_EQ(signIn.code(), 10401);
    }
    // A link follows the same rule.
    const Session guest = service.guest();
    const Reply link = service.call("auth/link", {{"provider", c.provider}, {"token", c.token()}}, guest.accessToken);
    // Compares only whether both calls were refused. The sign-in above has already used this token
    // at the same service, so the exact status of an accepted link is left open.
    EXPECT_EQ(link.status == 401, c.status == 401) << link.body;
}

// The same text as kKeyA in the form of a C string, which is what the table's serverKey holds. The
// two must stay equal, or the cases that expect 200 would be signed with a key the service does
// not have.
const char* const kA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

INSTANTIATE_TEST_SUITE_P(
    Table, CloudServerCredential,
    ::testing::Values(
        CredentialCase{"the fixed text of older builds", kA, "nimbus", [] { return std::string("local-account/nimbus/LocalPlayer"); }, 401},
        CredentialCase{"the fixed text at a service without a key", nullptr, "nimbus",
                       [] { return std::string("local-account/nimbus/LocalPlayer"); }, 401},
        CredentialCase{"this folders credential", kA, "nimbus", [] { return LocalAccountCredential("nimbus", "LocalPlayer", kKeyA); }, 200},
        CredentialCase{"this folders credential of the game services", kA, "playgames",
                       [] { return LocalAccountCredential("playgames", "LocalPlayer", kKeyA); }, 200},
        CredentialCase{"another account name of this folder", kA, "nimbus", [] { return LocalAccountCredential("nimbus", "Bob", kKeyA); }, 200},
        CredentialCase{"another data folders credential", kA, "nimbus", [] { return LocalAccountCredential("nimbus", "LocalPlayer", kKeyB); }, 401},
        CredentialCase{"a proof cut short", kA, "nimbus",
                       [] {
                           // One character less at the end leaves the account text whole and
                           // damages only the proof, so the service has to compare the proof at
                           // its full length.
                           const std::string t = LocalAccountCredential("nimbus", "LocalPlayer", kKeyA);
                           return t.substr(0, t.size() - 1);
                       },
                       401},
        CredentialCase{"a proof of another name", kA, "nimbus",
                       [] {
                           // Takes everything from the last '#' of Bob's credential and puts it
                           // behind the other name, giving "local-account/nimbus/LocalPlayer#" and
                           // the proof made for Bob. The key is right, so a 401 shows that the
                           // proof covers the name as well.
                           const std::string bob = LocalAccountCredential("nimbus", "Bob", kKeyA);
                           return "local-account/nimbus/LocalPlayer" + bob.substr(bob.rfind('#'));
                       },
                       401},
        CredentialCase{"a credential of one provider sent as the other", kA, "playgames",
                       [] { return LocalAccountCredential("nimbus", "LocalPlayer", kKeyA); }, 401},
        CredentialCase{"a proven credential at a service without a key", nullptr, "nimbus",
                       [] { return LocalAccountCredential("nimbus", "LocalPlayer", kKeyA); }, 401},
        CredentialCase{"another token where the service has a key", kA, "nimbus", [] { return std::string("id-token-a"); }, 401},
        CredentialCase{"another token at a service without a key", nullptr, "nimbus", [] { return std::string("id-token-a"); }, 200}),
    test_support::CaseName{});

// Uses two services with a store and a key each: the first shows that a foreign credential is
// refused and harms nothing, the second that the same credential opens a separate player at its
// own service.
TEST(CloudServerCredentials, AnotherFoldersCredentialDoesNotOpenTheAccountWhichKeepsItsOlderIdentity) {
    ServerOnFolder first(keyed(kKeyA));
    const std::string credential = LocalAccountCredential("nimbus", "LocalPlayer", kKeyA);
    const Session owner = sessionOf(first.call("auth/provider", {{"provider", "nimbus"}, {"token", credential}}));
    ASSERT_FALSE(owner.accessToken.empty());
    ASSERT_EQ(first.call("data/save-plain", items({{"SaveMeta", "the first folder's"}}), owner.accessToken).status, 200);
    // The identity is the one older builds linked for the account: a store they made keeps its player.
    const Reply info = first.call("player/info", json::object(), owner.accessToken);
    // The hashed text ends at the account name, without '#' and proof. The identity therefore does
    // not depend on the key, and a folder that gets a new key still leads to the same player.
    EXPECT_EQ(info.body["links"]["nimbus"], rt::Crypto::sha256Hex(std::string("local-account/nimbus/LocalPlayer")));

    const Reply other = first.call("auth/provider", {{"provider", "nimbus"}, {"token", LocalAccountCredential("nimbus", "LocalPlayer", kKeyB)}});
    EXPECT_EQ(other.status, 401);
    // The check for an object comes first because an empty or broken body would also lack an
    // accessToken and pass for the wrong reason.
    EXPECT_TRUE(other.body.is_object() && !other.body.contains("accessToken"));

    // The second folder's own service makes its own player, which holds nothing of the first's.
    ServerOnFolder second(keyed(kKeyB));
    const Session stranger = sessionOf(
        second.call("auth/provider", {{"provider", "nimbus"}, {"token", LocalAccountCredential("nimbus", "LocalPlayer", kKeyB)}}));
    ASSERT_FALSE(stranger.accessToken.empty());
    EXPECT_TRUE(itemsOf(second.call("data/load-all", json::object(), stranger.accessToken)).empty());
    // The first credential still leads to the same player after the refused attempt, so the
    // refusal neither replaced nor unlinked the account.
    EXPECT_EQ(sessionOf(first.call("auth/provider", {{"provider", "nimbus"}, {"token", credential}})).playerId, owner.playerId);
}

// --- The real program ---

std::string procText(pid_t pid, const char* what) {
    // The kernel separates the arguments in cmdline with zero bytes. Reading the whole stream into
    // a std::string keeps them, so a later find looks through all arguments and does not stop at
    // the first.
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + what, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CloudServiceProgramCredentials, TheKeyArrivesInTheEnvironmentAndTheFixedTextIsRefused) {
    rt::test::TempFolder folder;
    // A key of the game's own environment never reaches the child in place of the folder's.
    setenv(rt::cloud::LocalAccountKey::kEnvironmentVariable, kKeyB.c_str(), 1);
    rt::cloud::CloudServiceProcess process;
    const bool started = process.start({rt::cloud::CloudServiceProcess::programNextToExecutable(), folder / "cloud",
                                        folder / "cloud-service.port", kKeyA});
    // Taken out right after the start and before the assertions, since a failed ASSERT leaves the
    // test at once and would leave the variable set for later tests.
    unsetenv(rt::cloud::LocalAccountKey::kEnvironmentVariable);
    ASSERT_TRUE(started);
    const std::optional<int> port = process.waitForPort(10s);
    ASSERT_TRUE(port);

    EXPECT_EQ(procText(process.pid(), "cmdline").find(kKeyA), std::string::npos) << "the command line is world-readable";
    const auto signIn = [&](const std::string& token) {
        return post(*port, "/v1/auth/provider", {{"provider", "nimbus"}, {"token", token}}).status;
    };
    EXPECT_EQ(signIn("local-account/nimbus/LocalPlayer"), 401);
    // Tells which key the child received: had it inherited kKeyB from this process, this call
    // would give 200 and the next one 401.
    EXPECT_EQ(signIn(LocalAccountCredential("nimbus", "LocalPlayer", kKeyB)), 401);
    EXPECT_EQ(signIn(LocalAccountCredential("nimbus", "LocalPlayer", kKeyA)), 200);
    process.stop();
}

TEST(CloudServiceProgramCredentials, TheChildsEnvironmentCarriesOnlyTheLaunchsKey) {
    const std::string variable = rt::cloud::LocalAccountKey::kEnvironmentVariable;
    std::string other = "HOME=/home/player";
    std::string old = variable + "=" + kKeyB;
    // Has the shape of environ: writable strings and a null pointer at the end, which tells where
    // to stop. The strings stay owned by the two locals above.
    char* parent[] = {other.data(), old.data(), nullptr};
    rt::cloud::CloudServiceProcess::Launch launch{"cloud_service", "store", "port", kKeyA};
    // The parent's other entries are kept, its own entry for the key is left out, and the launch's
    // key comes last. A second entry of the same name would leave it to the reader which one
    // counts.
    EXPECT_EQ(rt::cloud::CloudServiceProcess::environment(launch, parent),
              (std::vector<std::string>{other, variable + "=" + kKeyA}));
    for (const std::string& argument : rt::cloud::CloudServiceProcess::arguments(launch)) {
        EXPECT_EQ(argument.find(kKeyA), std::string::npos);
    }
    // With no key the variable is missing altogether: it is not passed on empty, and the parent's
    // old value does not slip through.
    launch.accountKey.clear();
    EXPECT_EQ(rt::cloud::CloudServiceProcess::environment(launch, parent), (std::vector<std::string>{other}));
}

}  // namespace
