#include "search.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <vector>

namespace prover {
namespace {

using Plan = std::vector<Hold>;  // one hold per segment
using Clock = std::chrono::steady_clock;

constexpr int kSuccess = 0, kFailed = 10, kOutOfTime = 11;
// The result screen needs a moment after the scene change before the run's record is saved.
constexpr long kEndMargin = 30;

// Stars pull the plans towards them from this far ahead, and are given up this far behind.
constexpr float kStarLookAhead = 420, kStarLeftBehind = 140;
constexpr double kStarPull = 2.0;  // value per unit of distance to the next star

int g_progressFd = 2;  // the terminal, kept while the game's own log goes elsewhere

void progress(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  const ssize_t ignored = write(g_progressFd, buf, std::char_traits<char>::length(buf));
  (void)ignored;
}

void silence(const char* path) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return;
  dup2(fd, 1);
  dup2(fd, 2);
  close(fd);
}

// How one candidate went. Plain data: it travels through a pipe.
struct Flight {
  double value = -1e18;
  int lostAt = -1, wonAt = -1;  // segment index, or -1
  float x = 0;
  int stars = 0;
};

// Where the stars of a level lie (the centres of its isBonus rects).
struct StarSpot {
  float x = 0, y = 0;
  bool gone = false;  // taken, or left behind
};

std::vector<StarSpot> starsOf(const std::string& levelFile) {
  std::vector<StarSpot> out;
  pugi::xml_document doc;
  if (!doc.load_file(levelFile.c_str())) return out;
  for (const pugi::xml_node& r : doc.child("svg").children("rect")) {
    if (r.attribute("event") || !r.attribute("isBonus")) continue;
    out.push_back({r.attribute("x").as_float() + r.attribute("width").as_float() / 2,
                   r.attribute("y").as_float() + r.attribute("height").as_float() / 2});
  }
  return out;
}

class Planner {
 public:
  Planner(Sim& sim, const SearchOptions& o, Clock::time_point deadline, const std::string& out,
          std::vector<StarSpot> stars)
      : sim_(sim), o_(o), deadline_(deadline), out_(out), stars_(std::move(stars)) {}

  // Plans from here to the goal; the process that reaches it writes the replay.
  int solve(int depth) {
    for (int attempt = 0; attempt < o_.attempts; ++attempt) {
      if (Clock::now() > deadline_) return kOutOfTime;
      const pid_t pid = fork();
      if (pid < 0) return kFailed;
      if (pid == 0) {
        rng_.seed(o_.searchSeed * 1000003ULL + static_cast<std::uint64_t>(depth) * 7919ULL +
                  static_cast<std::uint64_t>(attempt));
        // Later attempts care less for stars: a star that leads into a dead end is left.
        starWeight_ = attempt == 0 || o_.allStars ? o_.starWeight
                      : attempt == 1              ? o_.starWeight * 0.4f
                                                  : 0;
        _exit(runStretch(depth));
      }
      int status = 0;
      waitpid(pid, &status, 0);
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
      if (code == kSuccess || code == kOutOfTime) return code;
      if (o_.verbose)
        progress("  back at frame %ld (depth %d, attempt %d failed)\n", sim_.frameNumber(), depth,
                 attempt + 1);
    }
    return kFailed;
  }

 private:
  int runStretch(int depth) {
    for (int step = 0; step < o_.stretch; ++step) {
      const std::vector<Plan> plans = candidates();
      const std::vector<Flight> flights = fly(plans);
      size_t best = 0;
      for (size_t i = 1; i < flights.size(); ++i)
        if (flights[i].value > flights[best].value) best = i;
      const Flight& f = flights[best];
      if (f.lostAt >= 0) return kFailed;  // every candidate dies
      const int keep = f.wonAt >= 0 ? f.wonAt + 1 : o_.commit;
      for (int s = 0; s < keep; ++s) {
        fly(plans[best][s]);
        const RunState st = sim_.state();
        if (st.won) return finish();
        if (st.lost()) return kFailed;          // cannot happen: the flight was the same
        if (!noteProgress(st)) return kFailed;  // a star that had to be taken is behind
      }
      warm_.assign(plans[best].begin() + keep, plans[best].end());
      if (sim_.frameNumber() - lastGain_ > 7 * 60) return kFailed;  // stuck
      if (sim_.frameNumber() > o_.maxFrames) return kFailed;
      if (Clock::now() > deadline_) return kOutOfTime;
    }
    if (o_.verbose || depth % 5 == 0)
      progress("  frame %5ld  x %6.0f  stars %d\n", sim_.frameNumber(), static_cast<double>(bestX_),
               lastStars_);
    return solve(depth + 1);
  }

