#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/EventJournal.hpp"
#include "app/Script.hpp"
#include "platform/Engine.hpp"
#include "platform/FrameHost.hpp"
#include "platform/Gamepad.hpp"

namespace tempo {

class Slider;

// Carries out a parsed scenario script against a running game: input into the same input path
// a player's takes, frames of scripted length, dumps and trees on `out`, screenshots of what
// the host shows, script errors (a control that is not there) as `script:LINE: what is wrong`
// on `err`.
class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, FrameHost& host, EventJournal& journal, std::ostream& out,
               std::ostream& err = std::cerr)
      : engine_(engine), host_(host), journal_(journal), out_(out), err_(err) {}

  static constexpr int kScriptError = 2;

  // `pad` lines go to `feed` from now on instead of straight into the engine's input; nullptr
  // for the engine's input. The feed outlives the runner.
  void SetPadFeed(PadFeed* feed) { padFeed_ = feed ? feed : &inputPadFeed_; }

  // Returns the exit status: 0 when the script ran to its end or quit, kScriptError when a
  // command could not be carried out (the run stops there).
  int Run(const std::vector<ScriptCommand>& commands);

 private:
  // Returns false when the run is over (the script or the game quit).
  bool Execute(const ScriptCommand& command);
  bool RunFrames(long count);
  bool RunFrame();
  void PointerTo(Vec2 view);
  void PointerToPixels(Vec2 pixels);
  bool Tap();
  bool Click(const ScriptCommand& command);
  bool Slide(const ScriptCommand& command);
  // Whether a press at these window pixels reaches the slider, and if not, why.
  Status PressReaches(const GameObject& object, const Slider& slider, Vec2 pixels) const;
  bool Type(const ScriptCommand& command);
  bool Wait(const ScriptCommand& command);
  // The shown object at the command's path, or nullptr after reporting the error.
  GameObject* ShownObject(const ScriptCommand& command);
  // Reports the error and ends the run.
  bool Fail(const ScriptCommand& command, const std::string& message);
  bool Pad(const ScriptCommand& command);
  bool Screenshot(const ScriptCommand& command);
  // Returns what went wrong, or nothing.
  Status WriteScreenshot(const std::filesystem::path& file);

  Engine& engine_;
  FrameHost& host_;
  EventJournal& journal_;
  std::ostream& out_;
  std::ostream& err_;
  Vec2 pointer_{0.5f, 0.5f};
  InputPadFeed inputPadFeed_{engine_.input()};
  PadFeed* padFeed_ = &inputPadFeed_;
  bool padConnected_ = false;  // by the script's own `pad connect` and `pad disconnect`
  int status_ = 0;
};

}  // namespace tempo
