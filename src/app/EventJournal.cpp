/*
 * Merges log lines, screen loads, settings saves and sound events into one list of strings in the
 * order they arrive, each subscription tied to `life_`.
 */
#include "app/EventJournal.hpp"

#include "game/persistence/DataManager.hpp"
#include "game/sound/SoundManager.hpp"

namespace tempo {

EventJournal::EventJournal(Engine& engine) {
  engine.log().sinks().Add(life_, [this](LogLevel level, std::string_view text) {
    Record(std::string(LogLevelName(level)) + " " + std::string(text));
  });
  engine.screenLoads().Add(
      life_, [this](std::string_view screen) { Record("load " + std::string(screen)); });
  DataManager::saved.Add(life_, [this] { Record("save"); });
  SoundManager::events.Add(life_, [this](std::string_view event) { Record(std::string(event)); });
}

std::vector<std::string> EventJournal::Take() {
  // The swap leaves `events_` empty, so the next call returns just what was recorded after this
  // one.
  std::vector<std::string> taken;
  taken.swap(events_);
  return taken;
}

}  // namespace tempo
