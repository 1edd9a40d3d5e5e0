#pragma once
// SDL starts and stops its subsystems without locks of its own: the engine's threads that do
// it (the window's, the audio opener) take this first.
#include <mutex>

namespace engine {

std::mutex& sdlSubsystemMutex();
// What a video driver reads from the environment and SDL's hints, set before any other thread
// (the audio opener) may read them.
void prepareVideo(bool headless);

}  // namespace engine
