// The cloud save of every record, on "GameManager".
//
// Still partial: there is no cloud yet. SaveDatas only counts the saves asked for and returns at
// once; the sign-in, linking and cooldown rules and the upload are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class NimbusCloudSaveData : public rt::Component {
public:
    // Starts an asynchronous cloud save of all records and returns at once (the main thread
    // never waits for the network). Virtual so that a test can record the call.
    virtual void SaveDatas() { ++savesRequested; }

    int savesRequested = 0;
};

}  // namespace game
