/*
 * Carries the window's placement from one run to the next in a small JSON file. Restore reads the
 * file, has Parse check the text and only then touches the window; Save writes what Format makes
 * of the current placement. Both do nothing unless Kept agrees, and a file that cannot be read,
 * understood or written ends in a warning in the log, not in an error for the caller.
 */
#include "app/WindowFile.hpp"

#include "game/persistence/DataManager.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

namespace tempo {

namespace {

// Places further out than this are no desktop's; sides beyond the largest window are no game's.
constexpr int kFarthestPlace = 1 << 20;
constexpr int kLargestSide = 16384;

// Both must hold: a directory to put the file in, and a settings store that keeps its files there.
bool Kept(const Engine& engine) {
  return engine.dataDirectory().IsSet() && DataManager::KeepsFiles();
}

// A missing key, a value that is not an integer (1280.0 is not one) and a value out of range all
// give nothing; both limits are themselves allowed.
std::optional<int> IntegerIn(const Json& record, const char* key, int lowest, int highest) {
  const auto found = record.find(key);
  if (found == record.end() || !found->is_number_integer()) return std::nullopt;
  // Read as 64 bits so that the range is checked before narrowing: 4294967297 is refused here,
  // where a direct cast to a 32-bit int could turn it into 1.
  const std::int64_t value = found->get<std::int64_t>();
  if (value < lowest || value > highest) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

Result<WindowPlacement> WindowFile::Parse(std::string_view text) {
  Result<Json> parsed = ParseJson(text);
  if (!parsed) return Failure{parsed.error()};
  // Exactly five: with the five named fields all required below, this also rules out any unknown
  // field.
  if (!parsed->is_object() || parsed->size() != 5) return Failure{"not a record of five fields"};
  const Json& record = *parsed;
  // Negative places are valid, as a display may lie left of or above the main one.
  const auto x = IntegerIn(record, "x", -kFarthestPlace, kFarthestPlace);
  const auto y = IntegerIn(record, "y", -kFarthestPlace, kFarthestPlace);
  const auto width = IntegerIn(record, "width", 1, kLargestSide);
  const auto height = IntegerIn(record, "height", 1, kLargestSide);
  const auto fullscreen = record.find("fullscreen");
  if (!x || !y || !width || !height || fullscreen == record.end() || !fullscreen->is_boolean())
    return Failure{"a field out of range or missing"};
  return WindowPlacement{*x, *y, {*width, *height}, fullscreen->get<bool>()};
}

// Writes exactly the fields Parse asks for. A field added here must be added there, together with
// the count, or the next Restore refuses the file.
std::string WindowFile::Format(const WindowPlacement& placement) {
  Json record = Json::object();
  record["x"] = placement.x;
  record["y"] = placement.y;
  record["width"] = placement.size.width;
  record["height"] = placement.size.height;
  record["fullscreen"] = placement.fullscreen;
  return record.dump() + "\n";
}

void WindowFile::Restore(Engine& engine, SdlWindow& window) {
  if (!Kept(engine)) return;
  const std::filesystem::path file = engine.dataDirectory().PathOf(kFileName);
  std::error_code ec;
  // Looks at the entry itself without following a link, so a link to nowhere goes on to the read
  // instead of passing for a missing file. A file that is not there is no fault and gives no
  // warning.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
  Result<std::string> text = ReadFile(file);
  if (!text) {
    engine.log().Warning("window: " + text.error() +
                         "; the window opens at its default place and size");
    return;
  }
  const Result<WindowPlacement> placement = Parse(*text);
  if (!placement) {
    engine.log().Warning("window: " + file.string() +
                         " is not a window placement; the window opens at its default place "
                         "and size");
    return;
  }
  window.Restore(*placement);
}

void WindowFile::Save(Engine& engine, const SdlWindow& window) {
  if (!Kept(engine)) return;
  const std::filesystem::path file = engine.dataDirectory().PathOf(kFileName);
  if (Status written = WriteFile(file, Format(window.Placement())); !written)
    engine.log().Warning("window: " + written.error());
}

}  // namespace tempo
