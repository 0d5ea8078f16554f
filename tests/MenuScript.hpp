#pragma once

// What the menu tests share: a run on the play screen with every window closed, and readers of
// its dumps and trees.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptRun.hpp"

namespace menutest {

using tempo::Json;

// The manual opens by itself 1.5 s into the first play; X puts it away again, so that the rest
// of a script starts from a screen with every window closed. The dump after it starts the
// events afresh.
inline const std::string kPlayReady = "wait 2\nkey X\nframes 1\ndump\n";

inline ScriptRun RunPlay(const std::string& script, std::vector<std::string_view> extra = {}) {
  std::vector<std::string_view> args{"--start", "Play"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunScript(kPlayReady + script, args);
}

inline const Json* FindNamed(const Json& objects, std::string_view name) {
  for (const Json& object : objects) {
    if (object["name"] == name) return &object;
    if (const Json* found = FindNamed(object["children"], name)) return found;
  }
  return nullptr;
}

// An object of a `tree` dump, by its name (the first in tree order).
inline const Json& Object(const Json& tree, std::string_view name) {
  const Json* found = FindNamed(tree["roots"], name);
  if (!found) throw std::runtime_error("no object " + std::string(name));
  return *found;
}

inline bool Active(const Json& tree, std::string_view name) {
  return Object(tree, name)["active"].get<bool>();
}

inline int Count(const Json& dump, std::string_view event) {
  const Json& events = dump["events"];
  return static_cast<int>(std::count(events.begin(), events.end(), Json(event)));
}

inline std::vector<float> Sliders(const Json& dump) {
  return dump["menus"]["sliders"].get<std::vector<float>>();
}

inline std::vector<float> SavedRates(const Json& dump) {
  const Json& save = dump["save"];
  return {save["bgmVolumeRate"], save["seVolumeRate"], save["voiceVolumeRate"],
          save["selfGainRate"], save["autoGainRate"]};
}

// Drags the character until the finish is possible: a second of fast strokes is about 240
// energy, the finish needs 1000 in the last charging animation.
inline std::string ChargeToFinishable() {
  std::string script = "click StartButton\npointer 0.3 0.3\ndown\nframes 1\n";
  for (int i = 0; i < 8 * 15; ++i) script += "move 0 0.4 1\nmove 0 -0.4 1\n";
  return script + "up\nframes 1\n";
}

inline constexpr std::string_view kOpenMenu = "click OpenArrow\nframes 15\n";

}  // namespace menutest
