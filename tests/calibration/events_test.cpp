// The events that throw, spin or carry the drone, measured in the game's physics with the
// game's drone: each figure beside the range a player would call right.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calibration/bench.h"
#include "game/events/Cannon.h"
#include "game/events/Ufo.h"

using calibration::Bench;
using calibration::Range;
using calibration::show;
using calibration::tiltOf;

namespace {

engine::physics::Body& bodyOf(const engine::Ref& o) { return *o->body; }

float speedOf(const engine::Ref& o) {
  const engine::Vec2 v = o->body->linearVelocity();
  return std::hypot(v.x, v.y);
}

class Events : public Bench {
 public:
  void floor(float topY, float fromX = -1000, float toX = 3000) {
    staticBox((fromX + toX) / 2, topY + 10, toX - fromX, 20);
  }

  // ---- the springs ----
  // The drone comes at a spring's trigger and is thrown: its top speed after the push.
  double springLaunch() {
    fresh();
    place(35, 300, 200);
    fly(346, 200);
    frames(15);  // a spring pushes nothing in its first 200 ms
    pilotBody().setPosition(346, 200);
    pilotBody().setLinearVelocity(-150, 0);
    double top = 0;
    for (int f = 0; f < 60; ++f) {
      frames(1);
      top = std::max<double>(top, pilotBody().linearVelocity().x);
    }
    return top;
  }
  // The drone drops on an upward spring: how high above the launch point it rises.
  double springUpApex() {
    fresh();
    place(37, 300, 250);
    fly(300, 200);
    double top = 1e9;
    bool launched = false;
    for (int f = 0; f < 300; ++f) {
      frames(1);
      if (pilotBody().linearVelocity().y < -100) launched = true;
      if (launched) top = std::min(top, double(pilot->getY()));
    }
    return launched ? 230 - top : 0;
  }
  double springUpSpeed() {
    fresh();
    place(37, 300, 250);
    fly(300, 200);
    double top = 0;
    for (int f = 0; f < 60; ++f) {
      frames(1);
      top = std::max<double>(top, -pilotBody().linearVelocity().y);
    }
    return top;
  }
  // The left spring's kick on a drone coming in at `tilt` degrees: its top spin, how far
  // past its tilt it turns, and the seconds until it is upright and still again.
  struct Turn {
    double spin = 0, turn = 0, settle = 99;
  };
  Turn springRightTurn(float tilt) {
    fresh();
    place(36, 300, 200);
    fly(254, 200);
    frames(15);
    pilotBody().setPosition(254, 200);
    pilotBody().setRotation(tilt);
    pilotBody().setAngularVelocity(0);
    pilotBody().setLinearVelocity(150, 0);
    Turn t;
    int still = 0;
    for (int f = 1; f <= 600; ++f) {
      frames(1);
      const float w = pilotBody().angularVelocity();
      const float r = pilot->mainBody()->rotation;
      t.spin = std::max<double>(t.spin, std::abs(w));
      t.turn = std::max<double>(t.turn, tilt - r);  // the kick turns it anticlockwise
      // From the kick on: upright within 5 degrees and turning under 40 deg/s, for a second.
      const bool ok = t.spin > 40 && std::abs(tiltOf(r)) < 5 && std::abs(w) < 40;
      still = ok ? still + 1 : 0;
      if (still == 60) {
        t.settle = (f - 59) / calibration::kFps;
        break;
      }
    }
    return t;
  }

  // ---- propellers ----
  // Mean turning speed of a propeller over its free (2-4 s) and braked (6-8 s) spells.
  std::pair<double, double> propellerSpeeds() {
    fresh();
    auto e = place(1, 300, 150);
    makeDrone(0, 150);
    double free = 0, braked = 0;
    for (int f = 1; f <= 480; ++f) {
      frames(1);
      const double w = std::abs(bodyOf(e->sprite).angularVelocity());
      if (f > 120 && f <= 240) free += w / 120;
      if (f > 360) braked += w / 120;
    }
    return {free, braked};
  }

  // ---- the monster ----
  double monsterTurns() {
    fresh();
    auto e = place(7, 300, 250);
    makeDrone(600, -400);  // to its right: it leaps at once
    frames(1);
    const float start = e->sprite->rotation;
    for (int f = 0; f < 600; ++f) {
      frames(1);
      if (f > 10 && e->sprite->y > 250) break;  // back down at its start height
    }
    return std::abs(e->sprite->rotation - start) / 360;
  }

  // ---- the snail ----
  double snailSpeed() {
    fresh();
    floor(300);
    auto e = place(33, 400, 269);
    makeDrone(220, 100);
    frames(120);
    return std::abs(bodyOf(e->sprite).linearVelocity().x);
  }

  // ---- the cannon ----
  // How far from the muzzle the first ball comes down on flat ground.
  double cannonRange() {
    fresh();
    floor(300);
    auto c = std::dynamic_pointer_cast<game::events::Cannon>(place(28, 1500, 277));
    makeDrone(1400, 100);
    for (int f = 0; f < 600 && c->shots == 0; ++f) frames(1);
    if (c->balls.empty()) return 0;
    const engine::Ref ball = c->balls.front();
    const float from = ball->x;
    bool rose = false;
    for (int f = 0; f < 600; ++f) {
      frames(1);
      if (ball->y < 250) rose = true;
      if (rose && ball->y > 291) break;
    }
    return from - ball->x;
  }

