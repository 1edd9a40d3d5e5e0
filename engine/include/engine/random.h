#pragma once
// The one random generator of the game (call it as engine::random: a using-directive would
// meet the C library's ::random). Every random choice goes through it, so a run started
// with the same seed and the same input is the same run.
#include <cstdint>

namespace engine {

void seedRandom(std::uint64_t seed);
std::uint64_t randomSeed();  // the seed of the last seedRandom (default 1)

double random();                // uniform in [0, 1)
long random(long n);            // uniform integer in 1..n; n below 1 logs and gives 1
long random(long m, long n);    // uniform integer in m..n; n below m logs and gives m

// The generator's whole state, so a caller can set it aside and return to it.
struct RandomState {
  std::uint64_t s[4];
};
RandomState randomState();
void setRandomState(const RandomState& state);

}  // namespace engine