  void fly(Hold h) {
    for (int i = 0; i < o_.segment; ++i) sim_.frame(h);
  }

  // Notes progress and the stars taken or left; false when a star was left behind untaken
  // and every star counts.
  bool noteProgress(const RunState& st) {
    if (st.x > bestX_ + 25) {
      bestX_ = st.x;
      lastGain_ = sim_.frameNumber();
    }
    // A star just taken is the nearest one; a star far behind is given up.
    for (int k = lastStars_; k < st.stars; ++k) {
      StarSpot* nearest = nullptr;
      for (StarSpot& s : stars_)
        if (!s.gone && (!nearest || std::hypot(s.x - st.x, s.y - st.y) <
                                        std::hypot(nearest->x - st.x, nearest->y - st.y)))
          nearest = &s;
      if (nearest) nearest->gone = true;
    }
    bool missed = false;
    for (StarSpot& s : stars_) {
      if (!s.gone && st.x - s.x > kStarLeftBehind) {
        s.gone = true;
        missed = true;
      }
    }
    lastStars_ = st.stars;
    return !(missed && o_.allStars);
  }

  // The star the plans steer for: the first one ahead that is neither taken nor given up.
  const StarSpot* targetStar(const RunState& st) const {
    if (starWeight_ <= 0) return nullptr;
    const StarSpot* next = nullptr;
    for (const StarSpot& s : stars_)
      if (!s.gone && s.x - st.x < kStarLookAhead && st.x - s.x < kStarLeftBehind &&
          (!next || s.x < next->x))
        next = &s;
    return next;
  }

  // Progress, pickups and health; while stars count and none was taken, how close the flight
  // came to the target star counts too.
  double valueOf(const RunState& st, double closest) const {
    double v =
        st.x + starWeight_ * st.stars + o_.sparkWeight * st.sparks + o_.healthWeight * st.health;
    if (st.stars == lastStars_ && closest < 1e9)
      v -= kStarPull * (starWeight_ / o_.starWeight) * closest;
    return v;
  }

  // Flies one plan from the current state (in a forked copy).
  Flight flyAhead(const Plan& plan) {
    Flight f;
    RunState st = sim_.state();
    const StarSpot* target = targetStar(st);
    double closest = target ? std::hypot(target->x - st.x, target->y - st.y) : 1e18;
    for (int s = 0; s < static_cast<int>(plan.size()); ++s) {
      fly(plan[s]);
      st = sim_.state();
      if (target)
        closest =
            std::min(closest, static_cast<double>(std::hypot(target->x - st.x, target->y - st.y)));
      const bool starMissed =
          o_.allStars && target && st.stars == lastStars_ && st.x - target->x > kStarLeftBehind;
      if (st.won && o_.allStars && st.stars < static_cast<int>(stars_.size())) {
        f.lostAt = s;  // a finish without every star does not count
        f.value = -1e9 + st.x + 100.0 * s;
        f.x = st.x;
        return f;
      }
      if (st.won) {
        f.wonAt = s;
        f.value = 1e9 + 10.0 * starWeight_ * st.stars + o_.sparkWeight * st.sparks +
                  o_.healthWeight * st.health - sim_.frameNumber();
        f.x = st.x;
        f.stars = st.stars;
        return f;
      }
      if (st.lost() || !st.present || starMissed) {
        f.lostAt = s;
        f.value = -1e9 + st.x + 100.0 * s;
        f.x = st.x;
        return f;
      }
    }
    f.value = valueOf(st, closest);
    f.x = st.x;
    f.stars = st.stars;
    return f;
  }