  // ---- crates ----
  // How far the drone shoves a crate standing in its way in 2 s on its right thruster.
  double cratePush(int type, float size) {
    fresh();
    floor(300);
    auto e = place(type, 400, 300 - size / 2);
    fly(400 - size / 2 - 20, 287);
    steer = 1;
    frames(120);
    return e->sprite->x - 400;
  }

  // ---- the saucer ----
  struct SaucerRun {
    double nearest = 1e9, farthest = 0;   // distance to the drone from 1 s to 6 s
    double saucerTop = 0;                 // its top speed in those 6 s
    double droneTop = 0;                  // the drone's top speed in them
    double highest = 1e9, lowest = -1e9;  // its y over 16 s
    double nearestAgain = 1e9;            // distance in its second chase (12 s to 16 s)
  };
  SaucerRun saucer(bool passing) {
    fresh();
    floor(300);
    auto u = std::dynamic_pointer_cast<game::events::Ufo>(place(4, 500, 150));
    engine::Ref drone;
    if (passing) {
      drone = makeDrone(250, 250)->object();
    } else {
      drone = fly(300, 287)->mainBody();
    }
    SaucerRun r;
    for (int f = 1; f <= 960; ++f) {
      if (passing) this->drone->moveTo(250 + f * 80 / 60.f, 250);
      frames(1);
      const double d = std::hypot(u->saucer->x - drone->x, u->saucer->y - drone->y);
      if (f > 60 && f <= 360) {
        r.nearest = std::min(r.nearest, d);
        r.farthest = std::max(r.farthest, d);
      }
      if (f <= 360) {
        r.saucerTop = std::max<double>(r.saucerTop, speedOf(u->saucer));
        if (!passing) r.droneTop = std::max<double>(r.droneTop, speedOf(drone));
      }
      if (f > 720) r.nearestAgain = std::min(r.nearestAgain, d);
      r.highest = std::min<double>(r.highest, u->saucer->y);
      r.lowest = std::max<double>(r.lowest, u->saucer->y);
    }
    return r;
  }
};

struct Row {
  const char* figure;
  double value;
  Range range;
};

}  // namespace

TEST_F(Events, ThrowsSpinsAndPushesFeelRight) {
  const auto [propFree, propBraked] = propellerSpeeds();
  const Turn upright = springRightTurn(0), tilted = springRightTurn(-20);
  const SaucerRun resting = saucer(false);
  const SaucerRun passing = saucer(true);
  const Row rows[] = {
      {"spring launch speed (units/s)", springLaunch(), {400, 1000}},
      {"up spring launch speed (units/s)", springUpSpeed(), {300, 800}},
      {"up spring apex above the launch point (units)", springUpApex(), {150, 450}},
      {"left spring, upright drone: top spin (deg/s; above 280 it would loop)",
       upright.spin,
       {60, 280}},
      {"left spring, upright drone: seconds until upright and still", upright.settle, {0, 1}},
      {"left spring, drone tilted 20 left: top spin (deg/s)", tilted.spin, {60, 280}},
      {"left spring, drone tilted 20 left: turn past its tilt (deg)", tilted.turn, {10, 120}},
      {"left spring, drone tilted 20 left: seconds until upright and still",
       tilted.settle,
       {0.5, 8}},
      {"propeller free (deg/s)", propFree, {400, 2500}},
      {"propeller braked (deg/s)", propBraked, {200, 1500}},
      {"propeller braked / free", propBraked / propFree, {0.2, 0.8}},
      {"monster turns in one leap", monsterTurns(), {1, 6}},
      {"snail rolling speed (units/s)", snailSpeed(), {5, 150}},
      {"cannonball range (units)", cannonRange(), {250, 800}},
      {"small crate shoved in 2 s (units)", cratePush(10, 30), {30, 400}},
      {"big crate shoved in 2 s (units)", cratePush(11, 60), {-5, 20}},
      {"saucer over a resting drone: nearest (units)", resting.nearest, {25, 200}},
      {"saucer over a resting drone: farthest (units)", resting.farthest, {25, 250}},
      {"saucer over a resting drone: its top speed (units/s)", resting.saucerTop, {20, 250}},
      {"saucer over a resting drone: the drone's top speed (units/s)", resting.droneTop, {0, 300}},
      {"saucer over a resting drone: highest y in 16 s", resting.highest, {-100, 320}},
      {"saucer over a resting drone: lowest y in 16 s", resting.lowest, {-100, 320}},
      {"saucer over a resting drone: back within (units)", resting.nearestAgain, {0, 200}},
      {"saucer by a passing drone: nearest (units)", passing.nearest, {25, 250}},
      {"saucer by a passing drone: farthest (units)", passing.farthest, {25, 300}},
      {"saucer by a passing drone: its top speed (units/s)", passing.saucerTop, {20, 250}},
      {"saucer by a passing drone: highest y in 16 s", passing.highest, {-100, 320}},
      {"saucer by a passing drone: lowest y in 16 s", passing.lowest, {-100, 320}},
  };
  for (const Row& r : rows) {
    EXPECT_TRUE(r.range.holds(r.value)) << r.figure << ": " << show(r.value, r.range);
    std::printf("| %s | %.2f | %.0f .. %.0f |\n", r.figure, r.value, r.range.low, r.range.high);
  }
}
