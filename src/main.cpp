// main.cpp: the entry function: hands the application to the harness, which logs the entry once
// the command line is good (--help, --version and option errors print only what they are for).
#include <memory>

#include "app/GameApp.h"
#include "app/version.h"
#include "platform/core/Log.h"
#include "platform/harness/Harness.h"

int main(int argc, char** argv) {
    return platform::harness::run(argc, argv, app::versionText(), [] {
        platform::logTagged("main", "entering the game");
        return std::make_unique<app::GameApp>();
    });
}
