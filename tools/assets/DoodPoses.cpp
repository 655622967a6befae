// DoodPoses.cpp: walk cycles and the closing animations: a slump with a tear, a double jump, a spinning dance.
#include "DoodPoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;

double progress(int i, int n) {
    return n > 1 ? static_cast<double>(i) / (n - 1) : 1.0;
}
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

Face faceOf(Mood mood) {
    switch (mood) {
        case Mood::sad: return Face::sad;
        case Mood::happy: return Face::smile;
        case Mood::crazy: return Face::happy;
    }
    return Face::smile;
}

Pose sadAction(double t) {
    const double s = smooth(std::min(1.0, t * 1.6));
    Pose p;
    p.face = Face::sad;
    p.lean = 0.12 * s;
    p.headTilt = 0.16 * s;
    p.headDrop = 8 * s;
    p.look = 3 * s;
    p.y = 5 * s;
    p.armNear = {0.12 - 0.12 * s, 0.05};
    p.armFar = {-0.12 + 0.12 * s, -0.05};
    p.legNear = {0.15 * s, -0.3 * s};
    p.legFar = {0.1 * s, -0.3 * s};
    p.tear = t < 0.25 ? -1 : (t - 0.25) / 0.75;
    return p;
}

// Two jumps, each: crouch, spring up with the arms thrown up, land; it ends standing, arms up.
Pose happyAction(double t) {
    Pose p;
    p.face = Face::happy;
    const double phase = std::fmod(t * 2, 1.0);
    const bool last = t >= 0.999;
    const double lift = last ? 0 : std::sin(std::clamp((phase - 0.25) / 0.6, 0.0, 1.0) * pi);
    const double crouch =
        last ? 0
             : std::max(0.0, 1 - std::abs(phase - 0.12) / 0.12) + std::max(0.0, 1 - std::abs(phase - 0.95) / 0.1) * 0.6;
    p.y = -22 * lift + 6 * crouch;
    const double up = last ? 1 : std::clamp((phase - 0.15) / 0.2, 0.0, 1.0);
    p.armNear = {0.3 + (pi - 1.2) * up, 0.2 + 0.4 * up};
    p.armFar = {-0.3 - (pi - 1.2) * up, -0.2 - 0.4 * up};
    p.legNear = {0.45 * crouch + 0.3 * lift, -0.9 * crouch - 0.6 * lift};
    p.legFar = {0.35 * crouch - 0.2 * lift, -0.9 * crouch - 0.3 * lift};
    p.lean = -0.08 * lift;
    return p;
}

// Two full turns on the spot while hopping and waving; it ends facing front, arms out.
Pose crazyAction(double t) {
    Pose p;
    p.face = Face::crazy;
    // Turning is shown by squashing and mirroring; squashing further would thin the outlines too much.
    const double turn = std::cos(2 * pi * 2 * t);
    p.spin = (turn < 0 ? -1 : 1) * (0.5 + 0.5 * std::abs(turn));
    p.back = turn < 0;
    p.y = -10 * std::abs(std::sin(4 * pi * t));
    const double wave = std::sin(6 * pi * t);
    p.armNear = {pi / 2 + 1.1 * wave, 0.6 * wave};
    p.armFar = {-pi / 2 + 1.1 * wave, 0.6 * wave};
    const double kick = std::sin(4 * pi * t);
    p.legNear = {0.7 * std::max(0.0, kick), -0.6 * std::max(0.0, kick)};
    p.legFar = {-0.7 * std::max(0.0, -kick), -0.6 * std::max(0.0, -kick)};
    p.headTilt = 0.3 * std::sin(8 * pi * t);
    return p;
}

}  // namespace

Pose walkPose(Mood mood, int i, int n) {
    const double phi = 2 * pi * 3 * i / n;
    const double stride = mood == Mood::sad ? 0.32 : 0.45;
    const double bounce = mood == Mood::crazy ? 5.0 : 2.5;
    Pose p;
    p.face = faceOf(mood);
    p.y = -bounce * std::abs(std::cos(phi));
    p.legNear = {stride * std::sin(phi), -0.5 * std::max(0.0, -std::cos(phi + 0.6))};
    p.legFar = {-stride * std::sin(phi), -0.5 * std::max(0.0, std::cos(phi + 0.6))};
    if (mood == Mood::crazy) {
        // Arms flap high while it skips along.
        p.armNear = {pi * 0.62 + 0.45 * std::sin(phi * 2), 0.5};
        p.armFar = {-pi * 0.62 - 0.45 * std::sin(phi * 2), -0.5};
    } else {
        p.armNear = {0.12 - 0.7 * stride * std::sin(phi), 0.3};
        p.armFar = {-0.12 + 0.7 * stride * std::sin(phi), 0.3};
    }
    if (mood == Mood::sad) {
        p.lean = 0.06;
        p.headDrop = 2;
        p.look = 2;
    }
    return p;
}

Pose actionPose(Mood mood, int i, int n) {
    const double t = progress(i, n);
    switch (mood) {
        case Mood::sad: return sadAction(t);
        case Mood::happy: return happyAction(t);
        case Mood::crazy: return crazyAction(t);
    }
    return sadAction(t);
}

}  // namespace assets
