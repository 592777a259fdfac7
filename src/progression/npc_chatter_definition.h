// What one kind of speaker says: the chatter definition of a town NPC or a boss, read from a
// JSON file under the assets folder "NpcChatter" ("NpcChatter/Merchant" is
// assets/NpcChatter/Merchant.json).
//
// A file holds one object whose members are the fields below, by name; a member that is absent,
// null or of the wrong kind keeps its default, and a line or locale font that is not an object is
// skipped. A missing or damaged file gives no definition (the speaker stays silent); a damaged one
// is logged once. One path gives one shared definition for the whole program: every controller of
// that path holds the same object, and so the same lines, whose addresses are the lines' identity
// in the cooldowns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/static_resets.h"

namespace game {

// When a line may be said. The numbers are stored in the definition files.
enum class NpcChatterCondition : std::int32_t {
    None = 0,
    Ambient = 1,
    HpLow = 10,
    MpLow = 11,
    NoHpPotion = 12,
    NoMpPotion = 13,
    LongSession = 14,
    RareInStock = 15,
    CanUpgradeWeapon = 16,
    CanUpgradeEquipment = 17,
    EquipmentLagging = 18,
    EquipmentGap = 19,
    WearingRareGear = 20,
    QuestRewardReady = 21,
    QuestWrongFloor = 22,
    QuestAvailable = 23,
    QuestRewardReadyHard = 24,
    HasGoddessTokens = 25,
    JustRevived = 30,
    FloorFirstEntry = 31,
    FirstMeet = 32,
    Wandering = 33,
    AfterStrongKill = 34,
    AfterUpgrade = 35,
    AfterUpgradeUnique = 36,
    AfterUpgradeLegend = 37,
    BossEncountered = 40,
    AfterSellBase = 50,
    AfterSellBulk = 51,
    AfterSellUnique = 52,
    AfterSellLegend = 53,
    AfterSellRare = 54,
    AfterBuyBase = 70,
    AfterBuyHpPotion = 71,
    AfterBuyMpPotion = 72,
    AfterBuyRare = 73,
    TowerLordEncounter = 80,
    TowerLordRepeatEncounter = 81,
    TowerLordCombatInterval = 82,
    TowerLordPlayerHpLow = 83,
    TowerLordDefeated = 84,
    TowerLordAfterAura = 85,
    TowerLordDifficultyEncounter = 86,
    OtherBossEncounter = 90,
    OtherBossCombatInterval = 91,
    OtherBossPlayerHpLow = 92,
    OtherBossDefeated = 93,
    OtherBossAfterAura = 94,
    OtherBossBarrier = 95,
    OtherBossActivation = 96,
    OtherBossSummonTowerBroken = 97,
    OtherBossTowerEcho = 98,
    OtherBossPhase1 = 100,
    OtherBossPhase2 = 101,
    OtherBossPhase3 = 102,
    OtherBossTeleportAttack = 110,
    OtherBossHealCast = 111,
    OtherBossHealInterrupted = 112,
    OtherBossRoomEcho = 120,
    OtherBossStonePulse = 121,
    OtherBossPhaseShift = 122,
    RealTowerRepeatEncounter = 130,
    RealTowerSkill1 = 131,
    RealTowerSkill2 = 132,
    RealTowerSkill3 = 133,
    AfterFloorClearGatekeeper = 200,
    AfterFloorClearTowerLord = 201,
    FirstMeetSecretRoom = 202,
    FirstMeetSecretRoomBigSale = 203,
    StockHasMultipleLegend = 204,
    StockHasResurrectionPotion = 205,
    StockHasSkillItems = 206,
    AfterBuyUnique = 207,
    AfterBuyLegend = 208,
    AfterBuyConsumableRare = 209,
};

struct NpcChatterDefinition {
    struct Line {
        NpcChatterCondition condition = NpcChatterCondition::Ambient;
        std::string textKo;
        // Key in the string table "NpcChatterTable"; also the line's name in the demon bosses'
        // memory of their last line.
        std::string localizationKey;
        float weight = 1.0f;

        // The weight the choice counts: at least 0.01 (zero and negative weights included).
        float EffectiveWeight() const { return weight < kMinWeight ? kMinWeight : weight; }
        static constexpr float kMinWeight = 0.01f;
    };
    // The bubble font of one locale code (the font's asset name).
    struct LocaleFont {
        std::string locale;
        std::string font;
    };

    static constexpr const char* kFolder = "NpcChatter";
    static constexpr const char* kTextTable = "NpcChatterTable";

    std::string npcId = "Merchant";
    bool contextualBossDialogue = false;
    std::vector<LocaleFont> localeFonts;
    std::string groupId;
    float headYOffset = 2.0f;
    float bubbleWidth = 6.5f;
    float nearRadius = 3.5f;
    float farRadius = 9.0f;
    float speakRadius = 6.5f;
    bool ignoreDistanceFade = false;
    float baseDurationSec = 3.0f;
    float perCharSec = 0.08f;
    float maxDurationSec = 8.0f;
    float globalCooldownSec = 9.0f;
    float perLineCooldownSec = 45.0f;
    float ambientIntervalSec = 18.0f;
    float longSessionSec = 3600.0f;
    int wanderingApproachThreshold = 3;
    std::vector<Line> lines;

    // The font of the first entry whose code equals `locale` exactly (letter case counts); none
    // when no entry matches.
    std::optional<std::string> FontForLocale(std::string_view locale) const;
    // The lines of one condition, in file order, read lazily from the list as it stands.
    auto GetLinesFor(NpcChatterCondition condition) const {
        return lines | std::views::filter([condition](const Line& l) { return l.condition == condition; });
    }

    // The definition a file's text describes; none when the text is not one JSON object.
    static std::optional<NpcChatterDefinition> FromJson(std::string_view text);
    // The shared definition of a path ("NpcChatter/Guard"), read from the assets folder on the
    // first request; none when there is no such file or it is damaged (asked again later, the
    // answer stays none).
    static std::shared_ptr<const NpcChatterDefinition> Load(std::string_view path);
    // Forgets every loaded definition (tests that write their own files).
    static void ForgetLoaded();
};

}  // namespace game
