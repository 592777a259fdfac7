// Sound effects by name, played on rotating sources.
//
// Still partial: the player's, the monsters', the interface's and the currency pick-up sounds
// only count how often each was asked for; the clips, the rotating sources, the volume levels
// and the other sounds are not built yet.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace game {

class SoundEffectManager : public rt::Component {
public:
    // The sounds the player's body and state ask for.
    enum class PlayerSound : int {
        Hit = 0,
        ArmorHit,
        Death,
        Attack0,
        Attack1,
        Dash,
        FailUseSkill,
        GetItem,
        DropItem,
        UniqueDropItem,
        LegendDropItem,
        Potion,
        SpecialPotion,
        Equip,
        End,
    };

    void UsePlayerHitSound() { Count(PlayerSound::Hit); }
    void UsePlayerArmorHitSound() { Count(PlayerSound::ArmorHit); }
    void UsePlayerDeathSound() { Count(PlayerSound::Death); }
    // Swing clip n (0 or 1).
    void UsePlayerAttackSound(int n) { Count(n == 1 ? PlayerSound::Attack1 : PlayerSound::Attack0); }
    void UseDashSound() { Count(PlayerSound::Dash); }
    void UseFailUseSkillSound() { Count(PlayerSound::FailUseSkill); }
    // The pick-up sound, and the drop sound of an item that lands (or replays its landing).
    void UseGetItemSound() { Count(PlayerSound::GetItem); }
    void UseDropItemSound() { Count(PlayerSound::DropItem); }
    // The extra sounds of a unique drop, and of a legendary (or better) one.
    void UseUniqueDropItemSound() { Count(PlayerSound::UniqueDropItem); }
    void UseLegendDropItemSound() { Count(PlayerSound::LegendDropItem); }
    // A potion drunk from a quick slot, by hand or automatically.
    void UsePotionSound() { Count(PlayerSound::Potion); }
    // Any other usable item used from the bag (elixirs, buff potions, tickets, emblems).
    void UseSpecialPotionSound() { Count(PlayerSound::SpecialPotion); }
    // A piece of equipment put on.
    void UseEquipSound() { Count(PlayerSound::Equip); }

    // The sounds monsters ask for.
    enum class MonsterSound : int { Dash = 0, PowerDash, MagicMissile, IceMissile, Summon, Hit, ManyMagicMissile, LightningAttack, End };

    void UseMonsterDashSound() { Count(MonsterSound::Dash); }
    void UseMonsterPowerDashSound() { Count(MonsterSound::PowerDash); }
    void UseMonsterMagicMissileSound() { Count(MonsterSound::MagicMissile); }
    // A volley of several missiles at once.
    void UseManyMagicMissileSound() { Count(MonsterSound::ManyMagicMissile); }
    void UseMonsterIceMissileSound() { Count(MonsterSound::IceMissile); }
    void UseSummonSound() { Count(MonsterSound::Summon); }
    // The storm mage's thunder, at `val` x the effects level.
    void UseLightningAttackSound(float /*val*/) { Count(MonsterSound::LightningAttack); }
    // The next of the monster-hit clips, on the hit-sound sources.
    void UseMonsterHitSound() { Count(MonsterSound::Hit); }

    // The interface's sounds: toasts, buttons and popups.
    enum class UiSound : int {
        Error = 0,
        MissionClear,
        Button,
        PopupOn,
        SkillUp,
        SwitchUp,
        SwitchDown,
        ShopButton,
        ShopGold,
        ShopBuy,
        BlacksmithNpc,
        UpgradeWeapon,
        QuickPortal,
        End,
    };

    void UseErrorSound() { Count(UiSound::Error); }
    void UseMissionClearSound() { Count(UiSound::MissionClear); }
    void UseButtonSound() { Count(UiSound::Button); }
    void UsePopupOnSound() { Count(UiSound::PopupOn); }
    // A character skill went up a level.
    void UseSkillUpSound() { Count(UiSound::SkillUp); }
    // The shops' button (0.7 times the effects level), the shops' gold and purchase sounds.
    void UseShopButtonSound() { Count(UiSound::ShopButton); }
    void UseShopGoldSound() { Count(UiSound::ShopGold); }
    void UseShopBuySound() { Count(UiSound::ShopBuy); }
    // The blacksmith's voice as the upgrade panel opens, and a finished upgrade step.
    void UseBlacksmithNpcSound() { Count(UiSound::BlacksmithNpc); }
    void UseUpgradeWeaponSound() { Count(UiSound::UpgradeWeapon); }
    void UseQuickPortalSound() { Count(UiSound::QuickPortal); }

    // The pick-up sounds of collected currency: gold (on the gold sources) and Zirl.
    enum class CurrencySound : int { Gold = 0, Zirl, End };

    void UseGoldSound() { Count(CurrencySound::Gold); }
    void UseZirlSound() { Count(CurrencySound::Zirl); }

    // A switch turned on or off (pitch 1, volume 0.62).
    void UseSwitchUpSound() { Count(UiSound::SwitchUp); }
    void UseSwitchDownSound() { Count(UiSound::SwitchDown); }

    // How often a sound was asked for.
    int Played(PlayerSound s) const { return played[static_cast<std::size_t>(s)]; }
    int Played(MonsterSound s) const { return monsterPlayed[static_cast<std::size_t>(s)]; }
    int Played(UiSound s) const { return uiPlayed[static_cast<std::size_t>(s)]; }
    int Played(CurrencySound s) const { return currencyPlayed[static_cast<std::size_t>(s)]; }

    std::array<int, static_cast<std::size_t>(PlayerSound::End)> played{};
    std::array<int, static_cast<std::size_t>(MonsterSound::End)> monsterPlayed{};
    std::array<int, static_cast<std::size_t>(UiSound::End)> uiPlayed{};
    std::array<int, static_cast<std::size_t>(CurrencySound::End)> currencyPlayed{};

private:
    void Count(PlayerSound s) { ++played[static_cast<std::size_t>(s)]; }
    void Count(MonsterSound s) { ++monsterPlayed[static_cast<std::size_t>(s)]; }
    void Count(UiSound s) { ++uiPlayed[static_cast<std::size_t>(s)]; }
    void Count(CurrencySound s) { ++currencyPlayed[static_cast<std::size_t>(s)]; }
};

}  // namespace game
