// main.cpp: the entry function: hands the game's description to the harness, which logs the entry
// once the command line is good (--help, --version and option errors print only what they are for).
#include <csignal>

#include "app/GameDescription.h"
#include "platform/core/Log.h"
#include "platform/harness/Application.h"
#include "platform/harness/Harness.h"

int main(int argc, char** argv) {
    // Under a file-size limit a write past it fails (EFBIG) and is handled as on a full disk,
    // rather than the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::AppDescription game = app::describeGame();
    game.makeApplication = [make = std::move(game.makeApplication)] {
        platform::logTagged("main", "entering the game");
        return make();
    };
    return platform::harness::run(argc, argv, game);
}
