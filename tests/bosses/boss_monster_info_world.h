// A headless scene for a boss's state and death: the monster scene (managers on "GameManager",
// the player, fixed 1/60 s frames, every random draw 0.5 unless scripted) with the monster
// manager and one listed room, the boss bar's hub, the toasts, and recording stand-ins for the
// titles, the tutorial, the chatter signals and the device vibration.
//
// Everything those stand-ins hear goes into one log with the game time since the kill ("1.0
// title OnAnyBossKilled"); the behaviour's calls (SetAniDeath, ForceSetAniDeath) join it at the
// frame they were made, and after every frame the watched state adds a line for each change
// (room list, registry, clear condition, stored counters, toasts, the death effect).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "../monsters/monster_test_world.h"
#include "bosses/boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "platform/text/localization.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

class BossLog {
public:
    // The lines live in the monster scene's log, where the probe behaviour writes its calls.
    explicit BossLog(std::vector<std::string>* lines) : lines(lines) {}
    // Adds "<seconds since the kill, one decimal> <what>".
    void Note(const std::string& what) {
        StampNew();
        lines->push_back(Stamp() + what);
        stamped = lines->size();
    }
    // Stamps the lines added without a time (the behaviour's calls).
    void StampNew() {
        for (std::size_t i = stamped; i < lines->size(); ++i) (*lines)[i] = Stamp() + (*lines)[i];
        stamped = lines->size();
    }
    std::string Stamp() const {
        char t[16];
        std::snprintf(t, sizeof t, "%.1f ", static_cast<double>(rt::Time::time() - start));
        return t;
    }
    void Restart() {
        lines->clear();
        stamped = 0;
        start = rt::Time::time();
    }
    // Lines that contain `part`.
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& l : *lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string>* lines;
    std::size_t stamped = 0;
    float start = 0.0f;
};

class BossRecordingTitles : public TitleManager {
public:
    explicit BossRecordingTitles(BossLog* log) : log_(log) {}
    void OnDemonBossDefeated(int t, int d) override {
        Note("OnDemonBossDefeated(" + std::to_string(t) + "," + std::to_string(d) + ")");
        TitleManager::OnDemonBossDefeated(t, d);
    }
    void OnTowerBossDefeatedAny() override {
        Note("OnTowerBossDefeatedAny");
        TitleManager::OnTowerBossDefeatedAny();
    }
    void OnFirstGateDefeated() override {
        Note("OnFirstGateDefeated");
        TitleManager::OnFirstGateDefeated();
    }
    void OnBossDefeatedTimed(float s) override {
        Note("OnBossDefeatedTimed");
        timedSeconds.push_back(s);
        TitleManager::OnBossDefeatedTimed(s);
    }
    void OnNormalAttackBossKill() override {
        Note("OnNormalAttackBossKill");
        TitleManager::OnNormalAttackBossKill();
    }
    void OnBossKilledByElement(int e) override {
        Note("OnBossKilledByElement(" + std::to_string(e) + ")");
        TitleManager::OnBossKilledByElement(e);
    }
    void OnNoDamageClear() override {
        Note("OnNoDamageClear");
        TitleManager::OnNoDamageClear();
    }
    void OnAnyBossKilled() override {
        Note("OnAnyBossKilled");
        TitleManager::OnAnyBossKilled();
    }
    void OnDifficultyCleared(int d) override {
        Note("OnDifficultyCleared(" + std::to_string(d) + ")");
        TitleManager::OnDifficultyCleared(d);
    }
    std::vector<float> timedSeconds;

private:
    void Note(const std::string& what) { log_->Note("title " + what); }
    BossLog* log_;
};

class BossRecordingTutorial : public TutorialManager {
public:
    explicit BossRecordingTutorial(BossLog* log) : log_(log) {}
    void OnRaised(TutorialEvent e) override {
        log_->Note("tutorial " + std::to_string(static_cast<int>(e)));
        TutorialManager::OnRaised(e);
    }

private:
    BossLog* log_;
};

// A boss death cut short by the boss switched off: the frame after the killing blow it happens
// at, whether the stage was ending then, and what the room shows once it has settled.
struct CutShortCase {
    const char* name;
    int cutFrame;  // frames after the killing blow
    bool stageEnding;
    int clearLeft;
    bool listed;
};
inline void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

