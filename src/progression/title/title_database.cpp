/*
 * Holds the fixed table of titles and answers lookups on it. The table is built once, on the first
 * request, by a row helper that turns one line of arguments into a full definition; from then on
 * it is only read. The lookup by id keeps a second static, a hash map of pointers into that same
 * table, so the two share storage and the table must stay in place while the map is in use. The
 * id-to-text switch stands apart: it reads neither the table nor the map, so a new title has to be
 * added there as well as in the rows.
 */
#include "progression/title/title_database.h"

#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace game {

namespace {

// Turns one table line into a definition, so that the rows below stay two lines each. The three
// bonus pairs have the same types, so swapping main, sub and signature still compiles and silently
// changes the title; the order of the arguments is the only guard. Thresholds are 64-bit because
// Tycoon's last one, 10000000000, does not fit in 32 bits.
TitleDefinition Row(TitleId id, TitleCategory category, const char* stem, TitleCondition condition,
                    std::initializer_list<std::int64_t> thresholds, bool stageOneOnly, std::int32_t extraIndex,
                    TitleBonusType mainBonus, float mainValue, TitleBonusType subBonus, float subValue,
                    TitleBonusType signatureBonus, float signatureValue, const char* fallbackName) {
    TitleDefinition d;
    d.id = id;
    d.category = category;
    // Both text keys come from the one stem, so "Wanderer" gives "Title_Name_Wanderer" and
    // "Title_Desc_Wanderer". The stem need not equal the enumerator: Slayer passes "MonsterSlayer"
    // and gets "Title_Name_MonsterSlayer", while IdName gives "Slayer" for it. Building a key from
    // IdName would therefore miss that title.
    d.nameKey = std::string("Title_Name_") + stem;
    d.descKey = std::string("Title_Desc_") + stem;
    // In the table this flag goes with the length of the threshold list: each row that sets it has
    // exactly one threshold, and the rows that leave it false have three, or four for
    // DestinedChallenger. Nothing here checks that the two agree, so change them together.
    d.stageOneOnly = stageOneOnly;
    d.condition = condition;
    // Thresholds are taken in the order written, without sorting or checking. Every row lists them
    // in rising order, and a new row should do the same, since the position in the list is the
    // only thing that tells one step from the next.
    d.thresholds = thresholds;
    // Tells apart rows that share a condition. Six rows use DemonBossDefeated: ReaperHunter,
    // DarkLordSlayer and DarkDragonSlayer pass -100, -200 and -300, while OathShatterer,
    // BoneTerminator and EmberSuppressor pass 0, 1 and 2. For OathShatterer 0 is thus a real
    // index, whereas the rows with other conditions simply pass 0. The field is signed because of
    // the negative values.
    d.extraIndex = extraIndex;
    d.mainBonus = mainBonus;
    d.mainValue = mainValue;
    // An absent bonus is written as TitleBonusType::None with 0.0f, so the type, not the value,
    // says whether the slot is filled. Only GoddessBlessing, OathShatterer and EmberSuppressor
    // fill the sub slot, and only BoneTerminator fills the signature slot, with ReviveOnDeath at
    // 0.03; it leaves its sub slot at None, so a filled signature does not imply a filled sub.
    d.subBonus = subBonus;
    d.subValue = subValue;
    d.signatureBonus = signatureBonus;
    d.signatureValue = signatureValue;
    // A Korean display name given as a literal in the table itself, independent of the two text
    // keys. The source has to keep its encoding when it is edited, or these names turn into broken
    // characters.
    d.fallbackName = fallbackName;
    return d;
}

// Makes the whole table by value. A braced list hands its elements to the vector as copies, so
// each definition with its strings is built and then copied once; that cost is paid a single time,
// because the only caller keeps the result in a static.
std::vector<TitleDefinition> BuildRows() {
    // Row order is the order in which All() presents the titles, and it is not grouped by
    // category: Journey, Training and Special rows appear again after the DemonRealm ones. Code
    // that wants one category has to filter on the field, not take a range. Main values run from
    // 0.01 to 0.15, except TreasureHunter, whose TreasureChestBonusItem is 1.0, so a value has to
    // be read together with its bonus type. DestinedChallenger and FirstStep start their
    // thresholds at 0, so a zero there is a genuine first step, not an empty entry.
    return {
        Row(TitleId::Wanderer, TitleCategory::Journey, "Wanderer", TitleCondition::PlayTimeMinutes, {3000, 9000, 30000}, false, 0,
            TitleBonusType::ExpPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "방랑자"),
        Row(TitleId::Slayer, TitleCategory::Journey, "MonsterSlayer", TitleCondition::KilledMonster, {10000, 100000, 500000}, false, 0,
            TitleBonusType::AttackPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "몬스터 슬레이어"),
        Row(TitleId::Tycoon, TitleCategory::Journey, "Tycoon", TitleCondition::GoldEarnedTotal, {1000000, 100000000, 10000000000LL}, false, 0,
            TitleBonusType::GoldPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "거상"),
        Row(TitleId::LegendaryDiscoverer, TitleCategory::Journey, "LegendaryDiscoverer", TitleCondition::FirstLegendaryFound, {1}, true, 0,
            TitleBonusType::AttackPer, 0.03f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "전설 발견자"),
        Row(TitleId::Collector, TitleCategory::Journey, "Collector", TitleCondition::SpecialLegendaryCount, {3, 10, 30}, false, 0,
            TitleBonusType::DropPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "컬렉터"),
        Row(TitleId::DestinedChallenger, TitleCategory::Journey, "DestinedChallenger", TitleCondition::DifficultyTier, {0, 1, 2, 3}, false, 0,
            TitleBonusType::AttackPer, 0.04f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "숙명의 도전자"),
        Row(TitleId::FirstStep, TitleCategory::Journey, "FirstStep", TitleCondition::FirstStepProgress, {0, 1, 2}, false, 0,
            TitleBonusType::GoldPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "첫 발걸음"),
        Row(TitleId::RelicCollector, TitleCategory::Journey, "RelicCollector", TitleCondition::ArtifactCollectedTypes, {5, 10, 20}, false, 0,
            TitleBonusType::DropPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "유물 수집가"),
        Row(TitleId::Adept, TitleCategory::Training, "Adept", TitleCondition::PlayerLevel, {50, 150, 300}, false, 0,
            TitleBonusType::ExpPer, 0.09f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "숙련자"),
        Row(TitleId::ManaBearer, TitleCategory::Training, "ManaBearer", TitleCondition::MaxMP, {5000, 50000, 250000}, false, 0,
            TitleBonusType::MpPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "마력 보유자"),
        Row(TitleId::Immortal, TitleCategory::Training, "Immortal", TitleCondition::RebornCount, {10, 100, 500}, false, 0,
            TitleBonusType::HpRegenPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "불사신"),
        Row(TitleId::FireBreath, TitleCategory::Training, "FireBreath", TitleCondition::FireDamagePercent, {100, 300, 500}, false, 0,
            TitleBonusType::FireDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "불꽃의 숨결"),
        Row(TitleId::IceBreath, TitleCategory::Training, "IceBreath", TitleCondition::IceDamagePercent, {100, 300, 500}, false, 0,
            TitleBonusType::IceDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "빙결의 숨결"),
        Row(TitleId::LightningBreath, TitleCategory::Training, "LightningBreath", TitleCondition::LightningDamagePercent, {100, 300, 500}, false, 0,
            TitleBonusType::LightningDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "번개의 숨결"),
        Row(TitleId::SoulBreath, TitleCategory::Training, "SoulBreath", TitleCondition::NormalDamagePercent, {100, 300, 500}, false, 0,
            TitleBonusType::SoulDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "영혼의 숨결"),
        Row(TitleId::SwiftWind, TitleCategory::Training, "SwiftWind", TitleCondition::MoveSpeedMul, {140, 180, 220}, false, 0,
            TitleBonusType::MoveSpeedPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "질풍"),
        Row(TitleId::SkillMaster, TitleCategory::Training, "SkillMaster", TitleCondition::SkillUsed, {10000, 100000, 500000}, false, 0,
            TitleBonusType::SkillDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "달인"),
        Row(TitleId::AncientVisitor, TitleCategory::Special, "AncientVisitor", TitleCondition::AncientRoomVisited, {1}, true, 0,
            TitleBonusType::HpPer, 0.03f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "고대의 방문자"),
        Row(TitleId::ReaperHunter, TitleCategory::Special, "ReaperHunter", TitleCondition::DemonBossDefeated, {1, 2, 3}, false, -100,
            TitleBonusType::CritDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "사신 사냥꾼"),
        Row(TitleId::DarkLordSlayer, TitleCategory::Special, "DarkLordSlayer", TitleCondition::DemonBossDefeated, {1, 2, 3}, false, -200,
            TitleBonusType::AttackPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "마왕을 처치한 자"),
        Row(TitleId::DarkDragonSlayer, TitleCategory::Special, "DarkDragonSlayer", TitleCondition::DemonBossDefeated, {1, 2, 3}, false, -300,
            TitleBonusType::AllAttributeDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "마룡을 처치한 자"),
        Row(TitleId::GoddessBlessing, TitleCategory::Special, "GoddessBlessing", TitleCondition::GoddessTokenAllOwned, {1}, true, 0,
            TitleBonusType::HpPer, 0.01f, TitleBonusType::MpPer, 0.01f, TitleBonusType::None, 0.0f, "여신의 가호"),
        Row(TitleId::DarkShopRegular, TitleCategory::Special, "DarkShopRegular", TitleCondition::DarkShopPurchaseCount, {100, 500, 2000}, false, 0,
            TitleBonusType::DarkShopExtraDiscountPer, 0.1f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "암상인의 단골"),
        Row(TitleId::TreasureHunter, TitleCategory::Hidden, "TreasureHunter", TitleCondition::TreasureChestBroken, {20}, true, 0,
            TitleBonusType::TreasureChestBonusItem, 1.0f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "보물 사냥꾼"),
        Row(TitleId::SlimeSlayer, TitleCategory::Hidden, "SlimeSlayer", TitleCondition::SlimeDungeonKilled, {5000, 30000, 100000}, false, 0,
            TitleBonusType::SlimeDungeonExpPer, 0.15f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "슬라임 슬레이어"),
        Row(TitleId::FlashExecutor, TitleCategory::Hidden, "FlashExecutor", TitleCondition::BossKilledFast30s, {1, 5, 15}, false, 0,
            TitleBonusType::CritDamagePer, 0.1f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "일격필멸"),
        Row(TitleId::Unscathed, TitleCategory::Hidden, "Unscathed", TitleCondition::NoDamageClearCount, {1, 10, 50}, false, 0,
            TitleBonusType::DefencePer, 0.1f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "흠집 없는 자"),
        Row(TitleId::Meditator, TitleCategory::Hidden, "Meditator", TitleCondition::MeditationSeconds, {1800, 3600, 7200}, false, 0,
            TitleBonusType::MpRegenPer, 0.1f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "명상가"),
        Row(TitleId::ProvenChallenger, TitleCategory::Hidden, "ProvenChallenger", TitleCondition::OtherWorldDungeonCleared, {10, 30, 100}, false, 0,
            TitleBonusType::OtherWorldDungeonGoldPer, 0.15f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "증명된 도전자"),
        Row(TitleId::Storyteller, TitleCategory::Hidden, "Storyteller", TitleCondition::NpcDialogueSeenCount, {30, 50, 9999}, false, 0,
            TitleBonusType::GoldPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "이야기꾼"),
        Row(TitleId::DawnSleep, TitleCategory::Hidden, "DawnSleep", TitleCondition::DawnLogin, {1}, true, 0,
            TitleBonusType::ExpPer, 0.05f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "새벽잠"),
        Row(TitleId::BeyondTheWall, TitleCategory::Hidden, "BeyondTheWall", TitleCondition::SecretRoomFound, {10, 30, 50}, false, 0,
            TitleBonusType::GoldPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "벽 너머의 비밀"),
        Row(TitleId::Unwavering, TitleCategory::Hidden, "Unwavering", TitleCondition::NormalAttackBossKill, {1, 5, 15}, false, 0,
            TitleBonusType::AttackPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "흔들림 없는 자"),
        Row(TitleId::ForgottenName, TitleCategory::Hidden, "ForgottenName", TitleCondition::NoTitleEquippedHours, {20}, true, 0,
            TitleBonusType::DropPer, 0.02f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "잊혀진 이름"),
        Row(TitleId::RisenFromDefeat, TitleCategory::Hidden, "RisenFromDefeat", TitleCondition::DeathCount, {10, 50, 100}, false, 0,
            TitleBonusType::HpPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "패배에서 일어남"),
        Row(TitleId::OathShatterer, TitleCategory::DemonRealm, "OathShatterer", TitleCondition::DemonBossDefeated, {6, 7, 8}, false, 0,
            TitleBonusType::DefencePer, 0.05f, TitleBonusType::HpPer, 0.03f, TitleBonusType::None, 0.0f, "맹세의 파훼자"),
        Row(TitleId::BoneTerminator, TitleCategory::DemonRealm, "BoneTerminator", TitleCondition::DemonBossDefeated, {6, 7, 8}, false, 1,
            TitleBonusType::HpStealChancePer, 0.02f, TitleBonusType::None, 0.0f, TitleBonusType::ReviveOnDeath, 0.03f, "백골의 종식자"),
        Row(TitleId::EmberSuppressor, TitleCategory::DemonRealm, "EmberSuppressor", TitleCondition::DemonBossDefeated, {6, 7, 8}, false, 2,
            TitleBonusType::MpStealChancePer, 0.02f, TitleBonusType::MpPer, 0.03f, TitleBonusType::None, 0.0f, "잿불의 진압자"),
        Row(TitleId::Novice, TitleCategory::Journey, "Novice", TitleCondition::AlwaysTrue, {1}, true, 0,
            TitleBonusType::ExpPer, 0.02f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "초심자"),
        Row(TitleId::WorldGuardian, TitleCategory::Journey, "WorldGuardian", TitleCondition::ChallengeCleared, {1}, true, 0,
            TitleBonusType::AttackPer, 0.02f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "세계의 수호자"),
        Row(TitleId::PeaceEnvoy, TitleCategory::Journey, "PeaceEnvoy", TitleCondition::VillageReturned, {100, 500, 2000}, false, 0,
            TitleBonusType::GoldPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "평화의 사도"),
        Row(TitleId::BossHunter, TitleCategory::Journey, "BossHunter", TitleCondition::AnyBossKilled, {50, 300, 1500}, false, 0,
            TitleBonusType::NormalAttackDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "보스 헌터"),
        Row(TitleId::EliteAdventurer, TitleCategory::Journey, "EliteAdventurer", TitleCondition::MythicCleared, {1}, true, 0,
            TitleBonusType::ExpPer, 0.03f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "특급 모험가"),
        Row(TitleId::FlameAdventurer, TitleCategory::Training, "FlameAdventurer", TitleCondition::FlameSkillBossKill, {10, 50, 200}, false, 0,
            TitleBonusType::FireDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "불꽃의 모험가"),
        Row(TitleId::FrostAdventurer, TitleCategory::Training, "FrostAdventurer", TitleCondition::FrostSkillBossKill, {10, 50, 200}, false, 0,
            TitleBonusType::IceDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "빙결의 모험가"),
        Row(TitleId::LightningAdventurer, TitleCategory::Training, "LightningAdventurer", TitleCondition::LightningSkillBossKill, {10, 50, 200}, false, 0,
            TitleBonusType::LightningDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "번개의 모험가"),
        Row(TitleId::SoulAdventurer, TitleCategory::Training, "SoulAdventurer", TitleCondition::SoulSkillBossKill, {10, 50, 200}, false, 0,
            TitleBonusType::SoulDamagePer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "영혼의 모험가"),
        Row(TitleId::RemainsCleaner, TitleCategory::Special, "RemainsCleaner", TitleCondition::DemonBossesUnlocked, {5, 10, 13}, false, 0,
            TitleBonusType::AttackPer, 0.06f, TitleBonusType::None, 0.0f, TitleBonusType::None, 0.0f, "잔재 처리자"),    };
}

}  // namespace

