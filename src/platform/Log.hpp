#pragma once

#include <string>
#include <string_view>

#include "platform/Listeners.hpp"

namespace tempo {

enum class LogLevel { Debug, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// The log of one engine instance. Lines go to every sink in the order the sinks were added;
// tests and the script runner add their own to capture what was logged.
class Log {
 public:
  void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  Listeners<LogLevel, std::string_view>& sinks() { return sinks_; }

 private:
  Listeners<LogLevel, std::string_view> sinks_;
};

}  // namespace tempo
