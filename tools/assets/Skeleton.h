// Skeleton.h: a cute cartoon skeleton drawn from a pose.
#pragma once

#include "Canvas.h"

namespace assets {

enum class Face { smile, sad, happy, crazy };

// Angles are radians from hanging straight down; positive swings forward (towards +x).
struct Limb {
    double upper = 0;
    double lower = 0;  // relative to the upper bone
};

struct Pose {
    double x = 0, y = 0;  // offset of the hips from their rest place, pixels (y down)
    double lean = 0;      // torso rotation about the hips
    double headTilt = 0;  // skull rotation about the neck
    double headDrop = 0;  // skull sinking towards the chest, pixels
    double spin = 1;      // horizontal squash for turning on the spot: cos of the turn angle
    Limb armNear, armFar, legNear, legFar;
    Face face = Face::smile;
    double tear = -1;   // 0..1 runs a tear down the cheek; below 0 none
    double look = 0;    // eyes moved down (looking at the floor), pixels
    bool back = false;  // seen from behind: no face
};

constexpr int skeletonFrameWidth = 120;
constexpr int skeletonFrameHeight = 160;

// Draws the skeleton in the frame whose top-left corner is (x, y) on the canvas.
void drawSkeleton(const Canvas& c, double x, double y, const Pose& pose);

}  // namespace assets