// Builds the rows on the first call and returns the same vector each time after that. Being a
// local static, it is ready even for callers that run during static initialization, and the
// language makes the first call from several threads build it only once. The const reference keeps
// callers from adding rows, which could move the elements and break the pointers Get hands out.
const std::vector<TitleDefinition>& TitleDatabase::All() {
    static const std::vector<TitleDefinition> rows = BuildRows();
    return rows;
}

// Finds a definition through the hash map instead of scanning the rows. The result points into the
// table of All(), so the caller does not own it and must not delete it, and it stays valid until
// the statics are destroyed at exit. An id without a row gives nullptr, TitleId::None among them,
// so test the result before use.
const TitleDefinition* TitleDatabase::Get(TitleId id) {
    // Filled by a lambda run once, on the first Get. It calls All(), so the table is complete
    // before the map is, and statics are destroyed in the reverse order: the map goes first and
    // never outlives the rows it points to.
    static const std::unordered_map<std::int32_t, const TitleDefinition*> index = [] {
        std::unordered_map<std::int32_t, const TitleDefinition*> m;
        // The loop variable has to be a reference: with a copy, &d would be the address of a local
        // that is gone after each pass. emplace does not overwrite an existing key, so if two rows
        // had the same id, Get would return the earlier one while All() still listed both.
        for (const TitleDefinition& d : All()) m.emplace(static_cast<std::int32_t>(d.id), &d);
        return m;
    }();
    // The id gets the same cast as the keys had when the map was filled; both sides have to change
    // together.
    const auto it = index.find(static_cast<std::int32_t>(id));
    return it == index.end() ? nullptr : it->second;
}

