// PlayerInfo: the stored progress (its load and the texts it shows), gold and Zirl, experience and
// levels.
#include <algorithm>
#include <cmath>

#include "artifacts/artifact_manager.h"
#include "effects/level_up_attack.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/transform.h"
#include "platform/data/format.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/text.h"
#include "player/change_long_to_short_string.h"
#include "player/duration_system.h"
#include "player/player_experience_curve.h"
#include "player/player_info.h"
#include "player/player_info_helpers.h"
#include "progression/title_manager.h"
#include "skills/char_skill_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using Opt = ItemInfo::ItemOption;

constexpr const char* kTag = "[PlayerInfo] ";

using player_info_files::Nearest;
using player_info_files::Scale;
using player_info_files::ShowText;

// A stored value that cannot be used is set aside under another key, and the load goes on with
// the default.
void KeepDamagedText(const std::string& key, const std::string& text, const std::string& why) {
    // The copy matters because later saves overwrite the original key. A second damaged value
    // under the same key replaces the first copy.
    const std::string aside = key + PlayerInfo::DamagedKeySuffix;
    rt::SecurePrefs::setString(aside, text);
    rt::Log::error(std::string(kTag) + why + " under \"" + key + "\"; the default is used and the stored text is kept under \"" +
                   aside + "\"");
}

// The big integer stored as text under `key`; the default (0) when it does not parse.
rt::BigInt ReadStoredBigInt(const std::string& key) {
    const std::string text = rt::SecurePrefs::getString(key, "");
    if (auto v = rt::BigInt::tryParse(text)) return *v;
    KeepDamagedText(key, text, "unreadable amount");
    return rt::BigInt();
}

