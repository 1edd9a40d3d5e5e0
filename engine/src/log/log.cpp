/*
 * Filters log messages by level and passes them to a replaceable sink, or to the console when none
 * is set. The formatting and once-only variants end in log, and they share one state object
 * holding the minimum level, the sink and the messages already said.
 */
#include <engine/log.h>

#include <cstdarg>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
  LogLevel minimum = LogLevel::Info;
  LogSink sink;
  std::set<std::pair<std::string, std::string>> said;
};

// Built on first use, so logging works even during static initialisation.
LogState& st() {
  static LogState s;
  return s;
}

}  // namespace

void defaultLogSink(const LogRecord& r) {
  std::FILE* out = r.level >= LogLevel::Warning ? stderr : stdout;
  std::fwrite(r.message.data(), 1, r.message.size(), out);
  std::fputc('\n', out);
  // Warnings and the game's lines interleave as they happened when both go to a terminal.
  if (out == stderr) std::fflush(stdout);
}

void log(LogLevel level, std::string_view area, std::string_view message) {
  LogState& s = st();
  if (level < s.minimum) return;
  const LogRecord r{level, area, message};
  if (s.sink)
    s.sink(r);
  else
    defaultLogSink(r);
}

void logf(LogLevel level, std::string_view area, const char* format, ...) {
  if (!logEnabled(level)) return;
  std::va_list args;
  va_start(args, format);
  std::va_list copy;
  // The first vsnprintf, which only measures, uses up its argument list; the second needs an
  // untouched one.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // One extra byte holds the terminating zero: "42" gives n = 2, a buffer of 3 and a view of 2. A
  // failed format logs an empty message.
  std::vector<char> buf(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
  if (n > 0) std::vsnprintf(buf.data(), buf.size(), format, args);
  va_end(args);
  log(level, area, std::string_view(buf.data(), n > 0 ? static_cast<size_t>(n) : 0));
}

void logOnce(LogLevel level, std::string_view area, std::string_view message) {
  if (!logEnabled(level)) return;
  // Recorded only after the level check, so a suppressed message can still appear later.
  if (!st().said.emplace(std::string(area), std::string(message)).second) return;
  log(level, area, message);
}

void setLogLevel(LogLevel minimum) { st().minimum = minimum; }
LogLevel logLevel() { return st().minimum; }
bool logEnabled(LogLevel level) { return level >= st().minimum; }

// Returns the previous sink so the caller can restore it.
LogSink setLogSink(LogSink sink) { return std::exchange(st().sink, std::move(sink)); }

void forgetLoggedOnce() { st().said.clear(); }

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace engine