// Gives the enumerator's name as a string literal, which needs no freeing and lives as long as the
// program. It works for ids without a row too, since it does not consult the table.
const char* TitleDatabase::IdName(TitleId id) {
    // There is no default label, so a compiler with switch warnings on can point out an enumerator
    // that has no case. Adding a default would silence that.
    switch (id) {
    case TitleId::Wanderer: return "Wanderer";
    case TitleId::Slayer: return "Slayer";
    case TitleId::Tycoon: return "Tycoon";
    case TitleId::LegendaryDiscoverer: return "LegendaryDiscoverer";
    case TitleId::Collector: return "Collector";
    case TitleId::DestinedChallenger: return "DestinedChallenger";
    case TitleId::FirstStep: return "FirstStep";
    case TitleId::RelicCollector: return "RelicCollector";
    case TitleId::Adept: return "Adept";
    case TitleId::ManaBearer: return "ManaBearer";
    case TitleId::Immortal: return "Immortal";
    case TitleId::FireBreath: return "FireBreath";
    case TitleId::IceBreath: return "IceBreath";
    case TitleId::LightningBreath: return "LightningBreath";
    case TitleId::SoulBreath: return "SoulBreath";
    case TitleId::SwiftWind: return "SwiftWind";
    case TitleId::SkillMaster: return "SkillMaster";
    case TitleId::AncientVisitor: return "AncientVisitor";
    case TitleId::ReaperHunter: return "ReaperHunter";
    case TitleId::DarkLordSlayer: return "DarkLordSlayer";
    case TitleId::DarkDragonSlayer: return "DarkDragonSlayer";
    case TitleId::GoddessBlessing: return "GoddessBlessing";
    case TitleId::DarkShopRegular: return "DarkShopRegular";
    case TitleId::TreasureHunter: return "TreasureHunter";
    case TitleId::SlimeSlayer: return "SlimeSlayer";
    case TitleId::FlashExecutor: return "FlashExecutor";
    case TitleId::Unscathed: return "Unscathed";
    case TitleId::Meditator: return "Meditator";
    case TitleId::ProvenChallenger: return "ProvenChallenger";
    case TitleId::Storyteller: return "Storyteller";
    case TitleId::DawnSleep: return "DawnSleep";
    case TitleId::BeyondTheWall: return "BeyondTheWall";
    case TitleId::Unwavering: return "Unwavering";
    case TitleId::ForgottenName: return "ForgottenName";
    case TitleId::RisenFromDefeat: return "RisenFromDefeat";
    case TitleId::OathShatterer: return "OathShatterer";
    case TitleId::BoneTerminator: return "BoneTerminator";
    case TitleId::EmberSuppressor: return "EmberSuppressor";
    case TitleId::Novice: return "Novice";
    case TitleId::WorldGuardian: return "WorldGuardian";
    case TitleId::PeaceEnvoy: return "PeaceEnvoy";
    case TitleId::BossHunter: return "BossHunter";
    case TitleId::EliteAdventurer: return "EliteAdventurer";
    case TitleId::FlameAdventurer: return "FlameAdventurer";
    case TitleId::FrostAdventurer: return "FrostAdventurer";
    case TitleId::LightningAdventurer: return "LightningAdventurer";
    case TitleId::SoulAdventurer: return "SoulAdventurer";
    case TitleId::RemainsCleaner: return "RemainsCleaner";    case TitleId::None: break;
    }
    // Reached by TitleId::None, and also by any value that matches no case, such as a number cast
    // to TitleId that names no title. The text "None" therefore does not prove that the id was
    // TitleId::None.
    return "None";
}

}  // namespace game
