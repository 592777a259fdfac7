#include "game/main_scene.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    rt::AppConfig config;
    config.title = "Tower";
    config.buildScene = game::buildMainScene;
    return rt::runApp(argc, argv, config);
}
