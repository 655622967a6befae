// Buckets.cpp: the table of screen buckets.
#include "Buckets.h"

namespace assets {

const std::vector<Bucket>& buckets() {
    // sd spans 320 and 480 wide screens, so its board is made for a 390 wide one; hd spans
    // 360 and 426.7, made for 390 too. The others have one visible width each. Density: sd has no
    // design resolution; hd is 960 pixels over 640 units (640 x 960 and 540 x 960); xl 1136 over
    // 640; xxl and xxxl 1024 over 768 and 2048 over 1536.
    static const std::vector<Bucket> table = {
        {"sd", 39.0, 320.0, 480, 800, 1.0},
        {"hd", 39.0, 360.0, 360, 640, 1.5},
        {"xl", 36.06, 360.6, 361, 640, 1136.0 / 640.0},
        {"xxl", 57.6, 576.0, 576, 768, 1024.0 / 768.0},
        {"xxxl", 115.2, 1152.0, 1152, 1536, 2048.0 / 1536.0},
    };
    return table;
}

}  // namespace assets