  std::vector<Flight> fly(const std::vector<Plan>& plans) {
    std::vector<Flight> out(plans.size());
    std::map<pid_t, std::pair<size_t, int>> running;
    size_t next = 0;
    while (next < plans.size() || !running.empty()) {
      while (next < plans.size() && static_cast<int>(running.size()) < o_.jobs) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
          close(fds[0]);
          silence("/dev/null");
          const Flight f = flyAhead(plans[next]);
          const ssize_t ignored = write(fds[1], &f, sizeof f);
          (void)ignored;
          _exit(0);
        }
        close(fds[1]);
        if (pid < 0) {
          close(fds[0]);
          break;
        }
        running[pid] = {next++, fds[0]};
      }
      if (running.empty()) break;
      int status = 0;
      const pid_t done = waitpid(-1, &status, 0);
      auto it = running.find(done);
      if (it == running.end()) continue;
      Flight f;
      if (read(it->second.second, &f, sizeof f) == static_cast<ssize_t>(sizeof f))
        out[it->second.first] = f;
      close(it->second.second);
      running.erase(it);
    }
    return out;
  }

  Hold randomHold() {
    // Right most, then both, nothing and left: the way a player flies.
    const int r = static_cast<int>(rng_() % 100);
    return r < 36 ? Hold::Right : r < 62 ? Hold::Both : r < 84 ? Hold::None : Hold::Left;
  }

  std::vector<Plan> candidates() {
    const int h = o_.horizon;
    std::vector<Plan> plans;
    Plan warm = warm_;
    while (static_cast<int>(warm.size()) < h)
      warm.push_back(warm.empty() ? Hold::Right : warm.back());
    warm.resize(h);
    plans.push_back(warm);
    // steady patterns: plain holds and the pulses that keep a height or sink slowly
    const std::vector<std::vector<Hold>> patterns = {{Hold::Right},
                                                     {Hold::Both},
                                                     {Hold::None},
                                                     {Hold::Left},
                                                     {Hold::Right, Hold::None},
                                                     {Hold::Right, Hold::Right, Hold::None},
                                                     {Hold::Right, Hold::None, Hold::None},
                                                     {Hold::Right, Hold::Both},
                                                     {Hold::Both, Hold::None},
                                                     {Hold::Both, Hold::None, Hold::None},
                                                     {Hold::Left, Hold::None},
                                                     {Hold::Both, Hold::Left}};
    for (const auto& p : patterns) {
      Plan plan(h);
      for (int i = 0; i < h; ++i) plan[i] = p[i % p.size()];
      plans.push_back(plan);
    }
    // the last plan with a few changes
    const int mutations = o_.candidates / 4;
    for (int m = 0; m < mutations; ++m) {
      Plan plan = warm;
      const int changes = 1 + static_cast<int>(rng_() % 4);
      for (int c = 0; c < changes; ++c) {
        const int at = static_cast<int>(rng_() % h);
        const int len = 1 + static_cast<int>(rng_() % 4);
        const Hold hold = randomHold();
        for (int i = at; i < std::min(h, at + len); ++i) plan[i] = hold;
      }
      plans.push_back(plan);
    }
    // random plans made of runs of one hold
    while (static_cast<int>(plans.size()) < o_.candidates) {
      Plan plan;
      while (static_cast<int>(plan.size()) < h) {
        const Hold hold = randomHold();
        const int len = 1 + static_cast<int>(rng_() % 6);
        for (int i = 0; i < len && static_cast<int>(plan.size()) < h; ++i) plan.push_back(hold);
      }
      plans.push_back(plan);
    }
    return plans;
  }

  // The goal is crossed: let the run end on its own, then write the replay.
  int finish() {
    const long goalFrame = sim_.frameNumber();
    RunState last = sim_.state();
    for (int i = 0; i < 60 * 10; ++i) {
      sim_.frame(Hold::None);
      const RunState st = sim_.state();
      if (st.present) last = st;
      if (st.scene != kPlayScene) break;  // the run is over and its scene gone
    }
    for (long i = 0; i < kEndMargin; ++i) sim_.frame(Hold::None);
    const long endFrame = sim_.frameNumber();
    std::ofstream out(out_);
    ReplayHeader h;
    h.level = row_.folder;
    h.seed = o_.seed;
    h.goalFrame = goalFrame;
    h.endFrame = endFrame;
    h.stars = last.stars;
    h.sparks = last.sparks;
    writeReplayHeader(out, h);
    for (const auto& e : sim_.sent()) out << scriptLine(e) << "\n";
    out.flush();
    return out ? kSuccess : kFailed;
  }

 public:
  LevelRow row_;

 private:
  Sim& sim_;
  SearchOptions o_;
  Clock::time_point deadline_;
  std::string out_;
  std::mt19937_64 rng_{1};
  float starWeight_ = 0;
  std::vector<StarSpot> stars_;
  Plan warm_;
  float bestX_ = -1e9f;
  long lastGain_ = 0;
  int lastStars_ = 0;
};

