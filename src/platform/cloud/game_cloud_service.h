// The game's own cloud services for the program's run: with the setting "cloud.service_address"
// empty, the child service (CloudServiceProcess) on <data folder>/cloud; with an address, the
// service there. Either way its HttpCloudClient becomes the default of CloudServices. The data
// folder's desktop account key (LocalAccountKey, made at the first start) signs the desktop
// providers' credentials while it runs and reaches the child in its environment.
//
//   GameCloudService::start();   // after the data folder is bound; returns at once
//   ...                          // CloudServices::Auth(), Data(), InternetReachable()
//   GameCloudService::stop();    // at exit: the client ends, then the child is stopped
//
// A missing service program is logged once; the services then report not reachable and every
// call ends as a RequestError. Main thread only.
#pragma once

namespace rt::cloud {

class GameCloudService {
public:
    static void start();
    static void stop();
    static bool started();
};

}  // namespace rt::cloud
