#pragma once
// Input events as the game receives them. Touch positions are content units.
#include <string>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  long id = 0;                 // stable for one finger from began to ended
  float x = 0, y = 0;          // now
  float xStart = 0, yStart = 0;  // where it began
  DisplayObject* target = nullptr;  // the object the event is delivered to
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
  KeyPhase phase = KeyPhase::Down;
  // "left" "right" "up" "down" "space" "escape" "back" "enter" "a".."z" "0".."9", or "" for others.
  std::string name;
  // Virtual-key code as desktop platforms report it: left 37, up 38, right 39, down 40,
  // space 32, escape 27, enter 13, letters 65..90, digits 48..57; the back key 4.
  int nativeKeyCode = 0;
};

enum class AppEventType { Start, Suspend, Resume, Exit, Open };

struct AppEvent {
  AppEventType type = AppEventType::Start;
  std::string url;  // Open
};

}  // namespace engine
