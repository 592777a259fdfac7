// Creating and upgrading artifacts, and whether one can be upgraded now.
//
// A purchase pays the cost list of the artifact's current level: Zirl (10007) through the
// player, every other id in units counted over the bag and the unlocked storage pages. The
// check looks at the need of each id summed over the list (a list naming an id twice asks for
// both counts), so the payment that follows cannot run short midway; should a container still
// refuse a removal, everything the purchase took goes back where it came from (items to the bag
// or their page, the Zirl to the player) and the level stays. A gold entry (10006) makes a step
// unaffordable without a message. The whole purchase is one commit of the save.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "artifacts/artifact_file_helpers.h"
#include "artifacts/artifact_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "player/player_info.h"
#include "player/player_lookup.h"

namespace game {

namespace {

using artifact_files::Index;
using artifact_files::InRange;
using artifact_files::kInventoryTable;
using artifact_files::kUpgradeTable;
using artifact_files::LevelKey;

using Material = ArtifactManager::UpgradeMaterial;
using Category = ArtifactManager::ArtifactCategory;

constexpr int kGoldId = 10006;
constexpr int kZirlId = 10007;
constexpr int kBagPage = -1;
constexpr const char* kTag = "[Artifact] ";

// The Korean text of each toast, shown should its table lack the key.
struct ToastText {
    const char* key;
    const char* korean;
};
constexpr ToastText kKoreanToasts[] = {
    {"UpgradeMax", "더 이상 강화할 수 없습니다."},
    {"UpgradeOk", "강화에 성공했습니다!"},
    {"NotEnoughGem", "질이 부족합니다."},
    {"NotEnoughMaterial", "재료가 부족합니다."},
    {"CreateOkMent", "유물을 제작했습니다!"},
};

int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

// What the player holds, asked once per id within one answer (the badge walk asks about many
// artifacts sharing the same materials).
class Holdings {
public:
    Holdings(const ArtifactManager& artifacts, const PlayerInfo* player)
        : artifacts_(artifacts), zirls_(player ? std::optional<std::int64_t>(player->GetHaveZirls()) : std::nullopt) {}

