/*
 * Picks the remix variants of a run and draws the traces of its earlier flights. The drone and the
 * slogan are both chosen by the stored play count, taken modulo the length of their list, so they
 * change together from play to play. The scene change after a death or a goal is returned as a
 * Next value for the caller to carry out; afterGoal also changes the game's counters before it
 * answers.
 */
#include "game/playRemix.h"

#include <algorithm>
#include <cmath>

#include "game/linedrawer.h"
#include "game/remix/remixStyle.h"

namespace game::playRemix {

using json = nlohmann::json;

namespace {
// A missing or non-numeric setting counts as 0, and a negative one is raised to 0, since a
// negative remainder would index outside the lists below.
long long remixPlays(const Game& game) {
  const json v = game.getSetting("remixPlays");
  return v.is_number() ? std::max(0LL, v.get<long long>()) : 0;
}
}  // namespace

DroneRecord remixDrone(const Game& game) {
  // The fallback needs game.drones to hold at least one entry.
  if (!game.SILHOUETTE_MODE || game.remixDrones.empty()) return game.drones.front();
  return game.remixDrones[remixPlays(game) % game.remixDrones.size()];
}

std::string levelText(const std::string& text, const Game& game) {
  if (text != "%%title" || game.remixStartTexts.empty()) return text;
  return game.remixStartTexts[remixPlays(game) % game.remixStartTexts.size()];
}

std::shared_ptr<engine::Shape> newSilhouetteBackground(int level, bool remixBuild) {
  auto pic = engine::newImage(nullptr, remix::silhouetteImage(level, level == 40), 400, 580);
  pic->name = "silhouetteSky";
  pic->x = 240;
  pic->y = 160;
  pic->xScale = remixBuild ? 2 : 1.19f;
  pic->yScale = remixBuild ? 2 : 1.21f;
  return pic;
}

namespace {
// Accepts points as {"x": 1, "y": 2} or as [1, 2] and skips entries of another shape, so the
// result may be shorter than the path or empty.
std::vector<linedrawer::Point> pointsOf(const json& path) {
  std::vector<linedrawer::Point> pts;
  if (!path.is_array()) return pts;
  for (const json& p : path) {
    if (p.is_object() && p.contains("x") && p.contains("y") && p["x"].is_number() &&
        p["y"].is_number())
      pts.push_back({p["x"].get<float>(), p["y"].get<float>()});
    else if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
      pts.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  return pts;
}

std::shared_ptr<engine::Shape> diamondMark(engine::Group& world, float x, float y, float alpha) {
  auto d = engine::newRect(&world, x, y, 6, 6);
  d->rotation = 45;
  d->blendMode = engine::BlendMode::Add;
  d->alpha = alpha;
  d->fill = engine::Paint::solid({1, 1, 1, 1});
  return d;
}
}  // namespace

int drawGhostPaths(engine::Group& world, const json& record, float startX, float startY,
                   float goalX) {
  if (!record.is_object() || !record.contains("paths") || !record["paths"].is_array()) return 0;
  const json& newestFirst = record["paths"];
  const int n = static_cast<int>(newestFirst.size());
  int drawn = 0;
  for (int k = 0; k < n && k < 11; ++k) {
    // Reads from the array's end, where the oldest flight lies, so later flights are drawn over
    // earlier ones.
    const auto pts = pointsOf(newestFirst[n - 1 - k]);
    auto line = linedrawer::drawLine(pts, startX, startY);
    if (!line) continue;
    // Newer flights are brighter: with n = 5 the oldest gets 0.028 + 0.02 = 0.048 and the newest
    // 0.14 + 0.02 = 0.16. The cap holds long records at 0.28.
    const float alpha = std::min(0.28f, 0.028f * (k + 1) + 0.1f / n);
    world.insert(line);
    line->blendMode = engine::BlendMode::Add;
    line->strokeWidth = 2;
    line->stroke = engine::Paint::solid({1, 1, 1, 1});
    line->alpha = alpha;
    if (k < 3) diamondMark(world, pts.front().x, pts.front().y, alpha);
    const auto& last = pts.back();
    // With the goal at 1000, a path ending at 940 gets the hit picture and one ending at 950 a
    // diamond.
    if (last.x < goalX - 50) {
      auto hit = engine::newImage(&world, "assets/remix/hit.png", 12, 12);
      hit->x = last.x;
      hit->y = last.y;
      hit->rotation = 45;
      hit->blendMode = engine::BlendMode::Add;
      hit->alpha = 2 * alpha;
    } else {
      diamondMark(world, last.x, last.y, 2 * alpha);
    }
    ++drawn;
  }
  return drawn;
}

double deathProgress(int currentLevel, float droneX, float goalX) {
  // Level 3, drone at 500 of 1000: floor(12.5) = 12, so the result is 5 + 1.2 = 6.2. Without a
  // positive goalX the level adds nothing, which also avoids the division.
  double part = goalX > 0 ? std::floor(droneX / goalX * 25) : 0;
  part = std::clamp(part, 0.0, 25.0);
  return (currentLevel - 1) / 40.0 * 100 + part / 10;
}

Next afterDeath(int currentLevel, double progress) {
  const json params{{"progress", progress}};
  if (currentLevel > 1) return {"game.remix.remixContinue", params};
  return {"game.remix.remixEnd", params};
}

Next afterGoal(Game& game, int sparksTaken) {
  // The sparks taken in a won level join the run's (the balance, the score and the bank).
  game.REMIX_SPARKS = game.REMIX_SPARKS.value_or(0) + sparksTaken;
  if (game.currentLevel < 40) {
    game.levelCount += 1;
    auto next = game.getNextLevel();
    return {"game.playButtons", next ? *next : json::object()};
  }
  // Leaves the level at 41 once the last one is won.
  game.currentLevel += 1;
  return {"game.remix.remixEnd", {{"win", true}, {"progress", 100}}};
}

}  // namespace game::playRemix
