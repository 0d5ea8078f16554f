#include "app/EventJournal.hpp"

#include "game/persistence/DataManager.hpp"
#include "game/sound/SoundManager.hpp"

namespace tempo {

EventJournal::EventJournal(Engine& engine) : engine_(engine) {
  sink_ = engine.log().AttachSink([this](LogLevel level, std::string_view text) {
    Record(std::string(LogLevelName(level)) + " " + std::string(text));
  });
  engine.AddScreenListener(
      [this](std::string_view screen) { Record("load " + std::string(screen)); });
  saveListener_ = DataManager::AddSaveListener(engine, [this] { Record("save"); });
  soundListener_ = SoundManager::AddEventListener(
      engine, [this](std::string_view event) { Record(std::string(event)); });
}

EventJournal::~EventJournal() {
  engine_.log().DetachSink(sink_);
  DataManager::RemoveSaveListener(saveListener_);
  SoundManager::RemoveEventListener(soundListener_);
}

std::vector<std::string> EventJournal::Take() {
  std::vector<std::string> taken;
  taken.swap(events_);
  return taken;
}

}  // namespace tempo
