/*
 * Puts the game services' sprite and a localized label on the button's targets, skipping a target
 * that is unset, as well as an invalid sprite.
 */
#include "save/cloud_bt_os.h"

#include "hud/localization_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace game {

void CloudBtOS::awake() {
    if (rt::Image* image = targetImage.get(); image && googleSprite.valid()) image->setSprite(googleSprite);
}

void CloudBtOS::onEnable() {
    if (rt::Text* text = targetTx.get()) text->setText(LocalizationManager::GetLocalizedString("CloudTable", "PlayGames"));
}

}  // namespace game
