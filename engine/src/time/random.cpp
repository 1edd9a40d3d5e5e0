/*
 * Supplies the engine's random numbers from one shared generator state. Each draw goes through
 * next(), which seeds the state on first use, and the public functions shape its 64 bits into a
 * fraction or a whole number in an interval.
 */
#include <engine/log.h>
#include <engine/random.h>

#include <cstdio>

namespace engine {
namespace {

// xoshiro256**, seeded through splitmix64: small, fast, and the same on every platform
// (the standard library's distributions are not).
RandomState g_state;
std::uint64_t g_seed = 1;
bool g_seeded = false;

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t next() {
  if (!g_seeded) seedRandom(g_seed);
  std::uint64_t* s = g_state.s;
  const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

// Uniform in 0..n-1 without modulo bias.
std::uint64_t below(std::uint64_t n) {
  // The limit is a multiple of n, and draws at or above it are thrown away so that each remainder
  // is equally likely. n must not be 0.
  const std::uint64_t limit = ~0ULL - (~0ULL % n);
  std::uint64_t v;
  do v = next();
  while (v >= limit);
  return v % n;
}

}  // namespace

void seedRandom(std::uint64_t seed) {
  g_seed = seed;
  g_seeded = true;
  // splitmix advances the copy, so the four words differ while g_seed keeps the seed as given.
  std::uint64_t x = seed;
  for (auto& w : g_state.s) w = splitmix(x);
}

std::uint64_t randomSeed() { return g_seed; }

// The top 53 bits fill a double's precision; the result can be 0 but never 1.
double random() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

long random(long n) {
  if (n < 1) {
    logf(LogLevel::Warning, "random", "random(%ld): the interval is empty", n);
    return 1;
  }
  return 1 + static_cast<long>(below(static_cast<std::uint64_t>(n)));
}

long random(long m, long n) {
  if (n < m) {
    logf(LogLevel::Warning, "random", "random(%ld, %ld): the interval is empty", m, n);
    return m;
  }
  // Unsigned, because n - m can overflow a long. For -3..3 the span is 7.
  const std::uint64_t span = static_cast<std::uint64_t>(n) - static_cast<std::uint64_t>(m) + 1;
  if (span == 0) return static_cast<long>(next());  // the whole range of long
  return m + static_cast<long>(below(span));
}

RandomState randomState() {
  // Seeds first, so a state saved before the first draw still replays the draws that follow.
  if (!g_seeded) seedRandom(g_seed);
  return g_state;
}

void setRandomState(const RandomState& state) {
  g_state = state;
  g_seeded = true;
}

}  // namespace engine
