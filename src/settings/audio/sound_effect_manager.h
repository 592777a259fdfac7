// Every short sound of the game, on "FxManager": one named operation per sound, played on four
// fixed pools of audio sources handed out in rotation, at the player's effects level.
//
// Pools (the host's children, found in awake; a missing child leaves an empty slot that plays
// nothing):
//
//   general  "FxObject" 0..seMaxNum-1 (6)        every named sound but the three below
//   hit      "HitObject" 0..seHitMaxNum-1 (3)    UseMonsterHitSound, clips "MonsterHit" 0 and 1
//   gold     "GoldObject" 0..seGoldMaxNum-1 (2)  UseGoldSound, pitch 1.05..1.10
//   Zirl     "ZirlObject" 0..seZirlMaxNum-1 (2)  UseZirlSound
//
// The next source of a pool is (last used + 1) mod size (the last-used index starts at -1): a
// playing source is given the new clip and restarted, so the (n+1)-th sound of a pool of n cuts
// the oldest. Every clip is loaded once in awake from kStandardPath + its name; a play allocates
// and loads nothing.
//
// Volume = level x 0.1 x the sound's factor, level the effects level (EnvironmentSet::fxLv) at
// the moment of the play, or the music level for the music-scaled plays (SettingClipVolumeBGM,
// UseBtUpSound(true), UseBtDownSound(true)); an effects level of 0 silences every play, the
// music-scaled ones too. Pitch is 1 for the value-change sounds and drawn in [1.0, 1.05]
// otherwise (gold [1.05, 1.10]); the draws come from a stream of their own (rt::Random::stream,
// seeded by the game's seed), never from the game's sequence, so a sound moves no gameplay draw,
// not even a test's scripted ones.
//
// Outside callers may set changeClip to one of ClipOf's clips and call SettingClip; every general
// play clears changeClip, whether it played or not.
//
// Each operation also counts its calls (Played), and the last plays are kept in a fixed ring
// (Plays) for the state digest and tests. Nothing of this is saved.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class AudioSource;
}

namespace game {

class SoundEffectManager : public rt::Component {
public:
    static constexpr const char* kHostName = "FxManager";
    static constexpr const char* kStandardPath = "Sounds/SoundEffects/";
    static constexpr const char* kGeneralStem = "FxObject";
    static constexpr const char* kHitStem = "HitObject";
    static constexpr const char* kGoldStem = "GoldObject";
    static constexpr const char* kZirlStem = "ZirlObject";
    static constexpr const char* kPlayerAttackClip = "AttackNormal";
    static constexpr const char* kMonsterHitClip = "MonsterHit";
    static constexpr const char* kPitchStream = "SoundEffectPitch";
    static constexpr float kPitchLow = 1.0f;
    static constexpr float kPitchHigh = 1.05f;
    static constexpr float kGoldPitchLow = 1.05f;
    static constexpr float kGoldPitchHigh = 1.10f;

    // The clips of the named sounds, one each.
    enum class Sfx : int {
        PlayerHit = 0, PlayerArmorHit, Button, Error, Equip, FailUseSkill, SkillUp, ShopButton, Potion,
        SpecialPotion, DropLegend, DropUnique, BtUp, BtDown, ShopGold, ShopBuy, PopupOn, UpgradeWeapon,
        BlacksmithNpc, MissionClear, GetItem, DropItem, PlayerDeath, MonsterDash, MonsterPowerDash,
        MonsterMagicMissile, MonsterIceMissile, ManyMagicMissile, Summon, LightningAttack, StoneSummon,
        PortalLazer, QuickPortal, Dash, MagicCircleHeal, Gold, Zirl, End,
    };
    // The clip's name below kStandardPath ("ButtonSound").
    static const char* ClipName(Sfx s);

    // --- Pools: sizes (set before awake to change them) and last-used indexes ---
    static constexpr int kGeneralSize = 6;
    static constexpr int kHitSize = 3;
    static constexpr int kGoldSize = 2;
    static constexpr int kZirlSize = 2;
    int seMaxNum = kGeneralSize;
    int seHitMaxNum = kHitSize;
    int seGoldMaxNum = kGoldSize;
    int seZirlMaxNum = kZirlSize;
    int latestSeNum = -1;
    int latestSeHitNum = -1;
    int latestSeGoldNum = -1;
    int latestSeZirlNum = -1;
    int playerAttackClipNum = 2;
    int monsterHitClipNum = 2;
    // The index of the monster-hit clip played last.
    std::int32_t monsterHitCnt = 0;
    // The clip the next general play uses; cleared by it.
    std::shared_ptr<const rt::AudioClip> changeClip;