// Expects the value already multiplied by 100: half a level comes in as 50, not 0.5.
std::string PercentText(double fraction100, std::string_view fmt) {
    return rt::Format::number(fraction100, fmt) + "%";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Stored progress

void PlayerInfo::LoadStoredProgress() {
    // The level is loaded before the experience, whose conversion and requirement depend on it,
    // and the bar is drawn last, when both are final.
    rt::SaveScope scope;
    LoadGolds();
    LoadZirls();
    LoadLevel();
    LoadExperienceProgress();
    ShowExperience();
}

// Gold can be stored in two forms, an older long and the present text. The older one wins when it
// is larger: 500 against a text of 300 gives 500, which then becomes the text.
void PlayerInfo::LoadGolds() {
    haveGolds = rt::BigInt();
    if (rt::SecurePrefs::hasKey(HaveGoldsLongKey)) {
        const std::int64_t legacy = rt::SecurePrefs::getLong(HaveGoldsLongKey, 0);
        if (legacy > 0) {
            if (rt::SecurePrefs::hasKey(HaveGoldsStrKey)) haveGolds = ReadStoredBigInt(HaveGoldsStrKey);
            if (haveGolds < rt::BigInt(legacy)) {
                haveGolds = rt::BigInt(legacy);
                // The text is written before the old key is deleted, so the amount is not left
                // without a stored form in between.
                rt::SecurePrefs::setString(HaveGoldsStrKey, haveGolds.toString());
                rt::SecurePrefs::deleteKey(HaveGoldsLongKey);
            }
        }
    }
    // Reached with 0 when the old key is missing or holds nothing positive; the text alone then
    // decides.
    if (haveGolds < rt::BigInt(1))
        haveGolds = rt::SecurePrefs::hasKey(HaveGoldsStrKey) ? ReadStoredBigInt(HaveGoldsStrKey) : rt::BigInt();
    ShowText(goldsTx, ChangeLongToShortString::GetString(haveGolds));
}

void PlayerInfo::LoadZirls() {
    haveZirls = rt::SecurePrefs::getInt(HaveZirlsKey, 0);
    // An amount at the maximum or above is cut to it, written back and shown in colour.
    // StoreAndShowZirls has the same colour rule, so the two must be changed together.
    if (haveZirls >= maxZirls) {
        haveZirls = maxZirls;
        rt::SecurePrefs::setInt(HaveZirlsKey, haveZirls);
        ShowText(zirlsTx, "<color=#FF8736>" + rt::Format::number(haveZirls, "N0") + "</color>");
    } else {
        ShowText(zirlsTx, rt::Format::number(haveZirls, "N0"));
    }
}

void PlayerInfo::LoadLevel() {
    // Without a stored level the member keeps its present value. The clamp guards the curve
    // lookups that follow against a level out of range, and LoadExperienceProgress writes the
    // result back.
    if (rt::SecurePrefs::hasKey(PlayerLevelKey)) level = rt::SecurePrefs::getInt(PlayerLevelKey, 1);
    level = std::clamp(level, 1, maxLevel);
    ShowText(levelTx, std::to_string(level));
}

// Reads the amount in either stored form, converts it to the current curve, turns any surplus into
// levels and writes everything back in the present form. LoadLevel must have run before it.
void PlayerInfo::LoadExperienceProgress() {
    // A store without a version number counts as version 0.
    int fromVersion = rt::SecurePrefs::getInt(PlayerExperienceCurve::VersionKey, 0);

    rt::BigInt stored;
    std::string storedText;
    bool textKeptAside = false;
    if (rt::SecurePrefs::hasKey(CurExpsStrKey)) {
        storedText = rt::SecurePrefs::getString(CurExpsStrKey, "");
        if (auto v = rt::BigInt::tryParse(storedText)) {
            stored = *v;
        } else {
            KeepDamagedText(CurExpsStrKey, storedText, "unreadable experience");
            textKeptAside = true;
            stored = rt::BigInt();
        }
    } else {
        stored = rt::BigInt(rt::SecurePrefs::getLong(CurExpsKey, 0));
        // Filled in for the old form too, so the amount can be kept aside below if its version
        // turns out to be unsupported.
        storedText = stored.toString();
    }
    if (stored.sign() < 0) stored = rt::BigInt();

    if (!PlayerExperienceCurve::IsSupportedVersion(fromVersion)) {
        // Experience of a curve this build does not know: it cannot be converted, so the level
        // starts its bar anew and the stored amount and version are kept aside.
        const std::string versionKey = PlayerExperienceCurve::VersionKey;
        rt::SecurePrefs::setInt(versionKey + DamagedKeySuffix, fromVersion);
        const std::string why = "experience of unsupported curve version " + std::to_string(fromVersion);
        // Unreadable text was already put aside above, so just the version is reported here.
        if (textKeptAside)
            rt::Log::error(std::string(kTag) + why + "; the version is kept under \"" + versionKey + DamagedKeySuffix +
                           "\"");
        else
            KeepDamagedText(CurExpsStrKey, storedText, why);
        stored = rt::BigInt();
        // The zero amount is passed on as belonging to the current curve, because the conversion
        // below cannot work from an unknown version.
        fromVersion = PlayerExperienceCurve::CurrentVersion;
    }

    curExps = PlayerExperienceCurve::ConvertExperience(level, stored, fromVersion);

    // After conversion the amount may cover several levels: 250 at level 5, with requirements of
    // 100 and then 120, ends as level 7 with 30 left. The requirement is refreshed at the top of
    // each turn, so maxExps fits the final level on the way out. Unlike LevelUp, this changes just
    // the figures.
    while (true) {
        SetLevelMaxExp();
        if (level >= maxLevel || maxExps.sign() <= 0 || curExps < maxExps) break;
        curExps -= maxExps;
        level += 1;
    }

    rt::SecurePrefs::setInt(PlayerLevelKey, level);
    rt::SecurePrefs::setString(CurExpsStrKey, curExps.toString());
    // Stored together with the converted amount; with the old version left in place, the next load
    // would convert it a second time.
    rt::SecurePrefs::setInt(PlayerExperienceCurve::VersionKey, PlayerExperienceCurve::CurrentVersion);
    rt::SecurePrefs::deleteKey(CurExpsKey);
    ShowText(levelTx, std::to_string(level));
}

// Must follow every change of level, since GetExps, LevelUp and the bar compare against maxExps.
void PlayerInfo::SetLevelMaxExp() {
    maxExps = PlayerExperienceCurve::Required(level, PlayerExperienceCurve::CurrentVersion);
}

void PlayerInfo::ShowExperience() {
    if (level < maxLevel) {
        if (rt::Text* t = expTx.get())
            if (rt::GameObject* box = t->gameObject().parent(); box && !box->activeSelf()) box->setActive(true);
        // A fraction of the level that doubles as the fill's horizontal scale: 30 of 120 gives
        // 0.25, shown as 25.00%. Without a positive requirement it is 0, which avoids dividing by
        // zero.
        expPer = maxExps.sign() > 0 ? static_cast<float>(curExps.toDouble() / maxExps.toDouble()) : 0.0f;
        ShowText(expTx, PercentText(static_cast<double>(expPer * 100.0f), "F2"));
        if (rt::GameObject* fill = expTf.get()) fill->transform().setLocalScale({expPer, 1.0f});
    } else {
        if (rt::Text* t = expTx.get())
            if (rt::GameObject* box = t->gameObject().parent()) box->setActive(false);
        if (rt::GameObject* fill = expTf.get()) fill->transform().setLocalScale({0.0f, 1.0f});
    }
}

// ---------------------------------------------------------------------------------------------
// Gold and Zirl

void PlayerInfo::StoreAndShowGolds() {
    rt::SecurePrefs::setString(HaveGoldsStrKey, haveGolds.toString());
    ShowText(goldsTx, ChangeLongToShortString::GetString(haveGolds));
}

// Takes gains and losses. A loss greater than the gold held ends at 0 with a warning: 100 with a
// change of -150 gives 0. Just gains are reported to the titles, limited to the 64-bit range.
void PlayerInfo::ApplyGoldDelta(const rt::BigInt& amount) {
    rt::SaveScope scope;
    haveGolds += amount;
    if (haveGolds.sign() < 0) {
        rt::Log::warning(std::string(kTag) + "a gold change of " + amount.toString() +
                         " would take the gold below 0; the gold is set to 0");
        haveGolds = rt::BigInt();
    }
    StoreAndShowGolds();
    if (amount.sign() > 0)
        if (TitleManager* titles = TitleManager::Instance()) titles->OnGoldEarned(amount.toInt64Saturated());
}

void PlayerInfo::GetGoldsWithMonster(const rt::BigInt& g) {
    // The dungeon bonus is added to the multiplier, not multiplied with it: 1.5 and 0.2 turn 100
    // gold into 170.
    const double mul = mulGold + static_cast<double>(TitleManager::DungeonBonus(TitleBonusType::OtherWorldDungeonGoldPer));
    ApplyGoldDelta(Scale(g, mul));
}

void PlayerInfo::GetGolds(const rt::BigInt& g) { ApplyGoldDelta(g); }

bool PlayerInfo::UseGold(const rt::BigInt& g) {
    rt::SaveScope scope;
    // Nothing changes on refusal. Refusing zero and negative prices matters because subtracting a
    // negative one would add gold.
    if (g.sign() <= 0 || haveGolds < g) return false;
    haveGolds -= g;
    StoreAndShowGolds();
    return true;
}

// Goes round ApplyGoldDelta on purpose of the count: gold handed back is not reported to the
// titles as earned.
void PlayerInfo::RefundGolds(const rt::BigInt& g) {
    rt::SaveScope scope;
    if (g.sign() <= 0) return;
    haveGolds += g;
    StoreAndShowGolds();
}

void PlayerInfo::StoreAndShowZirls() {
    rt::SecurePrefs::setInt(HaveZirlsKey, haveZirls);
    if (haveZirls >= maxZirls)
        ShowText(zirlsTx, "<color=#FF8736>" + rt::Format::number(haveZirls, "N0") + "</color>");
    else
        ShowText(zirlsTx, rt::Format::number(haveZirls, "N0"));
}

void PlayerInfo::GetZirls(std::int32_t j) {
    rt::SaveScope scope;
    // Added in 64 bits, since two large 32-bit values could overflow before the clamp. Anything
    // above maxZirls is dropped without a message; a total below 0 is logged.
    const std::int64_t total = static_cast<std::int64_t>(haveZirls) + j;
    if (total < 0) {
        rt::Log::warning(std::string(kTag) + "a Zirl change of " + std::to_string(j) +
                         " would take the Zirl below 0; the Zirl is set to 0");
    }
    haveZirls = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, maxZirls));
    StoreAndShowZirls();
}

