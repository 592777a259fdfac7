#include "save/cloud_load_recovery.h"

#include <exception>

#include "platform/data/files.h"

namespace game {

std::filesystem::path CloudLoadRecovery::Marker() { return rt::Files::inDataFolder("cloud-load.pending"); }

bool CloudLoadRecovery::Pending() {
    try {
        return rt::Files::exists(Marker());
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace game
