// The stat an achievement title's bonus feeds.
#pragma once

namespace game {

// Names the stats a title's main, sub and signature bonus can feed. TitleManager uses the number
// as an index into its bonus cache and answers 0 for None, so a new value must stay below its
// kBonusTypeCount to count.
enum class TitleBonusType : int {
    None = 0,
    AttackPer = 1,
    DefencePer = 2,
    HpPer = 3,
    MpPer = 4,
    HpRegenPer = 5,
    MpRegenPer = 6,
    ExpPer = 7,
    GoldPer = 8,
    DropPer = 9,
    MoveSpeedPer = 10,
    CritChancePer = 11,
    CritDamagePer = 12,
    AllAttributeDamagePer = 13,
    FireDamagePer = 14,
    IceDamagePer = 15,
    LightningDamagePer = 16,
    SoulDamagePer = 17,
    SkillDamagePer = 18,
    NormalAttackDamagePer = 19,
    HpStealChancePer = 20,
    SkillDelayDownPer = 21,
    ReviveOnDeath = 22,
    ExecutionThresholdHp = 23,
    SlimeDungeonExpPer = 24,
    DarkShopExtraDiscountPer = 25,
    OtherWorldDungeonGoldPer = 26,
    TreasureChestBonusItem = 27,
    MpStealChancePer = 28,
};

}  // namespace game