bool PlayerInfo::UseZirl(std::int32_t j) {
    rt::SaveScope scope;
    if (j < 1 || haveZirls < j) return false;
    haveZirls -= j;
    StoreAndShowZirls();
    return true;
}

// The bonuses add up: an ExpUp of 20 and a running potion give 1 + 0.2 + 0.4 = 1.6. The result is
// cached for GetExps, so this has to run again when equipment, potion, artifacts or titles change.
// SetMulGold follows the same pattern in double precision.
void PlayerInfo::SetMulExp() {
    float v = 1.0f + 0.01f * static_cast<float>(EquipOption(Opt::ExpUp));
    if (const DurationSystem* d = durationSystem.get(); d && d->GetValueDuration(DurationSystem::CheckType::ExpPotion) > 0)
        v += 0.4f;
    if (const ArtifactManager* art = artifactManager.get()) v += art->amountExpPlusPer;
    v += TitleManager::Bonus(TitleBonusType::ExpPer);
    mulExp = v;
}

void PlayerInfo::SetMulGold() {
    double v = 1.0 + 0.01 * static_cast<double>(EquipOption(Opt::GoldUp));
    if (const DurationSystem* d = durationSystem.get(); d && d->GetValueDuration(DurationSystem::CheckType::GoldPotion) > 0)
        v += 0.4;
    if (const ArtifactManager* art = artifactManager.get()) v += art->amountGoldPlusPer;
    v += static_cast<double>(TitleManager::Bonus(TitleBonusType::GoldPer));
    mulGold = v;
}

