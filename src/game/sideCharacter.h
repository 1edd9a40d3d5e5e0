#pragma once
// The side characters: two commentators who pop up from the bottom corners for a moment
// with a worried or happy voice line.
#include <engine/display.h>
#include <engine/time.h>
#include <engine/tween.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::sideCharacter {

struct Line {
  std::string sound;  // under "assets/sounds/sideninja/"
  std::string text;
};

class SideCharacter {
 public:
  explicit SideCharacter(const std::string& imageBase);

  engine::GroupRef group;
  engine::Ref images[2];  // kind 1 (worried), kind 2 (happy)
  bool isActive = false;
  struct Positions {
    engine::Vec2 start, end;
  } currVal;
  std::map<std::string, std::vector<Line>> messages;  // moods "1".."4" and "fast"

  // Shows the character with a line; mood "fast", side 0 (left; 1 right), kind 1 (worried).
  void say(const std::string& mood = "fast", int side = 0, int kind = 1);
  void hide();
  void cleanUp();

  // The line chosen for the last appearance (only its text is printed).
  const Line* lastLine() const { return lastLine_; }

 private:
  engine::Ref shown_;
  const Line* lastLine_ = nullptr;
};

std::unique_ptr<SideCharacter> newSideCharacter(const std::string& imageBase);

}  // namespace game::sideCharacter
