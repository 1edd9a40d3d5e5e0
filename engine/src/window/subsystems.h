#pragma once
// SDL starts and stops its subsystems without locks of its own: the engine's threads that do
// it (the window's, the audio opener) take this first.
#include <mutex>

namespace engine {

std::mutex& sdlSubsystemMutex();

}  // namespace engine
