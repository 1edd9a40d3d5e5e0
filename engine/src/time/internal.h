#pragma once
// The phases of one tick, as the frame loop (time/frame.cpp) calls them.
namespace engine::detail {

void advanceClock();
void resetClock();

void runTimers();
void resetTimers();

void runTweens();
void resetTweens();

void deliverInput();
void resetInput();

void runSceneChanges();
void resetScenes();

void resetDumps();

// Clock tolerance: frame times are sums of 1000/60, so compare with a little slack.
constexpr double kTimeSlack = 1e-6;

}  // namespace engine::detail