// The cuts for a boss whose death finishes its room once: in the first and the second second of
// the death routine (once while the stage ends) and after it.
inline const std::vector<CutShortCase> kRoomFinishingCuts = {
    {"in the first second", 30, false, 1, false},
    {"in the first second while the stage ends", 30, true, 2, true},
    {"in the second second", 90, false, 1, false},
    {"after the routine", 180, false, 1, false},
};

class BossInfoWorld {
public:
    static constexpr rt::Vec2i kRoom{1, 0};
    static constexpr rt::Vec2 kInRoom{35.0f, 9.0f};

    BossInfoWorld() {
        rt::Localization::selectLocale("en");
        rt::GameObject* gm = mw.w.gameManager;
        mw.w.scene.createObject("Effects");
        dungeon = gm->addComponent<DungeonGenerationSystem>();
        dungeon->realRoomSize = {16, 16};
        dungeon->roomSize = {24, 22};
        manager = gm->addComponent<MonsterManager>();
        manager->monstersInRoom.emplace();
        (*manager->monstersInRoom)[kRoom];
        bar = gm->addComponent<MainCenterUI>();
        toasts = gm->addComponent<MessagePopupUI>();
        // The recording stand-ins take the single title and tutorial instances.
        mw.w.scene.destroy(mw.w.titles);
        mw.w.scene.destroy(mw.w.tutorial);
        mw.Frames(1);
        titles = gm->addComponent<BossRecordingTitles>(&log);
        tutorial = gm->addComponent<BossRecordingTutorial>(&log);
        NpcChatterSignals::SubscribeBossSignals([this](std::string_view signal, const NpcChatterBossSignal& a) {
            std::string line = "chatter " + std::string(signal);
            if (a.sender != 0) line += "(" + std::to_string(a.towerIdx) + "," + std::to_string(a.difficulty) + ")";
            log.Note(line);
        });
        mw.w.input->setPlatformKind(rt::PlatformKind::Mobile);
        mw.w.input->setVibrationHandler([this] { log.Note("vibrate"); });
        log.Restart();
    }

    // A boss of that type (carrying no items) for tower `tower` at `difficulty`, armed and placed in the room as the
    // manager's spawning places a floor boss: listed, counted for the clear condition, registered
    // as a boss. With `lord` the room entry's mark is set.
    template <class Info = BossMonsterInfo>
    Info& Place(int tower, int difficulty, bool lord, int monType = 200) {
        Info& b = *mw.AddMonster<Info>(monType, 1000, kInRoom);
        BossMonsterInfo::BuildBossParts(b.gameObject());
        b.monTower = tower;
        mw.SetUp(b, 10, difficulty, false, false);
        b.SetRoom(kRoom.x, kRoom.y);
        b.SetClearConditionMon();
        manager->monstersInRoom->at(kRoom).emplace_back(&b.gameObject());
        mw.w.stage->UpTargetClearCondition(0, 1);
        manager->RegisterMonster(&b.gameObject(), true);
        b.isTowerLord = lord;
        return b;
    }

    // The killing blow by the player; the log's clock starts here.
    void Kill(BossMonsterInfo& b) {
        log.Restart();
        watched = &b;
        ReadState(last);
        MonsterWorld::PlayerHit(b, 2 * b.maxHP.toInt64Saturated());
        Settle();
    }

