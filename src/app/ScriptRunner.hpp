#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "app/EventJournal.hpp"
#include "app/Script.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "platform/Engine.hpp"

namespace tempo {

// Carries out a parsed scenario script against a running game: input into the same input path
// a player's takes, frames of scripted length, dumps and trees on `out`.
class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, HeadlessHost& host, EventJournal& journal, std::ostream& out)
      : engine_(engine), host_(host), journal_(journal), out_(out) {}

  // Returns the exit status: 0 when the script ran to its end or quit.
  int Run(const std::vector<ScriptCommand>& commands);

 private:
  // Returns false when the run is over (the script or the game quit).
  bool Execute(const ScriptCommand& command);
  bool RunFrames(long count);
  bool RunFrame();
  void PointerTo(Vec2 view);

  Engine& engine_;
  HeadlessHost& host_;
  EventJournal& journal_;
  std::ostream& out_;
  Vec2 pointer_{0.5f, 0.5f};
};

}  // namespace tempo
