#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/fire_drill.h"
#include "game/game_flags.h"
#include "game/main_scene.h"
#include "game/state_digest.h"
#include "platform/app/app.h"
#include "platform/cloud/game_cloud_service.h"
#include "platform/data/settings.h"
#include "save/account_local_reset.h"
#include "settings/settings_migration.h"
#include "tutorial/tutorial_director.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const game::GameFlagsResult flags = game::takeGameFlags(args);
    if (!flags.ok()) {
        std::fprintf(stderr, "tower_rpg: %s\n", flags.error.c_str());
        return 2;
    }

    rt::AppConfig config;
    config.title = "Tower";
    config.buildScene = game::buildMainScene;
    config.extraHelp = game::gameFlagsHelp();
    // Before anything reads the stores: a reset committed by an earlier run is completed, the
    // settings are moved from their older keys when the store is older, then a --language flag
    // and a --player-level flag are stored; the cloud services run from then (the data folder is bound) to
    // exit.
    // --server-time fixes the instant the game's own time service answers with (the setting
    // TOWER_RPG_SERVER_TIME); it is handed to the service the game starts.
    if (!flags.flags.serverTime.empty()) rt::Settings::setOverride(rt::settings::kServerTimeFixed, flags.flags.serverTime);
    // --skip-intro: the first run's welcome window stays shut, so scripted runs of other parts
    // play from the start panel's touch as they did before the window existed.
    game::TutorialDirector::skipIntro = flags.flags.skipIntro;
    // --intro-only: the welcome window opens and closes as before the first run existed, and the
    // stage shop shows no lesson, so the golden demo plays its story unchanged.
    game::TutorialDirector::introOnly = flags.flags.introOnly;
    config.beforeScene = [language = flags.flags.language, playerLevel = flags.flags.playerLevel] {
        game::AccountLocalReset::ResumeCommittedReset();
        game::SettingsBootstrap::Init();
        if (!language.empty()) game::ApplyLanguageFlag(language);
        if (playerLevel > 0) game::ApplyPlayerLevelFlag(playerLevel);
        rt::cloud::GameCloudService::start();
    };

    // The digest file is opened before the run, so a path that cannot be written stops the
    // game at once; its lines are written after the last frame.
    std::ofstream digestFile;
    game::StateDigest digest;
    const std::string& digestPath = flags.flags.stateDigest;
    if (!digestPath.empty()) {
        digestFile.open(digestPath, std::ios::binary | std::ios::trunc);
        if (!digestFile) {
            std::fprintf(stderr, "tower_rpg: cannot write the state digest \"%s\"\n", digestPath.c_str());
            return 2;
        }
    }
    const bool withDigest = !digestPath.empty();
    const int startBuff = flags.flags.startBuff;
    const std::vector<int> ownPets = flags.flags.ownPets;
    const int demonEncounter = flags.flags.demonEncounter;
    const bool fireDrill = flags.flags.fireDrill;
    if (withDigest || startBuff >= 0 || !ownPets.empty() || demonEncounter >= 0 || fireDrill) {
        config.afterFrame = [&digest, withDigest, startBuff, &ownPets, demonEncounter, fireDrill](rt::Scene& scene,
                                                                                                  long long frame) {
            if (frame == 1 && !ownPets.empty()) game::OwnPetsFromFlag(scene, ownPets);
            if (frame == 1 && demonEncounter >= 0) game::EnterDemonRealmFromFlag(scene, demonEncounter);
            if (frame == 1 && startBuff >= 0) game::StartBuffFromFlag(scene, startBuff);
            if (frame == 1 && fireDrill) game::StartFireDrillFromFlag(scene);
            if (withDigest) digest.afterFrame(scene, frame);
        };
    }

    std::vector<char*> rest{argv[0]};
    for (std::string& a : args) rest.push_back(a.data());
    const int code = rt::runApp(static_cast<int>(rest.size()), rest.data(), config);
    rt::cloud::GameCloudService::stop();

    if (digestFile.is_open()) {
        digestFile << digest.text();
        digestFile.close();
        if (!digestFile) {
            std::fprintf(stderr, "tower_rpg: cannot write the state digest \"%s\"\n", digestPath.c_str());
            return code != 0 ? code : 1;
        }
    }
    return code;
}
