/*
 * Gives levels their short names, "?" for a value outside the enum, and passes written lines to
 * the sinks.
 */
#include "platform/Log.hpp"

namespace tempo {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Warning:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  sinks_.Invoke(level, text);
}

}  // namespace tempo
