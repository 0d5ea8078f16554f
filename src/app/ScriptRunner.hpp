#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/EventJournal.hpp"
#include "app/Script.hpp"
#include "platform/Engine.hpp"
#include "platform/FrameHost.hpp"

namespace tempo {

// Carries out a parsed scenario script against a running game: input into the same input path
// a player's takes, frames of scripted length, dumps and trees on `out`, screenshots of what
// the host shows.
class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, FrameHost& host, EventJournal& journal, std::ostream& out)
      : engine_(engine), host_(host), journal_(journal), out_(out) {}

  // Returns the exit status: 0 when the script ran to its end or quit, 2 when a command could
  // not be carried out (error() says which and why).
  int Run(const std::vector<ScriptCommand>& commands);
  const std::optional<ScriptError>& error() const { return error_; }

 private:
  // Returns false when the run is over (the script or the game quit).
  bool Execute(const ScriptCommand& command);
  bool RunFrames(long count);
  bool RunFrame();
  void PointerTo(Vec2 view);
  bool Screenshot(const ScriptCommand& command);
  // Returns what went wrong, or nothing.
  std::optional<std::string> WriteScreenshot(const std::filesystem::path& file);

  Engine& engine_;
  FrameHost& host_;
  EventJournal& journal_;
  std::ostream& out_;
  Vec2 pointer_{0.5f, 0.5f};
  std::optional<ScriptError> error_;
};

}  // namespace tempo
