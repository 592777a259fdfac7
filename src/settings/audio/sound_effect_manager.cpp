/*
 * Plays the game's short sounds through fixed pools of audio sources that are used in turn. A
 * general sound puts its clip in changeClip and passes through GeneralPlay to PlayOn; monster
 * hits, gold and zirl call PlayOn directly, with a pool of their own. The pools and clips are
 * filled by awake, and until then PlayOn finds an empty pool and returns. Volume is a factor of
 * the sound x level x 0.1, with the levels cached by RefreshLevels. Each play is also recorded in
 * a ring, which PlayAt reads.
 */
#include "settings/audio/sound_effect_manager.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "settings/environment_set.h"

namespace game {

namespace {

// The position in this list is the Sfx value, so a new enumerator needs its name at the same
// place. Too many names do not compile, but a missing one leaves a null pointer at the end, which
// awake would pass to LoadClip.
constexpr std::array<const char*, static_cast<std::size_t>(SoundEffectManager::Sfx::End)> kClipNames = {
    "PlayerHit",          "PlayerArmorHit",      "ButtonSound",        "ErrorSound",
    "EquipSound",         "FailUseSkill",        "SkillUpSound",       "ShopButtonSound",
    "PotionSound",        "SpecialPotionSound",  "DropLegendSound",    "DropUniqueSound",
    "BtUpSound",          "BtDownSound",         "ShopGoldSound",      "ShopBuySound",
    "PopupOnSound",       "UpgradeWeaponSound",  "BlacksmithNpcSound", "MissionClearSound",
    "GetItemSound",       "DropItemSound",       "PlayerDeathSound",   "MonsterDashSound",
    "MonsterPowerDashSound", "MonsterMagicMissile", "MonsterIceMissile", "ManyMagicMissile",
    "SummonSound",        "LightningAttackSound", "StoneSummonSound",  "EnemyPortalLazer",
    "QuickPortalSound",   "DashSound",           "MagicCircleHealSound", "GoldSound",
    "ZirlSound",
};

std::shared_ptr<const rt::AudioClip> LoadClip(std::string_view name) {
    return rt::AudioClip::load(std::string(SoundEffectManager::kStandardPath) + std::string(name));
}

// The sources of the host's children stem + 0 .. stem + (count - 1).
std::vector<rt::Ref<rt::AudioSource>> FindPool(const rt::GameObject& host, const char* stem, int count) {
    std::vector<rt::Ref<rt::AudioSource>> pool;
    // A negative count is raised to 0 here, since cast to size_t it would become a huge number and
    // reserve would throw.
    pool.reserve(static_cast<std::size_t>(std::max(0, count)));
    // Every index gets an entry whatever the search returns, so entry i always stands for child
    // stem + i.
    for (int i = 0; i < count; ++i) pool.emplace_back(rt::findComponent<rt::AudioSource>(host, stem + std::to_string(i)));
    return pool;
}

}  // namespace

const char* SoundEffectManager::ClipName(Sfx s) {
    const auto i = static_cast<std::size_t>(s);
    // One comparison covers both ends, because a negative value turns into a very large unsigned
    // one.
    return i < kClipNames.size() ? kClipNames[i] : "";
}

const char* SoundEffectManager::Stem(Pool pool) {
    switch (pool) {
        case Pool::Hit: return kHitStem;
        case Pool::Gold: return kGoldStem;
        case Pool::Zirl: return kZirlStem;
        // General leaves the switch and shares the return below with any value outside the enum.
        // PoolSources and PoolLast follow the same pattern, so a new pool needs a case in all
        // three.
        case Pool::General: break;
    }
    return kGeneralStem;
}

void SoundEffectManager::awake() {
    const rt::GameObject& host = gameObject();
    seGoldObjs = FindPool(host, kGoldStem, seGoldMaxNum);
    seZirlObjs = FindPool(host, kZirlStem, seZirlMaxNum);
    seObjs = FindPool(host, kGeneralStem, seMaxNum);
    seHitObjs = FindPool(host, kHitStem, seHitMaxNum);
    for (std::size_t i = 0; i < kClipNames.size(); ++i) clips_[i] = LoadClip(kClipNames[i]);
    // Emptied first, so that running awake again does not append the clips a second time and shift
    // the indices.
    playerAttackClips.clear();
    for (int i = 0; i < playerAttackClipNum; ++i)
        playerAttackClips.push_back(LoadClip(std::string(kPlayerAttackClip) + std::to_string(i)));
    monsterHitClips.clear();
    for (int i = 0; i < monsterHitClipNum; ++i)
        monsterHitClips.push_back(LoadClip(std::string(kMonsterHitClip) + std::to_string(i)));
}

// --- Levels and draws ---

void SoundEffectManager::RefreshLevels() {
    const std::uint64_t stamp = rt::SecurePrefsStore::changeStamp();
    // Sounds can come many times a second, so the settings are read again only after the store's
    // stamp has changed. Both levels are renewed together, as they share the one stamp.
    if (stamp == levelStamp_) return;
    levelStamp_ = stamp;
    fxLevel_ = EnvironmentSet::fxLv();
    bgmLevel_ = EnvironmentSet::bgmLv();
}

int SoundEffectManager::EffectsLevel() {
    RefreshLevels();
    return fxLevel_;
}

int SoundEffectManager::MusicLevel() {
    RefreshLevels();
    return bgmLevel_;
}

float SoundEffectManager::Pitch(float low, float high) {
    const float u = rt::Random::stream(kPitchStream).unit();
    // Maps the draw onto the range: with 0.9 to 1.1, a draw of 0.25 gives 0.95. The clamp keeps
    // rounding from leaving the range, and it requires low not to be above high.
    return std::clamp(low + (high - low) * u, low, high);
}

// --- Pools ---

std::vector<rt::Ref<rt::AudioSource>>& SoundEffectManager::PoolSources(Pool pool) {
    switch (pool) {
        case Pool::Hit: return seHitObjs;
        case Pool::Gold: return seGoldObjs;
        case Pool::Zirl: return seZirlObjs;
        case Pool::General: break;
    }
    return seObjs;
}

// Returns a reference, so that PlayOn advances the pool's stored position and not a copy.
int& SoundEffectManager::PoolLast(Pool pool) {
    switch (pool) {
        case Pool::Hit: return latestSeHitNum;
        case Pool::Gold: return latestSeGoldNum;
        case Pool::Zirl: return latestSeZirlNum;
        case Pool::General: break;
    }
    return latestSeNum;
}

rt::AudioSource* SoundEffectManager::Source(Pool pool, int index) const {
    // The cast lets this const method use the same lookup as PlayOn; the pool is only read here.
    auto& sources = const_cast<SoundEffectManager*>(this)->PoolSources(pool);
    if (index < 0 || index >= static_cast<int>(sources.size())) return nullptr;
    return sources[static_cast<std::size_t>(index)].get();
}

void SoundEffectManager::PlayOn(Pool pool, const std::shared_ptr<const rt::AudioClip>& clip, float volume,
                                float pitch) {
    auto& sources = PoolSources(pool);
    if (sources.empty()) return;
    int& last = PoolLast(pool);
    // Takes the sources in a circle: with four of them, 3 is followed by 0. The next one may still
    // be playing, in which case its sound is replaced by the new one.
    last = (last + 1) % static_cast<int>(sources.size());
    // In C++ the remainder of a negative number is not positive, so a negative starting position
    // is brought back to the first source.
    if (last < 0) last = 0;
    Play& record = plays_[playCount_ % kPlayLogSize];
    // Recorded before the source is checked, so a play whose child has no source is still in the
    // log. The clip is kept as a plain pointer, which does not keep it loaded.
    record = Play{pool, last, clip.get(), volume, pitch};
    ++playCount_;
    rt::AudioSource* source = sources[static_cast<std::size_t>(last)].get();
    if (!source) return;
    source->setClip(clip);
    source->setPitch(pitch);
    source->setVolume(volume);
    source->play();
}

const SoundEffectManager::Play* SoundEffectManager::PlayAt(std::uint64_t n) const {
    // Numbers start at 0 and only the newest kPlayLogSize remain. If the log held 8 and 20 plays
    // had been made, 12 to 19 would be found and 11 would be gone. The first test also keeps the
    // unsigned subtraction from wrapping.
    if (n >= playCount_ || playCount_ - n > kPlayLogSize) return nullptr;
    return &plays_[n % kPlayLogSize];
}

// --- General plays ---

void SoundEffectManager::GeneralPlay(bool pitch, float soundVolume, int level) {
    // The effects level decides whether anything plays, even when the volume comes from the music
    // level passed in as level.
    if (EffectsLevel() > 0) {
        const float p = pitch ? Pitch(kPitchLow, kPitchHigh) : 1.0f;
        PlayOn(Pool::General, changeClip, static_cast<float>(level) * 0.1f * soundVolume, p);
    }
    // Cleared on the silent path too, so a clip prepared for one sound cannot be played by a later
    // call.
    changeClip.reset();
}

void SoundEffectManager::SettingClip(bool pitch, float soundVolume) { GeneralPlay(pitch, soundVolume, EffectsLevel()); }

void SoundEffectManager::SettingClipVolumeBGM(bool pitch, float soundVolume) {
    GeneralPlay(pitch, soundVolume, MusicLevel());
}

void SoundEffectManager::General(Sfx s, float soundVolume, bool pitch) {
    // The clip must be set right before SettingClip, because each general play empties changeClip
    // at its end.
    changeClip = ClipOf(s);
    SettingClip(pitch, soundVolume);
}

// --- The player's sounds ---

void SoundEffectManager::UsePlayerHitSound() {
    // Counted before the level is looked at, here and in the other Use methods, so a request at
    // level 0 counts as well.
    Count(PlayerSound::Hit);
    General(Sfx::PlayerHit, 0.49f);
}

void SoundEffectManager::UsePlayerArmorHitSound() {
    Count(PlayerSound::ArmorHit);
    General(Sfx::PlayerArmorHit, 0.38f);
}

void SoundEffectManager::UsePlayerDeathSound() {
    Count(PlayerSound::Death);
    General(Sfx::PlayerDeath, 0.18f);
}

void SoundEffectManager::UsePlayerAttackSound(int n) {
    // Every n other than 1 is counted as Attack0, including numbers that have no clip.
    Count(n == 1 ? PlayerSound::Attack1 : PlayerSound::Attack0);
    const int count = static_cast<int>(playerAttackClips.size());
    // An index out of range gives a null clip, which still takes its turn in the pool and its
    // entry in the log.
    changeClip = n >= 0 && n < count ? playerAttackClips[static_cast<std::size_t>(n)] : nullptr;
    SettingClip(true, 0.5f);
}

void SoundEffectManager::UseDashSound() {
    Count(PlayerSound::Dash);
    General(Sfx::Dash, 0.7f);
}

void SoundEffectManager::UseFailUseSkillSound() {
    Count(PlayerSound::FailUseSkill);
    General(Sfx::FailUseSkill, 0.16f);
}

void SoundEffectManager::UseGetItemSound() {
    Count(PlayerSound::GetItem);
    General(Sfx::GetItem, 0.36f);
}

void SoundEffectManager::UseDropItemSound() {
    Count(PlayerSound::DropItem);
    General(Sfx::DropItem, 0.54f);
}

void SoundEffectManager::UseDropUniqueItemSound() {
    Count(PlayerSound::UniqueDropItem);
    General(Sfx::DropUnique, 0.9f);
}

void SoundEffectManager::UseDropLegendItemSound() {
    Count(PlayerSound::LegendDropItem);
    // The factor is the volume at level 10; at level 7 this sound plays at 0.7.
    General(Sfx::DropLegend, 1.0f);
}

void SoundEffectManager::UsePotionSound() {
    Count(PlayerSound::Potion);
    General(Sfx::Potion, 0.69f);
}

void SoundEffectManager::UseSpecialPotionSound() {
    Count(PlayerSound::SpecialPotion);
    General(Sfx::SpecialPotion, 0.78f);
}

void SoundEffectManager::UseEquipSound() {
    Count(PlayerSound::Equip);
    General(Sfx::Equip, 0.52f);
}

void SoundEffectManager::UseMagicCircleHealSound() {
    Count(PlayerSound::MagicCircleHeal);
    General(Sfx::MagicCircleHeal, 0.3f);
}

// --- The monsters' sounds ---

void SoundEffectManager::UseMonsterDashSound() {
    Count(MonsterSound::Dash);
    General(Sfx::MonsterDash, 0.4f);
}

void SoundEffectManager::UseMonsterPowerDashSound() {
    Count(MonsterSound::PowerDash);
    General(Sfx::MonsterPowerDash, 0.23f);
}

void SoundEffectManager::UseMonsterMagicMissileSound() {
    Count(MonsterSound::MagicMissile);
    General(Sfx::MonsterMagicMissile, 0.1f);
}

void SoundEffectManager::UseManyMagicMissileSound() {
    Count(MonsterSound::ManyMagicMissile);
    General(Sfx::ManyMagicMissile, 0.64f);
}

void SoundEffectManager::UseMonsterIceMissileSound() {
    Count(MonsterSound::IceMissile);
    General(Sfx::MonsterIceMissile, 0.1f);
}

void SoundEffectManager::UseSummonSound() {
    Count(MonsterSound::Summon);
    General(Sfx::Summon, 0.59f);
}

void SoundEffectManager::UseMonsterHitSound() {
    Count(MonsterSound::Hit);
    const int level = EffectsLevel();
    // Returns before the counter moves, so hits at level 0 do not advance the cycle of clips.
    if (level <= 0) return;
    // At least 1, because a remainder by 0 is undefined. With three clips the counter runs 0, 1, 2
    // and back to 0.
    const int count = std::max(1, monsterHitClipNum);
    monsterHitCnt = (monsterHitCnt + 1) % count;
    // A lasting empty pointer lets clip be a reference in both cases, without copying the shared
    // pointer at each hit.
    static const std::shared_ptr<const rt::AudioClip> kNone;
    const auto& clip = monsterHitCnt >= 0 && monsterHitCnt < static_cast<int>(monsterHitClips.size())
                           ? monsterHitClips[static_cast<std::size_t>(monsterHitCnt)]
                           : kNone;
    PlayOn(Pool::Hit, clip, static_cast<float>(level) * 0.1f * 0.45f, Pitch(kPitchLow, kPitchHigh));
}

void SoundEffectManager::UseLightningAttackSound(float val) {
    Count(MonsterSound::LightningAttack);
    // Here and in the next two methods the caller supplies the volume factor instead of a fixed
    // one.
    General(Sfx::LightningAttack, val);
}

void SoundEffectManager::UseStoneSummonSound(float val) {
    Count(MonsterSound::StoneSummon);
    General(Sfx::StoneSummon, val);
}

void SoundEffectManager::UsePortalLazerSound(float val) {
    Count(MonsterSound::PortalLazer);
    General(Sfx::PortalLazer, val);
}

// --- The interface's sounds ---

void SoundEffectManager::UseErrorSound() {
    Count(UiSound::Error);
    General(Sfx::Error, 0.47f);
}

void SoundEffectManager::UseMissionClearSound() {
    Count(UiSound::MissionClear);
    General(Sfx::MissionClear, 0.5f);
}

void SoundEffectManager::UseButtonSound() {
    Count(UiSound::Button);
    General(Sfx::Button, 0.75f);
}

void SoundEffectManager::UsePopupOnSound() {
    Count(UiSound::PopupOn);
    General(Sfx::PopupOn, 0.55f);
}

void SoundEffectManager::UseSkillUpSound() {
    Count(UiSound::SkillUp);
    General(Sfx::SkillUp, 0.42f);
}

void SoundEffectManager::UseShopButtonSound() {
    Count(UiSound::ShopButton);
    General(Sfx::ShopButton, 0.7f);
}

void SoundEffectManager::UseShopGoldSound() {
    Count(UiSound::ShopGold);
    General(Sfx::ShopGold, 0.58f);
}

void SoundEffectManager::UseShopBuySound() {
    Count(UiSound::ShopBuy);
    General(Sfx::ShopBuy, 0.55f);
}

void SoundEffectManager::UseBlacksmithNpcSound() {
    Count(UiSound::BlacksmithNpc);
    General(Sfx::BlacksmithNpc, 0.55f);
}

void SoundEffectManager::UseUpgradeWeaponSound() {
    Count(UiSound::UpgradeWeapon);
    General(Sfx::UpgradeWeapon, 0.65f);
}

void SoundEffectManager::UseQuickPortalSound() {
    Count(UiSound::QuickPortal);
    General(Sfx::QuickPortal, 0.7f);
}

void SoundEffectManager::UseBtUpSound(bool bgm) {
    Count(UiSound::SwitchUp);
    changeClip = ClipOf(Sfx::BtUp);
    // The flag picks the level that scales the volume, so a switch for the music is heard at the
    // music level: at level 3 that is 3 x 0.1 x 0.62 = 0.186.
    if (bgm) {
        SettingClipVolumeBGM(false, 0.62f);
    } else {
        SettingClip(false, 0.62f);
    }
}

void SoundEffectManager::UseBtDownSound(bool bgm) {
    Count(UiSound::SwitchDown);
    changeClip = ClipOf(Sfx::BtDown);
    if (bgm) {
        SettingClipVolumeBGM(false, 0.62f);
    } else {
        SettingClip(false, 0.62f);
    }
}

// --- Currency ---

void SoundEffectManager::UseGoldSound() {
    Count(CurrencySound::Gold);
    const int level = EffectsLevel();
    if (level <= 0) return;
    // With a pool of its own, a burst of gold sounds reuses only the gold sources and does not cut
    // off general sounds. Its pitch range is separate as well.
    PlayOn(Pool::Gold, ClipOf(Sfx::Gold), static_cast<float>(level) * 0.1f * 0.2f, Pitch(kGoldPitchLow, kGoldPitchHigh));
}

void SoundEffectManager::UseZirlSound() {
    Count(CurrencySound::Zirl);
    const int level = EffectsLevel();
    if (level <= 0) return;
    // Zirl has its own pool too but shares the common pitch range; at level 5 the volume is 5 x
    // 0.1 x 0.64 = 0.32.
    PlayOn(Pool::Zirl, ClipOf(Sfx::Zirl), static_cast<float>(level) * 0.1f * 0.64f, Pitch(kPitchLow, kPitchHigh));
}

}  // namespace game
