#pragma once
// A comic speech bubble: a white rounded box around a short text with a pointer below it.
#include <engine/display.h>

#include <memory>
#include <string>

namespace game::speechBubble {

class SpeechBubble : public engine::Group {
 public:
  double timeStamp = 0;  // the clock when it was made
  std::shared_ptr<engine::Text> text;
  std::shared_ptr<engine::Shape> box;
  std::shared_ptr<engine::PathShape> pointer;
  void destroy() {}
};

using SpeechBubbleRef = std::shared_ptr<SpeechBubble>;

SpeechBubbleRef newSpeechBubble(const std::string& text);

}  // namespace game::speechBubble
