// main.cpp: vorlen-assets, the generator of every file under resources/.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "Art.h"
#include "Atlases.h"
#include "ContactSheet.h"
#include "GameFonts.h"
#include "Sounds.h"

namespace {

// Reads the command line, then runs the art, font, atlas and sound makers against one Output and
// commits it at the end. Some art is made once per bucket, the rest once. Exit codes are 2 for bad
// arguments, 1 for an exception and 0 for success.
int usage() {
    std::cerr << "usage: vorlen-assets [--contact-sheet FILE.png] OUTPUT_DIR\n"
                 "  writes every image, font, atlas and sound of the game into OUTPUT_DIR (replaced as a whole)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string target, sheet;
    for (int i = 1; i < argc; ++i) {
        // A final --contact-sheet with no file name fails this test, starts with '-' and so ends
        // in usage.
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
            sheet = argv[++i];
        } else if (argv[i][0] != '-' && target.empty()) {
            target = argv[i];
        } else {
            return usage();
        }
    }
    if (target.empty()) return usage();
    try {
        const assets::FontFiles fonts;
        assets::Output out(target);
        for (const assets::Bucket& b : assets::buckets()) {
            assets::makeBoardArt(out, b);
            assets::makePanelArt(out, fonts, b);
            assets::makeShellArt(out, fonts, b);
        }
        assets::makeHudArt(out, fonts);
        assets::makeControlArt(out, fonts);
        assets::makeLogoArt(out, fonts);
        assets::makeFonts(out, fonts);
        assets::makeAtlases(out, assets::buckets());
        assets::makeSounds(out);
        if (!sheet.empty()) assets::writeContactSheet(out.path(""), out.pngs(), fonts, sheet);
        // Must stay last: an exception in an earlier step skips it, and the message below that the
        // target is unchanged relies on that.
        out.commit();
    } catch (const std::exception& e) {
        std::cerr << "vorlen-assets: " << e.what() << " (" << target << " left unchanged)\n";
        return 1;
    }
    return 0;
}
