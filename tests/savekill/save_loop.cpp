// Saves the settings record over and over until it is killed: record FROM+1, FROM+2, ... (see
// KillRecords.hpp), the odd ones durable, the even ones not, and writes each number on standard
// output once its save has returned. Started by the kill test, which kills it mid-save.
//
//   tempo_save_loop DATA_DIR FROM
//
// The file in DATA_DIR must hold record FROM when it starts (status 3 otherwise).

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "KillRecords.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"

namespace {

void Say(const std::string& line) {
  const std::string text = line + '\n';
  // One write per line, unbuffered: what was said before the kill is in the pipe.
  if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    std::_Exit(4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tempo_save_loop DATA_DIR FROM\n", stderr);
    return 2;
  }
  const std::string_view fromText(argv[2]);
  std::int32_t from = 0;
  if (std::from_chars(fromText.data(), fromText.data() + fromText.size(), from).ec != std::errc{})
    return 2;
  tempo::Engine engine;
  engine.SetDataDirectory(tempo::DataDirectory(argv[1]));
  engine.log().sinks().Add([](tempo::LogLevel level, std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", std::string(tempo::LogLevelName(level)).c_str(),
                 static_cast<int>(text.size()), text.data());
  });
  DataManager::Init(engine);
  if (!DataManager::data || !(*DataManager::data == KillRecord(from))) {
    std::fputs("tempo_save_loop: the file does not hold the record it was told of\n", stderr);
    return 3;
  }
  std::int32_t written = from;
  const tempo::Lifetime subscriber;
  DataManager::saved.Add(subscriber, [&written] { ++written; });
  Say("ready");
  for (std::int32_t n = from + 1;; ++n) {
    DataManager::data = KillRecord(n);
    DataManager::Save(engine, n % 2 != 0 ? tempo::Durability::Durable : tempo::Durability::Normal);
    // A save that did not reach the file has said why in the log; nothing to test after it.
    if (written != n) return 5;
    Say(std::to_string(n));
  }
}
