/*
 * Reads the live scene and writes it out as lines of text. afterFrame is the entry point during a
 * run: on frames that fit the interval it appends describe and then sounds to text_. describe is
 * static and keeps nothing between calls; it finds host objects by name and leaves out a section
 * whose object or component is absent. sounds is the stateful half, as soundsSeen_ marks how far
 * the earlier digests got in the effect manager's running count. The order of the sections is part
 * of the output, so moving one makes new digests differ from stored ones.
 */
#include "game/state_digest.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "effects/drop_item_info.h"
#include "hud/char_control_ui.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/find_component.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/text.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/title_manager.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "platform/render/light2d.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/display/global_light_setting.h"

namespace game {

namespace {

// Objects deeper than this are left out: tiles, widgets and effect parts would bury the few
// objects whose coming and going shows what happened.
constexpr int kActiveDepth = 2;

// Active object paths in scene order, each with how many active objects share it.
struct ActiveList {
    // Kept in first-seen order, because the unordered map below has no dependable order to print
    // from.
    std::vector<std::pair<std::string, int>> paths;
    // Maps a path to its position in `paths`; a pointer would dangle once the vector grows.
    std::unordered_map<std::string, std::size_t> index;

    // Lists obj, then its children, depth first. Roots come in at depth 1 with an empty parent
    // path, so a limit of 2 covers roots and their direct children. An inactive object ends its
    // branch at once, since nothing below it can be active in the hierarchy.
    void add(const rt::GameObject& obj, const std::string& parentPath, int depth) {
        if (!obj.activeInHierarchy()) return;
        std::string path = parentPath.empty() ? obj.name() : parentPath + "/" + obj.name();
        // The size is taken before the entry is appended, so a new path is given exactly the
        // position it is about to fill.
        auto [it, fresh] = index.try_emplace(path, paths.size());
        if (fresh) {
            paths.emplace_back(path, 1);
        } else {
            ++paths[it->second].second;
        }
        if (depth >= kActiveDepth) return;
        for (const rt::GameObject* child : obj.children()) add(*child, path, depth + 1);
    }
};

}  // namespace

// Rounds once to whole tenths and then only splits integers, so carries come out right: 1.96 gives
// t = 20 and prints 2.0. The value must be finite and its tenfold must fit a long long.
std::string StateDigest::tenths(float value) {
    const long long t = std::llround(static_cast<double>(value) * 10.0);
    const long long whole = std::llabs(t) / 10;
    const long long tenth = std::llabs(t) % 10;
    // The sign comes from the rounded t, so -0.04 prints 0.0 and not -0.0. It is written
    // separately because `whole` is 0 for -0.12 and could not carry it.
    std::string out = t < 0 ? "-" : "";
    out.append(std::to_string(whole)).append(".").append(std::to_string(tenth));
    return out;
}

std::string StateDigest::hundredths(float value) {
    const long long t = std::llround(static_cast<double>(value) * 100.0);
    const long long a = std::llabs(t);
    std::string out = t < 0 ? "-" : "";
    out.append(std::to_string(a / 100)).append(".");
    // Without this zero 1.05, where a is 105, would print as 1.5.
    if (a % 100 < 10) out.append("0");
    out.append(std::to_string(a % 100));
    return out;
}

std::string StateDigest::describe(rt::Scene& scene, long long frame) {
    const std::string at = std::to_string(frame) + " ";
    std::string out;
    // All lines of the digest pass through here, which gives each one its frame prefix and its
    // newline.
    auto line = [&](std::string_view text) {
        out += at;
        out += text;
        out += '\n';
    };

    if (rt::GameObject* player = scene.find("Player")) {
        const rt::Vec2 p = player->transform().position();
        line("position " + tenths(p.x) + " " + tenths(p.y));
        if (const PlayerInfo* info = player->getComponent<PlayerInfo>()) {
            line("health " + std::to_string(info->GetCurHP()) + "/" + std::to_string(info->GetMaxHP()));
            line("mana " + std::to_string(info->GetCurMP()) + "/" + std::to_string(info->GetMaxMP()));
            line("gold " + info->GetHaveGolds().toString());
            line("zirl " + std::to_string(info->GetHaveZirls()));
            line("level " + std::to_string(info->GetLevel()) + " exp " + info->GetNowExp().toString() + "/" +
                 info->GetMaxExp().toString());
        }
    }
    if (rt::GameObject* host = scene.find("GameManager")) {
        if (const InventoryManager* bag = host->getComponent<InventoryManager>()) {
            for (std::size_t i = 0; i < bag->invenItemInfos.size(); ++i) {
                const InventoryManager::Entry& e = bag->invenItemInfos[i];
                // Empty entries are skipped but still counted by i, so the printed number stays
                // the real bag index and may jump.
                if (!e) continue;
                line("bag " + std::to_string(i) + " " + ItemInfo::GetItemEnumName(e->id()) + " " +
                     std::to_string(InventoryManager::GetEntryUnits(*e)));
            }
        }
        // The pick-up notices on screen, newest last, with the names as drawn (rarity tags kept).
        if (const CharControlUI* controls = host->getComponent<CharControlUI>()) {
            for (std::size_t i = 0; i < controls->getItemInfoObjs.size(); ++i) {
                const rt::GameObject* toast = controls->getItemInfoObjs[i].get();
                // Lines follow the array, while the number printed is the sibling index, so the
                // numbers need not ascend.
                if (!toast || !toast->activeInHierarchy()) continue;
                if (const rt::Text* name = rt::findComponent<rt::Text>(toast, "Text"))
                    line("notice " + std::to_string(toast->siblingIndex()) + " " + name->text());
            }
        }
        if (const DurationSystem* buffs = host->getComponent<DurationSystem>()) {
            // Going by kind keeps the order of the lines independent of which buff was started
            // first.
            for (int t = 0; t < DurationSystem::kTypeCount; ++t) {
                const int left = buffs->GetValueDuration(t);
                if (left > 0) line("buff " + std::string(DurationSystem::TypeName(t)) + " " + std::to_string(left));
            }
        }
        // The cloud save as the player would learn it: the status popup's last text and the
        // account's revision of the cloud copy.
        if (const CloudUI* cloud = host->getComponent<CloudUI>(); cloud && !cloud->lastPopupText.empty())
            line("cloud " + std::to_string(rt::SecurePrefs::getInt(std::string(NimbusCloudSaveData::RevisionKey), 0)) +
                 " " + cloud->lastPopupText);
        // The titles held, in table order with their stars, and the equipped one.
        if (host->getComponent<TitleManager>()) {
            // TitleManager only decides whether there is a titles line; the stars and the equipped
            // title come from TitleSavedState. Each title brings its own leading space, so `held`
            // can follow the word "titles" directly.
            std::string held;
            for (const TitleDefinition& def : TitleDatabase::All())
                if (const int stars = TitleSavedState::GetStars(def.id); stars > 0)
                    held += " " + std::string(TitleDatabase::IdName(def.id)) + " " + std::to_string(stars);
            line("titles" + (held.empty() ? std::string(" none") : held) + " equipped " +
                 TitleDatabase::IdName(TitleSavedState::Equipped()));
        }
        if (const PetManager* pets = host->getComponent<PetManager>()) {
            // A negative kind marks an empty slot. With all slots empty `any` stays false and the
            // bonus line is left out too.
            bool any = false;
            for (int slot = 0; slot < PetManager::maxSetNum; ++slot) {
                const int kind = pets->GetNowSetPetNum(slot);
                if (kind < 0) continue;
                any = true;
                line("pet " + std::to_string(slot) + " " + std::string(PetManager::KindName(kind)));
            }
            if (any) line("pet-move-speed " + hundredths(pets->GetMoveSpeedPlusPer()));
        }
    }
    if (const BackgroundMusicManager* music =
            rt::findComponent<BackgroundMusicManager>(scene, BackgroundMusicManager::kHostName, true)) {
        const std::string clip = music->ClipName();
        // Paused is tested first, so it wins whatever IsPlaying reports at that moment.
        const char* state = music->IsPaused() ? " paused" : music->IsPlaying() ? " playing" : " stopped";
        line("music " + (clip.empty() ? std::string("none") : clip) + state + " at " + tenths(music->Position()) +
             " volume " + hundredths(music->Volume()) + " ptime " + tenths(music->pTime));
    }
    if (const rt::Light2D* light = rt::findComponent<rt::Light2D>(scene, GlobalLightSetting::kHostName, true))
        line("light " + hundredths(light->intensity) + " " + hundredths(light->color.r) + " " +
             hundredths(light->color.g) + " " + hundredths(light->color.b));
    if (rt::GameObject* monsters = scene.find("Monsters")) {
        for (const rt::GameObject* m : monsters->children()) {
            const MonsterInfo* info = m->getComponent<MonsterInfo>();
            // A dead monster keeps its line for as long as its object stays active.
            if (!info || !m->activeInHierarchy()) continue;
            const rt::Vec2 p = m->transform().position();
            line("monster " + m->name() + (info->IsAlive() ? " alive " : " dead ") + info->curHP.toString() + "/" +
                 info->GetMaxHP().toString() + " at " + tenths(p.x) + " " + tenths(p.y));
        }
    }
    if (rt::GameObject* effects = scene.find("Effects")) {
        for (const rt::GameObject* d : effects->children()) {
            const DropItemInfo* drop = d->getComponent<DropItemInfo>();
            if (!drop || !d->activeInHierarchy() || !drop->GetUsingThisObject()) continue;
            const rt::Vec2 p = d->transform().position();
            line("drop " + ItemInfo::GetItemEnumName(drop->GetItemInfo().id()) + " at " + tenths(p.x) + " " +
                 tenths(p.y));
        }
    }
    // The lines are written only after the whole walk, because a later object can still raise the
    // count of an earlier path.
    ActiveList active;
    for (const rt::GameObject* root : scene.roots()) active.add(*root, "", 1);
    for (const auto& [path, count] : active.paths) line("active " + path + " " + std::to_string(count));
    return out;
}

// Moves soundsSeen_ up to the current play count, so each play is reported in one digest only.
// `at` is the finished line prefix, including its trailing space.
std::string StateDigest::sounds(rt::Scene& scene, const std::string& at) {
    const SoundEffectManager* fx =
        rt::findComponent<SoundEffectManager>(scene, SoundEffectManager::kHostName, true);
    if (!fx) return {};
    // A rebuilt scene has a new manager that counts from 0 again.
    if (fx->PlayCount() < soundsSeen_) soundsSeen_ = 0;
    std::string out;
    // With 5 plays seen and a count of 8 this asks for plays 5, 6 and 7. A play the manager no
    // longer holds gives no line but still counts as seen.
    for (std::uint64_t n = soundsSeen_; n < fx->PlayCount(); ++n) {
        const SoundEffectManager::Play* play = fx->PlayAt(n);
        if (!play) continue;
        std::string clip = "none";
        if (play->clip) {
            clip = play->clip->name();
            // Keeps what follows the last slash: Sounds/ButtonSound becomes ButtonSound.
            if (const auto slash = clip.rfind('/'); slash != std::string::npos) clip.erase(0, slash + 1);
        }
        out += at + "sound " + SoundEffectManager::Stem(play->pool) + std::to_string(play->index) + " " + clip + " " +
               hundredths(play->volume) + "\n";
    }
    soundsSeen_ = fx->PlayCount();
    return out;
}

void StateDigest::afterFrame(rt::Scene& scene, long long frame) {
    // An interval of 0 or less turns the digest off, and testing it first keeps the modulo from
    // dividing by zero. Sounds from the frames in between are collected by the next digest.
    if (interval_ > 0 && frame % interval_ == 0) text_ += describe(scene, frame) + sounds(scene, std::to_string(frame) + " ");
}

}  // namespace game
