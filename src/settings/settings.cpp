#include "settings/settings.h"

#include "platform/data/secure_prefs.h"

namespace game {

int Settings::HpMpDisplayFormat() { return rt::SecurePrefs::getInt(HpMpDisplayFormatKey, 0) > 0 ? 1 : 0; }

void Settings::SetHpMpDisplayFormat(int value) { rt::SecurePrefs::setInt(HpMpDisplayFormatKey, value > 0 ? 1 : 0); }

}  // namespace game
