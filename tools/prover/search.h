#pragma once
// The search for a finishing run of one level.
//
// The run is planned a few frames at a time (receding horizon): from the current state many
// candidate plans of held keys (nothing, left, right, both, each held for a segment of frames)
// are flown ahead and scored by how far the drone got, the stars, sparks and health it has and
// whether it is still alive; the first segments of the best are kept and the planning goes on
// from there. A candidate is flown in a forked copy of the whole process, so it starts from
// exactly the state the game is in (bodies, contacts, timers, random generator) and the
// candidates run side by side. Every few kept steps the process forks again and waits as a
// checkpoint: when the planning runs into a dead end (every candidate dies, or no progress for
// seconds) the stretch since the checkpoint is planned again with other candidates, and when
// that keeps failing the checkpoint before it takes over.
#include <cstdint>
#include <string>

#include "sim.h"

namespace prover {

struct SearchOptions {
  int segment = 6;      // frames one hold lasts (100 ms)
  int horizon = 24;     // segments a candidate looks ahead
  int commit = 3;       // segments kept from the best candidate
  int candidates = 48;  // plans flown per step
  int jobs = 8;         // candidates flown at once
  int stretch = 4;      // kept steps between checkpoints
  int attempts = 3;     // plans of one stretch before the checkpoint before it takes over
  double budgetSeconds = 900;
  long maxFrames = 60 * 120;  // a run that has not finished by then has failed
  float starWeight = 450, sparkWeight = 40, healthWeight = 70;
  std::uint64_t seed = 1;        // the game's random seed (the replay's --seed)
  std::uint64_t searchSeed = 1;  // the candidates' own randomness
  bool verbose = false;
  // Only a run that takes every star of the level counts: a plan that leaves a star behind or
  // reaches the goal without all of them is a dead end, and stars keep their weight throughout.
  bool allStars = false;
};

struct Outcome {
  bool finished = false;
  long goalFrame = 0, endFrame = 0;
  int stars = 0, sparks = 0;
  float health = 0;
  std::string why;  // when not finished
};

// Searches the level and, when a run finishes, writes it to `replayFile` (an input script with
// a header of `# key: value` lines). `saveDir` is scratch space for the game's save box.
Outcome prove(const LevelRow& row, const std::string& assetRoot, const std::string& saveDir,
              const SearchOptions& options, const std::string& replayFile);

// Replays the file from a fresh start without drawing and reports what it did.
Outcome replay(const LevelRow& row, const std::string& assetRoot, const std::string& saveDir,
               const std::string& replayFile);

}  // namespace prover