std::string PlayerInfo::GetMulExpString() const {
    // Shows the bonus above the normal rate, with the same dungeon share that GetExps adds: 1.25
    // and 0.1 read as 35%.
    const float p = (mulExp - 1.0f + TitleManager::DungeonBonus(TitleBonusType::SlimeDungeonExpPer)) * 100.0f;
    return std::to_string(Nearest(static_cast<double>(p))) + "%";
}

std::string PlayerInfo::GetMulGoldString() const {
    const double p =
        (mulGold - 1.0 + static_cast<double>(TitleManager::DungeonBonus(TitleBonusType::OtherWorldDungeonGoldPer))) *
        100.0;
    return std::to_string(Nearest(p)) + "%";
}

// ---------------------------------------------------------------------------------------------
// Experience and levels

void PlayerInfo::GetExps(const rt::BigInt& e) {
    rt::SaveScope scope;
    if (level > maxLevel - 1) return;
    const float mul = mulExp + TitleManager::DungeonBonus(TitleBonusType::SlimeDungeonExpPer);
    // Fractions are cut off: 3 experience at 1.5 gives 4.
    const rt::BigInt gain = Scale(e, static_cast<double>(mul));
    if (gain.sign() <= 0) return;  // experience never shrinks
    curExps += gain;
    if (curExps >= maxExps) {
        // LevelUp stores and shows the experience itself, so the two calls below are skipped.
        LevelUp();
        return;
    }
    ShowExperience();
    StoreExpsAtCommit();
}

void PlayerInfo::StoreExpsAtCommit() {
    // Another player's wait (tests make several) is written first.
    if (PlayerInfo* other = pendingExpsPlayer_.get(); other && other != this) StorePendingExperience();
    // The waiting player is shared by all PlayerInfo objects, so one can wait at a time. What gets
    // written is curExps at the moment of writing, so many small gains end in a single write of
    // the latest amount.
    pendingExpsPlayer_ = rt::Ref<PlayerInfo>(this);
    rt::SaveWriter::beforeCommit(&pendingExpsOwner_, &WritePendingExps);
}