    // Finds the pools on the host's children and loads every clip.
    void awake() override;

    // The loaded clip of a named sound (nullptr before awake or when it could not be loaded).
    const std::shared_ptr<const rt::AudioClip>& ClipOf(Sfx s) const { return clips_[static_cast<std::size_t>(s)]; }

    // Plays changeClip on the next general source at effects level x 0.1 x soundVolume, pitch
    // drawn in [1.0, 1.05] when `pitch`, else 1; then clears changeClip.
    void SettingClip(bool pitch, float soundVolume);
    // The same with the music level in the volume; still silent at effects level 0.
    void SettingClipVolumeBGM(bool pitch, float soundVolume);

    // --- The player's sounds ---
    void UsePlayerHitSound();
    void UsePlayerArmorHitSound();
    void UsePlayerDeathSound();
    // Swing clip "AttackNormal" + n (the combo step modulo 2).
    void UsePlayerAttackSound(int n);
    void UseDashSound();
    void UseFailUseSkillSound();
    // The pick-up sound, and the drop sound of an item that lands (or replays its landing).
    void UseGetItemSound();
    void UseDropItemSound();
    // The extra sounds of a unique drop, and of a legendary (or better) one.
    void UseDropUniqueItemSound();
    void UseDropLegendItemSound();
    void UseUniqueDropItemSound() { UseDropUniqueItemSound(); }
    void UseLegendDropItemSound() { UseDropLegendItemSound(); }
    // A potion drunk from a quick slot, by hand or automatically; a healing circle or orb.
    void UsePotionSound();
    // Any other usable item used from the bag (elixirs, buff potions, tickets, emblems).
    void UseSpecialPotionSound();
    // A piece of equipment put on, a quick preset changed.
    void UseEquipSound();
    void UseMagicCircleHealSound();

    // --- The monsters' sounds ---
    void UseMonsterDashSound();
    void UseMonsterPowerDashSound();
    void UseMonsterMagicMissileSound();
    // A volley of several missiles at once.
    void UseManyMagicMissileSound();
    void UseMonsterIceMissileSound();
    void UseSummonSound();
    // The next of the monster-hit clips ("MonsterHit" 1 first, then alternating) on the hit pool.
    void UseMonsterHitSound();
    // Sounds whose volume factor the caller gives.
    void UseLightningAttackSound(float val);
    void UseStoneSummonSound(float val);
    void UsePortalLazerSound(float val);

    // --- The interface's sounds ---
    void UseErrorSound();
    void UseMissionClearSound();
    void UseButtonSound();
    void UsePopupOnSound();
    // A character skill went up a level.
    void UseSkillUpSound();
    void UseShopButtonSound();
    void UseShopGoldSound();
    void UseShopBuySound();
    // The blacksmith's voice as the upgrade panel opens, and a finished upgrade step.
    void UseBlacksmithNpcSound();
    void UseUpgradeWeaponSound();
    void UseQuickPortalSound();
    // A value raised or a switch turned on (pitch 1, 0.62); `bgm` scales it by the music level.
    void UseBtUpSound(bool bgm);
    void UseBtDownSound(bool bgm);
    void UseSwitchUpSound() { UseBtUpSound(false); }
    void UseSwitchDownSound() { UseBtDownSound(false); }

    // --- Collected currency, on pools of their own ---
    void UseGoldSound();
    void UseZirlSound();