// What a replay did, as plain data for the pipe.
struct Replayed {
  bool finished = false;
  long goalFrame = 0, endFrame = 0;
  int stars = 0, sparks = 0;
  float health = 0;
};

// Runs `body` in a forked process with the game's log sent to `log`; returns its exit code.
template <class F>
int inChild(const std::string& log, F body) {
  const pid_t pid = fork();
  if (pid == 0) {
    silence(log.c_str());
    _exit(body());
  }
  if (pid < 0) return kFailed;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
}

}  // namespace

Outcome prove(const LevelRow& row, const std::string& assetRoot, const std::string& saveDir,
              const SearchOptions& options, const std::string& replayFile) {
  g_progressFd = dup(2);
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options.budgetSeconds));
  const std::string tmp = replayFile + ".tmp";
  std::remove(tmp.c_str());
  prepareSaveDir(row, saveDir);
  const int code = inChild(saveDir + "/game.log", [&] {
    Sim sim;
    sim.begin(row, assetRoot, saveDir, options.seed);
    for (int i = 0; i < 600 && !sim.state().present; ++i) sim.frame(Hold::None);
    if (!sim.state().present) return kFailed;
    const std::string levelFile = assetRoot + "/assets/levels/" + row.folder + "/level.svg";
    Planner planner(sim, options, deadline, tmp, starsOf(levelFile));
    planner.row_ = row;
    return planner.solve(0);
  });
  Outcome o;
  if (code != kSuccess) {
    o.why = code == kOutOfTime ? "out of time" : "no finishing run found";
    std::remove(tmp.c_str());
    close(g_progressFd);
    g_progressFd = 2;
    return o;
  }
  std::rename(tmp.c_str(), replayFile.c_str());
  close(g_progressFd);
  g_progressFd = 2;
  return replay(row, assetRoot, saveDir, replayFile);
}

Outcome replay(const LevelRow& row, const std::string& assetRoot, const std::string& saveDir,
               const std::string& replayFile) {
  Outcome o;
  const ReplayHeader h = readReplayHeader(replayFile);
  if (!h.valid) {
    o.why = "no replay header";
    return o;
  }
  std::ifstream in(replayFile);
  std::string error;
  auto script = engine::parseInputScript(in, error);
  if (!script) {
    o.why = error;
    return o;
  }
  std::stable_sort(script->begin(), script->end(), [](const auto& a, const auto& b) {
    return std::max(1L, a.frame) < std::max(1L, b.frame);
  });
  prepareSaveDir(row, saveDir);
  int fds[2];
  if (pipe(fds) != 0) {
    o.why = "no pipe";
    return o;
  }
  const int code = inChild(saveDir + "/game.log", [&] {
    close(fds[0]);
    Sim sim;
    sim.begin(row, assetRoot, saveDir, h.seed);
    size_t next = 0;
    Replayed r;
    RunState last;
    while (sim.frameNumber() < h.endFrame) {
      sim.frameWithScript(*script, next);
      const RunState st = sim.state();
      if (st.present) last = st;
      if (st.won && r.goalFrame == 0) r.goalFrame = sim.frameNumber();
    }
    r.finished = r.goalFrame > 0 && last.won && sim.state().scene != kPlayScene;
    r.endFrame = sim.frameNumber();
    r.stars = last.stars;
    r.sparks = last.sparks;
    r.health = last.health;
    const ssize_t ignored = write(fds[1], &r, sizeof r);
    (void)ignored;
    return kSuccess;
  });
  close(fds[1]);
  Replayed r;
  if (code == kSuccess && read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
    o.finished = r.finished;
    o.goalFrame = r.goalFrame;
    o.endFrame = r.endFrame;
    o.stars = r.stars;
    o.sparks = r.sparks;
    o.health = r.health;
    if (!o.finished) o.why = "the replay does not finish";
  } else {
    o.why = "the replay crashed";
  }
  close(fds[0]);
  return o;
}

}  // namespace prover
