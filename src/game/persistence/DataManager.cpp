#include "game/persistence/DataManager.hpp"

#include <vector>

#include "game/persistence/Encryption.hpp"
#include "platform/Engine.hpp"

std::optional<SaveData> DataManager::data;
std::optional<std::filesystem::path> DataManager::filepath;

namespace {

struct SaveListener {
  int id;
  const tempo::Engine* engine;
  std::function<void()> call;
};

std::vector<SaveListener> saveListeners;
int nextSaveListenerId = 1;

void NotifySaved(const tempo::Engine& engine) {
  for (const SaveListener& listener : saveListeners) {
    if (listener.engine == &engine) listener.call();
  }
}

// The record's JSON object from the file's bytes, or why there is none.
tempo::Result<tempo::Json> ParseFileBytes(std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return tempo::Failure{"empty"};
  tempo::Result<std::string> text = Encryption::DecodeBytes(bytes);
  if (!text) return tempo::Failure{text.error()};
  tempo::Json parsed;
  try {
    parsed = tempo::Json::parse(*text);
  } catch (const tempo::Json::exception& error) {
    // A number beyond a float's range is an out_of_range error rather than a parse_error.
    return tempo::Failure{error.what()};
  }
  if (!parsed.is_object()) return tempo::Failure{std::string("a JSON ") + parsed.type_name()};
  return parsed;
}

std::string JoinProblems(const std::vector<std::string>& problems) {
  std::string joined;
  for (const std::string& problem : problems) joined += (joined.empty() ? "" : "; ") + problem;
  return joined;
}

}  // namespace

void DataManager::Init(tempo::Engine& engine) {
  JsonInit(engine);
}

void DataManager::Save(tempo::Engine& engine, tempo::Durability durability) {
  JsonSave(engine, durability);
}

void DataManager::Load(tempo::Engine& engine) {
  JsonLoad(engine);
}

int DataManager::AddSaveListener(const tempo::Engine& engine, std::function<void()> listener) {
  saveListeners.push_back({nextSaveListenerId, &engine, std::move(listener)});
  return nextSaveListenerId++;
}

void DataManager::RemoveSaveListener(int id) {
  std::erase_if(saveListeners, [id](const SaveListener& listener) { return listener.id == id; });
}

void DataManager::ResetStatics() {
  data.reset();
  filepath.reset();
}

void DataManager::JsonInit(tempo::Engine& engine) {
  if (!engine.dataDirectory().IsSet()) {
    // Never a file in whatever the current directory happens to be.
    engine.log().Error("no data directory: the settings are kept in memory only");
    data = SaveData{};
    return;
  }
  filepath = engine.dataDirectory().PathOf(fileName);
  // A game killed while it saved left its temporary file; each would stay for good.
  if (const int removed = tempo::RemoveAbandonedTemporaries(*filepath))
    engine.log().Debug("removed " + std::to_string(removed) +
                       " temporary file(s) of an interrupted save");
  if (!tempo::FileExists(*filepath)) {
    data = SaveData{};
    if (!JsonSave(engine, tempo::Durability::Durable)) return;
  }
  JsonLoad(engine);
}

bool DataManager::JsonSave(tempo::Engine& engine, tempo::Durability durability) {
  if (!data || !filepath) {
    if (!data) engine.log().Error("the settings are saved before they were loaded");
    return false;
  }
  // Invalid UTF-8 in a string is written as U+FFFD rather than stopping the game.
  const std::string text =
      data->ToJson().dump(-1, ' ', false, tempo::Json::error_handler_t::replace);
  const tempo::Status written =
      tempo::WriteFile(*filepath, Encryption::EncodeText(text), durability);
  if (!written) {
    engine.log().Error("cannot save the settings: " + written.error() +
                       "; the game goes on with them in memory and tries again at the next save");
    return false;
  }
  NotifySaved(engine);
  return true;
}

void DataManager::JsonLoad(tempo::Engine& engine) {
  if (!filepath) {
    if (!data) engine.log().Error("the settings are loaded before the store was initialised");
    return;
  }
  tempo::Result<std::string> read = tempo::ReadFile(*filepath);
  if (!read) {
    engine.log().Error("cannot load the settings: " + read.error() +
                       (data ? "; the settings in memory are kept" : "; the defaults are used"));
    if (!data) data = SaveData{};
    return;
  }
  std::vector<std::uint8_t> bytes(read->begin(), read->end());
  tempo::Result<tempo::Json> parsed = ParseFileBytes(bytes);
  if (!parsed) {
    MoveDamagedAside(engine, parsed.error());
    return;
  }
  std::vector<std::string> problems;
  data = SaveData::FromJson(*parsed, problems);
  if (!problems.empty()) {
    engine.log().Warning(
        "the settings file " + filepath->string() +
        " is partly damaged, these settings take their defaults: " + JoinProblems(problems));
  }
}

// Keeps the damaged bytes for whoever wants to look at them, and puts a whole file in their place.
void DataManager::MoveDamagedAside(tempo::Engine& engine, const std::string& reason) {
  const tempo::Result<std::filesystem::path> moved = tempo::MoveAside(*filepath, "damaged");
  const std::string where =
      moved ? "moved to " + moved->string() : "left in place (" + moved.error() + ")";
  engine.log().Warning("the settings file " + filepath->string() + " is damaged (" + reason +
                       "), " + where +
                       (data ? "; the settings in memory are kept" : "; the defaults are used"));
  if (!data) data = SaveData{};
  // A whole file again in its place, unless the damaged one could not be moved.
  if (moved) JsonSave(engine, tempo::Durability::Durable);
}
