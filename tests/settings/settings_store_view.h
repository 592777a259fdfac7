// Test helpers of the settings tests: a fresh pair of stores per test, and both stores rendered
// as one sorted map over every key the settings code reads or writes ("secure:<key>" and
// "plain:<key>", each value as "<kind> <value>"), so that whole stores can be compared.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "settings/settings_key.h"
#include "support/temp_folder.h"

namespace settings_test {

using StoreView = std::map<std::string, std::string>;

// Every key the settings code knows: the settings, the schema keys and the older keys.
inline std::vector<std::string> KnownSettingsKeys() {
    using K = game::SettingsKey;
    using L = K::Legacy;
    std::vector<std::string> keys(K::AllIntKeys.begin(), K::AllIntKeys.end());
    keys.insert(keys.end(), K::AllStringKeys.begin(), K::AllStringKeys.end());
    for (const char* k :
         {K::SchemaVersionKey, K::LegacyMigrationVersion, L::FxLv, L::BgmLv, L::LightLv, L::CameraSizeLv, L::ResolutionLv,
          L::Shake, L::SmartDrop, L::Vibration, L::ViewArrow, L::ExpValueTopView, L::QuickRetryBottom,
          L::AttackWithOptionFunction, L::ChangeQuickEquipment, L::NowInvenSlotNumView, L::SmallButtons,
          L::ItemEtcNotify, L::ItemEquipmentNotify, L::ItemUniqueNotify, L::SkillPointNotify, L::FixedJoystick,
          L::LanguageSetNum, L::LocalizationIndex, L::SfxVolume, L::FxVolume, L::BgmVolume, L::ShowNormalDrop,
          L::ShowRareDrop, L::ShowEpicDrop, L::ShowUniqueDrop, L::ShowLegendDrop, L::ShowMagicBadge,
          L::ShowRelicBadge, L::ShowItemBadge, L::ShowNormalBadge, L::ShowRareBadge, L::ShowEpicBadge,
          L::ShowUniqueBadge, L::ShowLegendBadge, L::SmartDropNormal, L::SmartDropRare, L::SmartDropUnique,
          L::SmartDropLegend, L::LightErrerForceFixed})
        keys.emplace_back(k);
    return keys;
}

inline std::string FloatText(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

// The protected value of `key` with its kind, whatever kind it was stored as.
inline std::optional<std::string> SecureValue(const std::string& key) {
    using P = rt::SecurePrefs;
    if (!P::hasKey(key)) return std::nullopt;
    if (P::getInt(key, 1) == P::getInt(key, 2)) return "int " + std::to_string(P::getInt(key, 0));
    if (P::getBool(key, false) == P::getBool(key, true)) return std::string("bool ") + (P::getBool(key) ? "1" : "0");
    if (P::getFloat(key, 1.0f) == P::getFloat(key, 2.0f)) return "float " + FloatText(P::getFloat(key));
    if (P::getString(key, "a") == P::getString(key, "b")) return "text " + P::getString(key);
    return "unreadable";
}

inline std::optional<std::string> PlainValue(const std::string& key) {
    using P = rt::PlayerPrefs;
    if (!P::hasKey(key)) return std::nullopt;
    if (P::getInt(key, 1) == P::getInt(key, 2)) return "int " + std::to_string(P::getInt(key, 0));
    if (P::getFloat(key, 1.0f) == P::getFloat(key, 2.0f)) return "float " + FloatText(P::getFloat(key));
    return "text " + P::getString(key);
}

inline StoreView ReadStores() {
    StoreView view;
    for (const std::string& key : KnownSettingsKeys()) {
        if (auto v = SecureValue(key)) view["secure:" + key] = *v;
        if (auto v = PlainValue(key)) view["plain:" + key] = *v;
    }
    return view;
}

// Both stores bound to a fresh folder for the test's lifetime.
class SettingsStoreTest : public ::testing::Test {
protected:
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped stores{folder.path()};
};

}  // namespace settings_test
