/*
 * Builds the progress line out of display children and keeps the bot's place and the caption in
 * step with one percent value.
 */
#include "game/remix/progressMeter.h"

#include "game/remix/remixStyle.h"

namespace game::remix::progressMeter {

// Nothing is clamped: 50 gives 80, and 110 gives 161.6, past the tick at 150.
float botX(double percent) { return static_cast<float>(136 * percent / 100 + 12); }

void ProgressMeter::set(double p) {
  percent = p;
  bot->x = botX(p);
  text->text = number(p) + "% COMPLETED";
}

ProgressMeterRef newMeter(double percent) {
  auto m = std::make_shared<ProgressMeter>();
  m->name = "progressMeter";
  const engine::Color white{1, 1, 1, 1};
  auto start = engine::newRect(m.get(), 0, 0, 8, 8);
  start->rotation = 45;
  start->fill = engine::Paint::solid(white);
  auto line = engine::newLine(m.get(), {{0, 0}, {kLineLength, 0}});
  line->stroke = engine::Paint::solid(white);
  line->strokeWidth = 2;
  auto tick = engine::newRect(m.get(), kLineLength, 0, 2, 8);
  tick->fill = engine::Paint::solid(white);
  m->bot = engine::newImage(m.get(), "assets/remix/pause_bot.png", 12, 12);
  m->text = newRemixText(m.get(), "", 14, kLineLength / 2, 14);
  // Must follow the creation of bot and text, since set writes to both.
  m->set(percent);
  return m;
}

}  // namespace game::remix::progressMeter
