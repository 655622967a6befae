// DoodPoses.h: the poses of the three end-panel characters, frame by frame.
#pragma once

#include "Skeleton.h"

namespace assets {

enum class Mood { sad, happy, crazy };

// Walk frame i of n: three strides that loop.
Pose walkPose(Mood mood, int i, int n);
// Closing animation frame i of n (the last frame is the pose the character rests in).
Pose actionPose(Mood mood, int i, int n);

}  // namespace assets
