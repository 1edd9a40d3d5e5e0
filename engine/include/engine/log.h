#pragma once
// The one log front door. Every line the engine and the game print goes through `log`:
// a level, an area (who speaks: "audio", "http", "play", "sound", ...) and the message.
// The sink decides where a record goes; the default sink prints the message alone, info
// and debug lines to stdout, warnings and errors to stderr. Tests set their own sink to
// read what was logged instead of capturing the console.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogRecord {
  LogLevel level;
  std::string_view area;
  std::string_view message;
};

using LogSink = std::function<void(const LogRecord&)>;

void log(LogLevel level, std::string_view area, std::string_view message);
// printf-style form of `log`.
void logf(LogLevel level, std::string_view area, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Logs a message only the first time this area says it (a missing file named every frame).
void logOnce(LogLevel level, std::string_view area, std::string_view message);

// Records below this level are dropped before they reach the sink (default: Info).
void setLogLevel(LogLevel minimum);
LogLevel logLevel();
bool logEnabled(LogLevel level);

// Replaces the sink and returns the one it replaces; an empty sink restores the default.
LogSink setLogSink(LogSink sink);
// Prints as described at the top.
void defaultLogSink(const LogRecord& record);
// Forgets what `logOnce` has said, so it says it again (tests).
void forgetLoggedOnce();

const char* logLevelName(LogLevel level);

}  // namespace engine
