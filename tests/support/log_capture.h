#pragma once
// Reads what is logged through the engine's log sink while it lives, and keeps it off the
// console. Tests look for sound events ("SOUND EVENT: name") and refusals here.
#include <engine/log.h>

#include <string>
#include <string_view>
#include <vector>

namespace support {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string area, message;
  };

  explicit LogCapture(engine::LogLevel minimum = engine::LogLevel::Info)
      : previousLevel_(engine::logLevel()) {
    engine::setLogLevel(minimum);
    previousSink_ = engine::setLogSink([this](const engine::LogRecord& r) {
      lines_.push_back({r.level, std::string(r.area), std::string(r.message)});
    });
  }
  ~LogCapture() {
    engine::setLogSink(previousSink_);
    engine::setLogLevel(previousLevel_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

  // Every message, one per line, in the order logged.
  std::string text() const {
    std::string out;
    for (const Line& l : lines_) out += l.message + "\n";
    return out;
  }
  bool has(std::string_view part) const {
    for (const Line& l : lines_)
      if (l.message.find(part) != std::string::npos) return true;
    return false;
  }
  // The messages of one area.
  std::vector<std::string> from(std::string_view area) const {
    std::vector<std::string> out;
    for (const Line& l : lines_)
      if (l.area == area) out.push_back(l.message);
    return out;
  }
  // The names of the sound events asked for, in order.
  std::vector<std::string> soundEvents() const {
    static constexpr std::string_view kPrefix = "SOUND EVENT: ";
    std::vector<std::string> out;
    for (const Line& l : lines_)
      if (std::string_view(l.message).substr(0, kPrefix.size()) == kPrefix)
        out.push_back(l.message.substr(kPrefix.size()));
    return out;
  }

 private:
  engine::LogLevel previousLevel_;
  engine::LogSink previousSink_;
  std::vector<Line> lines_;
};

}  // namespace support
