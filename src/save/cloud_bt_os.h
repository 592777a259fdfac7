// The label of the cloud panel's platform button (the older saved game of the platform game
// services): its image shows the game services' sprite once created, its text the "CloudTable"
// text "PlayGames" whenever it is enabled. `iosSprite` is kept for another platform's button and
// not used.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace game {

class CloudBtOS : public rt::Component {
public:
    void awake() override;
    void onEnable() override;

    rt::Sprite iosSprite;
    rt::Sprite googleSprite;
    rt::Ref<rt::Image> targetImage;
    rt::Ref<rt::Text> targetTx;
};

// A marker of the same feature's objects, without fields or behaviour.
class CloudCrossSave : public rt::Component {};

}  // namespace game