void PlayerInfo::WritePendingExps() {
    PlayerInfo* player = pendingExpsPlayer_.get();
    // Cleared before the write, so the wait is over whether or not the player still exists.
    pendingExpsPlayer_.reset();
    if (player) rt::SecurePrefs::setString(CurExpsStrKey, player->curExps.toString());
}

void PlayerInfo::StorePendingExperience() { rt::SaveWriter::prepareNow(&pendingExpsOwner_); }

void PlayerInfo::onDestroy() {
    // Written now, because the callback could no longer reach this player afterwards. Another
    // player's wait is left alone.
    if (pendingExpsPlayer_.get() == this) StorePendingExperience();
}

void PlayerInfo::LevelUp() {
    rt::SaveScope scope;
    if (level >= maxLevel) return;
    // A call without enough experience does nothing, so this cannot be used to grant a free level.
    if (!(maxExps.sign() > 0 && curExps >= maxExps)) return;
    // One large gain can pass several levels; the refill, the tutorial event and the attack wave
    // below still happen once. At maxLevel the loop stops and leaves the remainder in curExps.
    while (maxExps.sign() > 0 && curExps >= maxExps) {
        curExps -= maxExps;
        level += 1;
        SetLevelMaxExp();
        if (level >= maxLevel) break;
    }

    // The maxima are worked out for the new level first; filling up before that would restore just
    // the old maximum.
    SetAmountHP();
    curHP = maxHP;
    SetAmountMP();
    curMP = maxMP;

    // Level and experience are stored together at once. A new level saved beside the old, larger
    // experience could gain levels again on the next load.
    rt::SecurePrefs::setInt(PlayerLevelKey, level);
    rt::SecurePrefs::setString(CurExpsStrKey, curExps.toString());
    ShowText(levelTx, std::to_string(level));

    startRoutine("RaiseLevelUpTutorialDelayed", RaiseLevelUpTutorialDelayed());

    ShowExperience();
    NudgeBarsAfterLevelUp();

    if (CharSkillManager* m = charSkillManager.get()) m->LevelUpSetSkillPoint();

    // Set before SetAmountPower so that the total is built on the new level's base.
    charPower = CharPowerForLevel(level);
    SetAmountPower();

    // A level gained while the wave is still showing starts no second attack.
    if (rt::GameObject* wave = levelUpAttackObj.get(); wave && !wave->activeSelf()) {
        wave->setActive(true);
        if (LevelUpAttack* attack = levelUpAttack.get()) attack->SetAttack();
    }
}

rt::Routine PlayerInfo::RaiseLevelUpTutorialDelayed() {
    co_await rt::WaitForSeconds(0.3f);
    TutorialManager::Raise(TutorialEvent::PlayerLeveledUp);
}

void PlayerInfo::NudgeBarsAfterLevelUp() {
    EaseHpBarToNewValue();
    // Stays at 1 or more, as 0 means no lerp is running. Unlike after damage, an idle orange bar
    // gets its new target but is not started; the mana bar below is started when idle.
    if (hpOrangeLerpCnt > 10) hpOrangeLerpCnt -= 10;
    nowHpOrangeLerp = HpRatio();
    if (mpLerpCnt != 0) {
        if (mpLerpCnt > 5) mpLerpCnt -= 5;
        RefreshHpMpText();
        nowMpLerp = MpRatio();
    } else {
        StartMpLerp();
    }
}

float PlayerInfo::GetExpPer() const {
    // Runs from 0 to 100, unlike the member expPer, which is a fraction. It gives 0 at the maximum
    // level, where GetExpPerString shows a dash.
    if (level >= maxLevel || maxExps.sign() <= 0) return 0.0f;
    return static_cast<float>(curExps.toDouble() / maxExps.toDouble() * 100.0);
}

std::string PlayerInfo::GetExpPerString() const {
    if (level >= maxLevel) return "-";
    if (maxExps.sign() <= 0) return PercentText(0.0, "F3");
    return PercentText(curExps.toDouble() / maxExps.toDouble() * 100.0, "F3");
}

}  // namespace game
