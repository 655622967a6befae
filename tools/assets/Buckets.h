// Buckets.h: the screen buckets and the design sizes each one's art is made for.
#pragma once

#include <string>
#include <vector>

namespace assets {

struct Bucket {
    std::string name;
    double cell;         // board cell the board images are sized for, in design units
    double narrowWidth;  // narrowest visible width: panel pictures must fit a panel this wide
    int splashWidth;     // size of the splash background
    int splashHeight;
    double density;  // frame pixels per design unit on the bucket's reference screens
};

// sd, hd, xl, xxl, xxxl in that order.
const std::vector<Bucket>& buckets();

}  // namespace assets
