// Buckets.cpp: the table of screen buckets.
#include "Buckets.h"

namespace assets {

const std::vector<Bucket>& buckets() {
    // sd spans 320 and 480 wide screens, so its board is made for a 390 wide one; hd spans
    // 360 and 426.7, made for 390 too. The others have one visible width each.
    static const std::vector<Bucket> table = {
        {"sd", 39.0, 320.0, 480, 800},
        {"hd", 39.0, 360.0, 360, 640},
        {"xl", 36.06, 360.6, 361, 640},
        {"xxl", 57.6, 576.0, 576, 768},
        {"xxxl", 115.2, 1152.0, 1152, 1536},
    };
    return table;
}

}  // namespace assets
