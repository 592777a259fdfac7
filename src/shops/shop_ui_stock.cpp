// The stage shop's stock: the new-floor reset, the roll of a floor's goods, the quick shop and
// the chatter's question about the stock.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "items/drop_item_level_rules.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/ui/graphic.h"
#include "player/pet_manager.h"

#include "shops/shop_lookups.h"
#include "shops/shop_ui.h"
#include "shops/stage_shop_stock.h"

namespace game {

namespace {

using ShopLookups::kManaPotionStep;
using ShopLookups::Uniform;

using Item = ItemInfo::Item;


// Last of the hundred draws 0..99 that still gives a rare body item. The draws 0..72 are rare (73
// in 100), 73..97 normal (25) and 98..99 unique (2).
constexpr int kBodyRareUpTo = 72;
// For rings and earrings the draws split into 53 rare, 45 normal and 2 unique.
constexpr int kAccessoryRareUpTo = 52;
constexpr int kNormalUpTo = 97;

// Indexed by the rarity StageShopRarityOf answers (0 normal, 1 rare, 2 unique), so the order of
// the three bases matters.
constexpr std::array<int, 3> kRingBases{300000, 301000, 302000};
constexpr std::array<int, 3> kEarringBases{320000, 321000, 322000};
constexpr std::array<int, 4> kPotionStacks{20, 40, 80, 160};
constexpr int kElixirStack = 100;
constexpr int kMaxElixir = static_cast<int>(Item::Elixir0) + 5;
// Buff draws 0..19: 0 experience, 1 gold, 2 drop, 3..5 move speed, the rest nothing.
constexpr int kBuffDraws = 20;

// An item of one rolled level: its clamped level, and the tower index its unclamped level names.
struct RolledLevel {
    int level;
    int tower;
};

// Draws once and uses that raw level for both fields. The tower comes from the level before
// clamping, so the two must not be rolled apart.
RolledLevel RollLevel(int a) {
    const int raw = ShopUI::RollItemLevel(a);
    return {DropItemLevelRules::ClampLevel(raw), StageManager::GetTowerTypeWithItemLevel(raw).type};
}

// A rarity other than 1 or 2 falls back to the normal base.
int BaseOf(int rarity, int normal, int rare, int unique) { return rarity == 1 ? rare : rarity == 2 ? unique : normal; }

// Six of the twenty draws give a potion; 0 means no potion, and the caller then adds no entry.
int BuffPotionOf(int draw) {
    switch (draw) {
        case 0: return static_cast<int>(Item::ExpPotion);
        case 1: return static_cast<int>(Item::GoldPotion);
        case 2: return static_cast<int>(Item::DropPotion);
        case 3: case 4: case 5: return static_cast<int>(Item::MoveSpeedPotion);
        default: return 0;
    }
}

}  // namespace

// The tests run upwards, so rareUpTo has to lie below kNormalUpTo. A draw of 60 is rare for a body
// item (up to 72) but normal for an accessory (up to 52).
int StageShopRarityOf(int r, int rareUpTo) {
    if (r <= rareUpTo) return 1;
    if (r <= kNormalUpTo) return 0;
    return 2;
}

// Each equipment item takes its level draw before its rarity draw. Adding, dropping or moving a
// draw changes what a given seed puts in the shop from that point on.
std::vector<StageShopStockEntry> RollStageShopPlan(const StageShopStockInputs& in) {
    std::vector<StageShopStockEntry> out;
    const int a = in.itemLevel;
    const int d = std::clamp(in.difficulty, 0, StageManager::DifficultLvMax - 1);
    const int t = std::clamp(in.tower, 0, StageManager::towerNum - 1);

    const int perKind = a >= 3 ? 3 : a == 2 ? 2 : 1;
    for (std::size_t slot = 0; slot < in.normalTypes.size(); ++slot) {
        for (int i = 0; i < perKind; ++i) {
            const RolledLevel lv = RollLevel(a);
            const int rarity = StageShopRarityOf(Uniform(0, 99), kBodyRareUpTo);
            const int base = BaseOf(rarity, in.normalTypes[slot], in.rareTypes[slot], in.uniqueTypes[slot]);
            out.push_back({lv.level, base + lv.tower, 1});
        }
    }

    if (a >= 2) {
        // This one roll serves all three accessories, so they share level and tower while each
        // draws its own rarity.
        const RolledLevel lv = RollLevel(a);
        for (const auto* bases : {&kRingBases, &kRingBases, &kEarringBases}) {
            const int rarity = StageShopRarityOf(Uniform(0, 99), kAccessoryRareUpTo);
            out.push_back({lv.level, (*bases)[static_cast<std::size_t>(rarity)] + lv.tower, 1});
        }
    }

    const int hp = ShopUI::HpPotionOf(d, t);
    // Eight entries, all health stacks before the mana stacks. At difficulty 2 the sizes are 60,
    // 120, 240 and 480.
    for (int potion : {hp, hp + kManaPotionStep})
        for (int stack : kPotionStacks) out.push_back({1, potion, stack * (d + 1)});

    // The elixir grade is difficulty plus this bonus step: difficulty 0 gives grade 0 below tower
    // 7 and grade 1 from it, and difficulty 1 gives grade 2. From difficulty 4 on the cap holds it
    // at grade 5.
    const int k = d >= 1 || t >= 7 ? 1 : 0;
    out.push_back({1, std::min(static_cast<int>(Item::Elixir0) + d + k, kMaxElixir), kElixirStack * (d + 1)});

    // The count of one or two is drawn only when a potion came up, so a roll without one uses one
    // draw fewer.
    if (const int buff = BuffPotionOf(Uniform(0, kBuffDraws - 1)); buff != 0) out.push_back({1, buff, Uniform(1, 2)});

    if (in.withTicket) out.push_back({1, ShopUI::kReloadTicketItem, 1});
    return out;
}

std::vector<std::shared_ptr<ItemInfo>> RollStageShopStock(const StageShopStockInputs& in) {
    std::vector<std::shared_ptr<ItemInfo>> out;
    for (const StageShopStockEntry& e : RollStageShopPlan(in)) {
        auto item = std::make_shared<ItemInfo>();
        item->SettingItem(e.level, e.id, e.count);
        out.push_back(std::move(item));
    }
    return out;
}

// Floors at 2 or below need no draw. Above that the level is one or two under the floor's, less
// the step: a = 45 draws 43 or 44 and answers 42 or 43.
int ShopUI::RollItemLevel(int a) {
    if (a == 2) return 1;
    if (a < 2) return a;
    // The step grows with the floor: 0 up to 30, 1 from 31, 2 from 60, 3 from 90.
    const int step = a <= 30 ? 0 : a < 60 ? 1 : a < 90 ? 2 : 3;
    return Uniform(a - 2, a - 1) - step;
}

// Clamps its own arguments, so it can be called with raw values. The default branch serves
// difficulties 2 to 5: difficulty 3 gives hp0 + 5 up to tower 5 and hp0 + 6 beyond.
int ShopUI::HpPotionOf(int difficulty, int tower) {
    const int hp0 = static_cast<int>(Item::HpPotion0);
    const int d = std::clamp(difficulty, 0, StageManager::DifficultLvMax - 1);
    const int t = std::clamp(tower, 0, StageManager::towerNum - 1);
    switch (d) {
        case 0: return hp0 + (t <= 2 ? 0 : t <= 8 ? 1 : 2);
        case 1: return hp0 + (t <= 1 ? 2 : t <= 9 ? 3 : 4);
        case 6: return hp0 + 8;
        case 7: return static_cast<int>(Item::HpPerPotion0);
        case 8: return static_cast<int>(Item::HpPerPotion0) + 1;
        default: return hp0 + 2 + d + (t <= 5 ? 0 : 1);
    }
}

// Prepares a new floor without rolling goods. SetStageShopItems reads reloadOk, so it has to run
// after this reset for the floor's stock to hold a reload ticket.
void ShopUI::SetStageShopItemsPlusSet() {
    reloadOk = false;
    selledItems.clear();
    // The buy-back tab's icon, built with the screen; a screen without it is left alone.
    if (rt::GameObject* icon = PanelPart(kReBuyIconPath))
        if (auto* img = icon->getComponent<rt::Image>()) img->setColor(invenNoneIconColor);
    markOn = true;
    if (auto* dungeon = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager")) dungeon->ShopNpcMarkOn(true);
}

void ShopUI::SetStageShopItems() {
    // Cleared before the stage is looked up, so without a stage the shop stays empty and does not
    // keep old goods.
    shopItems.clear();
    const StageManager* stage = Stage();
    if (!stage) return;
    const int stageLevel = stage->GetStageLevel();
    StageShopStockInputs in;
    in.difficulty = stage->GetDifficultLevel();
    in.tower = StageManager::GetTowerTypeWithItemLevel(stageLevel).type;
    in.itemLevel = MonsterInfo::GetStageDropItemLevel(stageLevel, in.difficulty, 0);
    // ReloadOk sets reloadOk before it calls this, which keeps a second ticket out of the reloaded
    // stock.
    in.withTicket = !reloadOk;
    in.normalTypes = sellItemNormalTypes;
    in.rareTypes = sellItemRareTypes;
    in.uniqueTypes = sellItemUniqeTypes;
    // The stock draws from a stream of its own (a test's scripted draws stay in charge), so a
    // seed repeats each floor's goods and the floor's fights draw what they would without a shop.
    std::optional<rt::Random::ScopedSource> ownDraws;
    // The optional lives until the function returns, so the draws made while the records are built
    // come from this stream too.
    if (!rt::Random::scoped()) ownDraws.emplace(rt::Random::stream(kStockRandomStream));
    shopItems = RollStageShopStock(in);
}

// Opens the shop away from the merchant only while the merchant fairy is the set pet, and does
// nothing if the panel is already open.
void ShopUI::ClickQuickShopButton() {
    if (panelOn) return;
    const PetManager* pets = rt::findComponent<PetManager>(scene(), "GameManager");
    if (pets && pets->IsNowSettingPet(static_cast<int>(PetManager::PetType::MerchantFairy))) SetShopPanel(true);
}

// The reload ticket is left out whatever its rarity, so it cannot count as rare stock by itself.
bool ShopUI::ChatterHasRareStock() const {
    for (const Entry& e : shopItems)
        if (e && e->id() != kReloadTicketItem && e->ThisItemRarity() > 1) return true;
    return false;
}

}  // namespace game
