#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tempo {

enum class LogLevel { Debug, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// The log of one engine instance. Lines go to every attached sink in the order the sinks were
// attached; tests and the script runner attach their own to capture what was logged.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Returns an id for DetachSink.
  int AttachSink(Sink sink);
  void DetachSink(int id);

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
};

}  // namespace tempo
