// main.cpp: the entry function: logs its entry and hands the application to the harness.
#include <memory>

#include "app/GameApp.h"
#include "app/version.h"
#include "platform/core/Log.h"
#include "platform/harness/Harness.h"

int main(int argc, char** argv) {
    platform::logTagged("main", "entering the game");
    return platform::harness::run(argc, argv, app::versionText(), [] { return std::make_unique<app::GameApp>(); });
}
