// Placeholder until the client lands: every call fails with a RequestError.
#include "platform/cloud/cloud_services.h"

#include "platform/data/json.h"

namespace rt::cloud {

namespace {
template <class T>
rt::Async<T> Unavailable() {
    rt::AsyncSource<T> s;
    s.fail(std::make_exception_ptr(RequestError(ErrorKind::Request, 0, "The cloud service is not available.")));
    return s.async();
}

class UnavailableAuth final : public AuthService {
public:
    bool IsSignedIn() const override { return false; }
    bool IsAuthorized() const override { return false; }
    std::string PlayerId() const override { return {}; }
    bool SessionTokenExists() const override { return false; }
    rt::Async<> SignInAnonymously() override { return Unavailable<void>(); }
    rt::Async<> SignInWithProvider(Provider, const std::string&) override { return Unavailable<void>(); }
    rt::Async<> LinkWithProvider(Provider, const std::string&) override { return Unavailable<void>(); }
    rt::Async<PlayerInfo> GetPlayerInfo() override { return Unavailable<PlayerInfo>(); }
    void SignOut(bool) override {}
    rt::Async<> DeleteAccount() override { return Unavailable<void>(); }
};

class UnavailableData final : public KeyValueStore {
public:
    rt::Async<CloudItems> LoadKeys(const std::set<std::string>&) override { return Unavailable<CloudItems>(); }
    rt::Async<CloudItems> LoadAll() override { return Unavailable<CloudItems>(); }
    rt::Async<std::map<std::string, std::string>> SaveLocked(const std::map<std::string, LockedValue>&) override {
        return Unavailable<std::map<std::string, std::string>>();
    }
    rt::Async<std::map<std::string, std::string>> SavePlain(const std::map<std::string, rt::Json>&) override {
        return Unavailable<std::map<std::string, std::string>>();
    }
    rt::Async<> DeleteAll() override { return Unavailable<void>(); }
};

std::shared_ptr<AuthService>& AuthSlot() {
    static std::shared_ptr<AuthService> s = std::make_shared<UnavailableAuth>();
    return s;
}
std::shared_ptr<KeyValueStore>& DataSlot() {
    static std::shared_ptr<KeyValueStore> s = std::make_shared<UnavailableData>();
    return s;
}
std::function<bool()>& ReachableSlot() {
    static std::function<bool()> s;
    return s;
}
}  // namespace

AuthService& CloudServices::Auth() { return *AuthSlot(); }
KeyValueStore& CloudServices::Data() { return *DataSlot(); }
bool CloudServices::InternetReachable() { return ReachableSlot() ? ReachableSlot()() : false; }
rt::Async<> CloudServices::Initialize(const std::string&) {
    rt::AsyncSource<> s;
    s.complete();
    return s.async();
}
void CloudServices::Install(std::shared_ptr<AuthService> auth, std::shared_ptr<KeyValueStore> data,
                            std::function<bool()> reachable) {
    AuthSlot() = auth ? std::move(auth) : std::make_shared<UnavailableAuth>();
    DataSlot() = data ? std::move(data) : std::make_shared<UnavailableData>();
    ReachableSlot() = std::move(reachable);
}

}  // namespace rt::cloud
