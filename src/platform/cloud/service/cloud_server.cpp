// Placeholder until the service lands.
#include "platform/cloud/service/cloud_server.h"

namespace rt::cloud {

struct CloudServer::Impl {};

CloudServer::CloudServer(std::filesystem::path, bool) : impl_(std::make_unique<Impl>()) {}
CloudServer::~CloudServer() = default;
bool CloudServer::start(int) { return false; }
int CloudServer::port() const { return 0; }
void CloudServer::stop() {}
void CloudServer::setFaults(std::vector<FaultRule>) {}
std::vector<std::string> CloudServer::callLog() const { return {}; }

}  // namespace rt::cloud