    // One frame, then the log takes the behaviour's calls and the state's changes.
    void Frame() {
        mw.Frames(1);
        Settle();
    }
    void RunSeconds(float s) {
        const int n = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < n; ++i) Frame();
    }
    // The killing blow, the boss switched off `cutFrame` frames later (the stage ending at that
    // moment with `stageEnding`), then `thenSeconds` of play.
    void KillAndCutShort(BossMonsterInfo& b, int cutFrame, bool stageEnding, float thenSeconds) {
        Kill(b);
        for (int i = 0; i < cutFrame; ++i) Frame();
        if (stageEnding) manager->isEndingStage = true;
        b.gameObject().setActive(false);
        Frame();
        manager->isEndingStage = false;
        RunSeconds(thenSeconds);
    }

    bool Listed(const rt::GameObject& obj) const {
        for (const auto& r : manager->monstersInRoom->at(kRoom))
            if (r.get() == &obj) return true;
        return false;
    }
    // The "Stage" key of a shown toast's text.
    // A title's acquisition or upgrade notice (the titles' own tests check those).
    static bool IsTitleNotice(const std::string& text) {
        for (const char* key : {"Acquired", "Upgraded"}) {
            const std::string t = LocalizationManager::GetLocalizedString("Titles", key);
            const std::string head = t.substr(0, t.find("{0}"));
            if (!head.empty() && text.starts_with(head)) return true;
        }
        return false;
    }
    // The toasts shown so far but the title notices.
    std::vector<const MessagePopupUI::ShownMessage*> BossToasts() const {
        std::vector<const MessagePopupUI::ShownMessage*> out;
        for (const auto& m : toasts->shownMessages)
            if (!IsTitleNotice(m.text)) out.push_back(&m);
        return out;
    }

    static std::string ToastKey(const std::string& text) {
        for (const char* key : {"ClearAllBoss", "ClearNormal", "ClearNightmare", "ClearHell", "ClearChallenge",
                                "ClearTranscendence", "ClearHero"})
            if (StageManager::StageText(key) == text) return key;
        return text;
    }

    MonsterWorld mw;
    BossLog log{&mw.log};
    DungeonGenerationSystem* dungeon = nullptr;
    MonsterManager* manager = nullptr;
    MainCenterUI* bar = nullptr;
    MessagePopupUI* toasts = nullptr;
    BossRecordingTitles* titles = nullptr;
    BossRecordingTutorial* tutorial = nullptr;

private:
    struct State {
        bool registered = false, listed = false, effect = false, skeleton = false;
        int clearLeft = 0, killed = 0, lastClear = 0, defeats = 0;
        std::size_t toasts = 0;
    };
    void ReadState(State& s) {
        const rt::GameObject& obj = watched->gameObject();
        s.registered = manager->GetAllMonstersDict().contains(obj.instanceId());
        s.listed = Listed(obj);
        const rt::GameObject* effect = obj.find(BossMonsterInfo::kDeathEffectName);
        s.effect = effect && effect->activeSelf();
        s.skeleton = rt::SecurePrefs::getInt(InAppPurchaseManager::HaveSkeletonKnightKey, 0) ==
                     InAppPurchaseManager::skeletonKnightOwnedMarker;
        s.clearLeft = mw.w.stage->clearConditionMonNum;
        s.killed = rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0);
        s.lastClear = rt::SecurePrefs::getInt(BossMonsterInfo::LastClearTowerBossKey, 0);
        s.defeats = rt::SecurePrefs::getInt(BossMonsterInfo::TowerDefeatKey(watched->monTower), 0);
        s.toasts = toasts->shownMessages.size();
    }
    void Settle() {
        log.StampNew();
        State now;
        ReadState(now);
        if (now.registered != last.registered) log.Note(now.registered ? "registered" : "unregistered");
        if (now.listed != last.listed) log.Note(now.listed ? "listed" : "unlisted");
        if (now.effect != last.effect) log.Note(now.effect ? "death effect shown" : "death effect hidden");
        if (now.clearLeft != last.clearLeft) log.Note("clear condition left " + std::to_string(now.clearLeft));
        if (now.killed != last.killed) log.Note("KilledMonster " + std::to_string(now.killed));
        if (now.defeats != last.defeats) log.Note(BossMonsterInfo::TowerDefeatKey(watched->monTower) + " " + std::to_string(now.defeats));
        if (now.lastClear != last.lastClear) log.Note("LastClearTowerBoss " + std::to_string(now.lastClear));
        if (now.skeleton != last.skeleton) log.Note("HaveSkeletonKnight");
        for (std::size_t i = last.toasts; i < now.toasts && i < toasts->shownMessages.size(); ++i) {
            const auto& m = toasts->shownMessages[i];
            if (IsTitleNotice(m.text)) continue;
            log.Note("toast(" + std::to_string(m.type) + ") " + ToastKey(m.text));
        }
        last = now;
    }

    BossMonsterInfo* watched = nullptr;
    State last;
};

}  // namespace game::test