    // --- Call counts ---
    enum class PlayerSound : int {
        Hit = 0, ArmorHit, Death, Attack0, Attack1, Dash, FailUseSkill, GetItem, DropItem, UniqueDropItem,
        LegendDropItem, Potion, SpecialPotion, Equip, MagicCircleHeal, End,
    };
    enum class MonsterSound : int {
        Dash = 0, PowerDash, MagicMissile, IceMissile, Summon, Hit, ManyMagicMissile, LightningAttack, StoneSummon,
        PortalLazer, End,
    };
    enum class UiSound : int {
        Error = 0, MissionClear, Button, PopupOn, SkillUp, SwitchUp, SwitchDown, ShopButton, ShopGold, ShopBuy,
        BlacksmithNpc, UpgradeWeapon, QuickPortal, End,
    };
    enum class CurrencySound : int { Gold = 0, Zirl, End };

    // How often a sound was asked for (silent calls at effects level 0 count too).
    int Played(PlayerSound s) const { return played[static_cast<std::size_t>(s)]; }
    int Played(MonsterSound s) const { return monsterPlayed[static_cast<std::size_t>(s)]; }
    int Played(UiSound s) const { return uiPlayed[static_cast<std::size_t>(s)]; }
    int Played(CurrencySound s) const { return currencyPlayed[static_cast<std::size_t>(s)]; }

    std::array<int, static_cast<std::size_t>(PlayerSound::End)> played{};
    std::array<int, static_cast<std::size_t>(MonsterSound::End)> monsterPlayed{};
    std::array<int, static_cast<std::size_t>(UiSound::End)> uiPlayed{};
    std::array<int, static_cast<std::size_t>(CurrencySound::End)> currencyPlayed{};

    // --- What sounded ---
    enum class Pool : int { General = 0, Hit, Gold, Zirl };
    struct Play {
        Pool pool = Pool::General;
        int index = 0;                        // the source within its pool
        const rt::AudioClip* clip = nullptr;  // nullptr: a source started without a clip
        float volume = 0.0f;
        float pitch = 1.0f;
    };
    static constexpr std::size_t kPlayLogSize = 64;
    // Plays made since creation (the ring keeps the last kPlayLogSize of them).
    std::uint64_t PlayCount() const { return playCount_; }
    // Play number `n` (0 = the first since creation); nullptr once the ring has dropped it or
    // before it was made.
    const Play* PlayAt(std::uint64_t n) const;
    // The child object name of a pool ("FxObject").
    static const char* Stem(Pool pool);
    // The source of a pool slot (nullptr for an empty slot).
    rt::AudioSource* Source(Pool pool, int index) const;

private:
    void Count(PlayerSound s) { ++played[static_cast<std::size_t>(s)]; }
    void Count(MonsterSound s) { ++monsterPlayed[static_cast<std::size_t>(s)]; }
    void Count(UiSound s) { ++uiPlayed[static_cast<std::size_t>(s)]; }
    void Count(CurrencySound s) { ++currencyPlayed[static_cast<std::size_t>(s)]; }

    // changeClip := the sound's clip, then a general play.
    void General(Sfx s, float soundVolume, bool pitch = true);
    void GeneralPlay(bool pitch, float soundVolume, int level);
    // Gives the next source of `pool` the clip, pitch and volume and plays it.
    void PlayOn(Pool pool, const std::shared_ptr<const rt::AudioClip>& clip, float volume, float pitch);
    // The effects and music levels of the settings, read again whenever the store changed.
    int EffectsLevel();
    int MusicLevel();
    void RefreshLevels();
    static float Pitch(float low, float high);

    std::vector<rt::Ref<rt::AudioSource>>& PoolSources(Pool pool);
    int& PoolLast(Pool pool);

    std::vector<rt::Ref<rt::AudioSource>> seObjs;
    std::vector<rt::Ref<rt::AudioSource>> seHitObjs;
    std::vector<rt::Ref<rt::AudioSource>> seGoldObjs;
    std::vector<rt::Ref<rt::AudioSource>> seZirlObjs;
    std::array<std::shared_ptr<const rt::AudioClip>, static_cast<std::size_t>(Sfx::End)> clips_{};
    std::vector<std::shared_ptr<const rt::AudioClip>> playerAttackClips;
    std::vector<std::shared_ptr<const rt::AudioClip>> monsterHitClips;

    std::uint64_t levelStamp_ = ~std::uint64_t{0};
    int fxLevel_ = 0;
    int bgmLevel_ = 0;

    std::array<Play, kPlayLogSize> plays_{};
    std::uint64_t playCount_ = 0;
};

}  // namespace game