    // The Zirl balance; none without a player (no Zirl entry is then covered).
    std::optional<std::int64_t> Zirls() const { return zirls_; }
    std::int64_t Units(int item) {
        for (const auto& [id, units] : units_)
            if (id == item) return units;
        const std::int64_t units = artifacts_.GetTotalMaterialNum(item);
        units_.emplace_back(item, units);
        return units;
    }

private:
    const ArtifactManager& artifacts_;
    std::optional<std::int64_t> zirls_;
    std::vector<std::pair<int, std::int64_t>> units_;
};

enum class Shortfall { None, Zirl, Gold, Item };

// The first entry, in list order, that the holdings do not cover, each entry needing its id's
// counts summed over the entries up to it; None when the whole list is covered. An entry asking
// for fewer than 1 unit asks for nothing.
Shortfall FirstShortfall(const std::vector<Material>& list, Holdings& holdings) {
    std::vector<std::pair<int, std::int64_t>> needSoFar;
    for (const Material& m : list) {
        if (m.item == kGoldId) return Shortfall::Gold;
        if (m.num < 1) continue;
        auto it = std::find_if(needSoFar.begin(), needSoFar.end(), [&](const auto& n) { return n.first == m.item; });
        if (it == needSoFar.end()) {
            needSoFar.emplace_back(m.item, 0);
            it = std::prev(needSoFar.end());
        }
        it->second += m.num;
        const std::int64_t need = it->second;
        if (m.item == kZirlId) {
            const std::optional<std::int64_t> zirls = holdings.Zirls();
            if (!zirls || *zirls < need) return Shortfall::Zirl;
        } else if (holdings.Units(m.item) < need) {
            return Shortfall::Item;
        }
    }
    return Shortfall::None;
}

// Artifact i is below its max level and its current list is covered; false for a level with
// no list (a damaged stored level).
bool Upgradable(const ArtifactManager& artifacts, int i, Holdings& holdings) {
    if (!InRange(i)) return false;
    const int lv = artifacts.GetArtifactLevel(i);
    if (lv >= artifacts.GetArtifactMaxLevel(i)) return false;
    const std::vector<Material>* list = artifacts.GetUpgradeMatInfo(i, lv);
    return list && FirstShortfall(*list, holdings) == Shortfall::None;
}

bool InCategory(const ArtifactManager& artifacts, int i, Category category) {
    return category == Category::All || artifacts.GetArtifactCategory(i) == category;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The purchase

bool ArtifactManager::TryBuyArtifact(int num) {
    if (!InRange(num)) return false;
    rt::SaveScope scope;  // the payment and the new level: one commit

    const int lv = GetArtifactLevel(num);
    if (lv >= GetArtifactMaxLevel(num)) {
        CraftToast(kUpgradeTable, "UpgradeMax", 2);
        return false;
    }
    const std::vector<UpgradeMaterial>* list = GetUpgradeMatInfo(num, lv);
    if (!list) {
        // Only a damaged stored level (below 0) or a row short of lists gets here.
        if (!unpayableLevelLogged[Index(num)]) {
            unpayableLevelLogged[Index(num)] = true;
            rt::Log::warning(std::string(kTag) + "artifact " + ArtifactEnumName(num) + " has level " +
                             std::to_string(lv) + ", which has no cost list; it cannot be created or upgraded");
        }
        return false;
    }

    PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    Holdings holdings(*this, player);
    switch (FirstShortfall(*list, holdings)) {
        case Shortfall::None:
            break;
        case Shortfall::Zirl:
            CraftToast(kInventoryTable, "NotEnoughGem", 2);
            return false;
        case Shortfall::Item:
            CraftToast(kInventoryTable, "NotEnoughMaterial", 2);
            return false;
        case Shortfall::Gold:
            return false;
    }

    std::vector<MaterialTaken> taken;
    std::int64_t zirlPaid = 0;
    bool paid = true;
    for (const UpgradeMaterial& m : *list) {
        if (m.num < 1) continue;
        if (m.item == kZirlId) {
            if (!player || !player->UseZirl(m.num)) {
                paid = false;
                break;
            }
            zirlPaid += m.num;
            ShowTopBarZirls();
        } else if (m.item == kGoldId || !TakeMaterial(m.item, m.num, taken)) {
            paid = false;
            break;
        }
    }
    if (!paid) {
        rt::Log::warning(std::string(kTag) + "a removal was refused while paying for " + ArtifactEnumName(num) +
                         "; everything taken is put back and the level stays " + std::to_string(lv));
        PutBack(taken, ClampToInt(zirlPaid));
        CraftToast(kInventoryTable, "NotEnoughMaterial", 2);
        return false;
    }

    const int newLv = lv + 1;
    artifactLvs[Index(num)] = newLv;
    rt::SecurePrefs::setInt(LevelKey(num), newLv);
    SetAbilitys();
    if (newLv == 1)
        CraftToast(kInventoryTable, "CreateOkMent", 1);
    else
        CraftToast(kUpgradeTable, "UpgradeOk", 1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Materials over the bag and the storage pages

int ArtifactManager::GetTotalMaterialNum(int item) const {
    std::int64_t sum = 0;
    if (const InventoryManager* bag = CachedSibling(*this, inventoryManager)) sum += bag->GetItemAmountNum(item);
    if (const StorageManager* storage = CachedSibling(*this, storageManager)) {
        for (int page = 0; page < StorageManager::maxStorageNum; ++page)
            if (storage->GetStoragePossible(page)) sum += storage->GetItemAmountNum(item, page);
    }
    return ClampToInt(sum);
}

bool ArtifactManager::UseMaterialFromInventoryAndStorage(int item, int needNum) {
    rt::SaveScope scope;
    if (needNum < 0) return false;
    if (needNum == 0) return true;
    // Nothing is taken unless every unit is there, and a refused removal puts back its part.
    if (GetTotalMaterialNum(item) < needNum) return false;
    std::vector<MaterialTaken> taken;
    if (TakeMaterial(item, needNum, taken)) return true;
    PutBack(taken, 0);
    return false;
}

bool ArtifactManager::TakeMaterial(int item, int needNum, std::vector<MaterialTaken>& taken) {
    if (needNum < 0) return false;
    InventoryManager* bag = CachedSibling(*this, inventoryManager);
    StorageManager* storage = CachedSibling(*this, storageManager);
    // One removal; what it took is measured, so a refusal after a partial removal is put back too.
    auto take = [&](int page, int held, auto&& remove, auto&& count) {
        const int n = std::min(held, needNum);
        const bool ok = remove(n);
        const int took = held - count();
        if (took > 0) taken.push_back({item, page, took});
        if (ok) needNum -= n;
        return ok;
    };
    if (bag) {
        const int held = bag->GetItemAmountNum(item);
        if (held > 0 && needNum > 0 &&
            !take(kBagPage, held, [&](int n) { return TakeFromInventory(item, n); },
                  [&] { return bag->GetItemAmountNum(item); })) {
            return false;
        }
    }
    for (int page = 0; storage && page < StorageManager::maxStorageNum && needNum > 0; ++page) {
        if (!storage->GetStoragePossible(page)) continue;
        const int held = storage->GetItemAmountNum(item, page);
        if (held <= 0) continue;
        if (!take(page, held, [&](int n) { return TakeFromStoragePage(item, n, page); },
                  [&] { return storage->GetItemAmountNum(item, page); })) {
            return false;
        }
    }
    return needNum == 0;
}

bool ArtifactManager::TakeFromInventory(int item, int num) {
    InventoryManager* bag = CachedSibling(*this, inventoryManager);
    return bag && bag->UseMaterialItem(item, num);
}

bool ArtifactManager::TakeFromStoragePage(int item, int num, int page) {
    StorageManager* storage = CachedSibling(*this, storageManager);
    return storage && storage->DeleteMaterialItem(item, num, page);
}

void ArtifactManager::PutBack(const std::vector<MaterialTaken>& taken, int zirlPaid) {
    InventoryManager* bag = CachedSibling(*this, inventoryManager);
    StorageManager* storage = CachedSibling(*this, storageManager);
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        bool back = false;
        if (it->page == kBagPage) {
            // The units came out of the bag's stacks in this purchase, so they fit again; should
            // they not, the bag puts them on the ground at the player's feet.
            back = bag != nullptr;
            for (int left = it->num; bag && left > 0;) {
                const int n = std::min(left, InventoryManager::maxItemNum);
                ItemInfo stack;
                stack.SettingItem(0, it->item, n);
                back = bag->GetItem(stack, false) && back;
                left -= n;
            }
        } else {
            back = storage && storage->ReturnMaterialItem(it->item, it->num, it->page);
        }
        if (!back) {
            rt::Log::error(std::string(kTag) + "could not put back " + std::to_string(it->num) + " of item " +
                           std::to_string(it->item) + (it->page == kBagPage ? " into the bag" : " on storage page " +
                                                                                                    std::to_string(it->page)));
        }
    }
    if (zirlPaid > 0) {
        if (PlayerInfo* player = FindPlayerInfo(scene(), pInfo)) player->GetZirls(zirlPaid);
        ShowTopBarZirls();
    }
}

// ---------------------------------------------------------------------------------------------
// Affordability and the badges

bool ArtifactManager::GetUpgradePossibleArtifact(int i) const {
    Holdings holdings(*this, FindPlayerInfo(scene(), pInfo));
    return Upgradable(*this, i, holdings);
}

bool ArtifactManager::GetUpgradePossibleArtifact() const {
    if (!allArtifactNotificationOn) return false;
    return HasUpgradePossibleInCategory(ArtifactCategory::All);
}

bool ArtifactManager::HasUpgradePossibleInCategory(ArtifactCategory category) const {
    Holdings holdings(*this, FindPlayerInfo(scene(), pInfo));
    for (int i = 0; i < kArtifactNum; ++i) {
        if (InCategory(*this, i, category) && GetArtifactNotificationOn(i) && Upgradable(*this, i, holdings))
            return true;
    }
    return false;
}

ArtifactManager::ArtifactCategory ArtifactManager::GetFirstCategoryWithUpgradeNotification() const {
    for (ArtifactCategory c : {ArtifactCategory::Normal, ArtifactCategory::Special, ArtifactCategory::Slime})
        if (HasUpgradePossibleInCategory(c)) return c;
    return ArtifactCategory::All;
}

// ---------------------------------------------------------------------------------------------
// What the player sees

void ArtifactManager::ShowTopBarZirls() {
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    if (rt::Text* text = zirlTx.get(); text && player) text->setText(rt::Format::number(player->GetHaveZirls(), "N0"));
}

void ArtifactManager::CraftToast(const char* table, const char* key, int type) {
    std::string text = LocalizationManager::GetLocalizedString(table, key);
    if (rt::Localization::isMissing(text, key)) {
        for (const ToastText& t : kKoreanToasts)
            if (std::string_view(t.key) == key) text = t.korean;
    }
    if (MessagePopupUI* popup = gameObject().getComponent<MessagePopupUI>())
        popup->SetMessagePopup(text, type);
    else
        rt::Log::info(std::string(kTag) + text);
}

}  // namespace game
