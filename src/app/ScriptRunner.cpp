#include "app/ScriptRunner.hpp"

#include "app/StateDump.hpp"

namespace tempo {

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& command : commands) {
    if (!Execute(command)) break;
  }
  return error_ ? 2 : 0;
}

bool ScriptRunner::RunFrame() {
  host_.RunFrame();
  return !engine_.quitRequested();
}

bool ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count; ++i) {
    if (!RunFrame()) return false;
  }
  return true;
}

void ScriptRunner::PointerTo(Vec2 view) {
  pointer_ = view;
  engine_.input().FeedPointerView(view);
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  Input& input = engine_.input();
  switch (c.kind) {
    case Kind::Frames:
      return RunFrames(c.count);
    case Kind::Wait: {
      double waited = 0;
      while (waited + kFrameTimeSlack < c.x) {
        if (!RunFrame()) return false;
        waited += engine_.time().deltaTime;
      }
      return true;
    }
    case Kind::Dt:
      host_.SetFrameSeconds(c.x);
      return true;
    case Kind::Pointer:
      PointerTo({c.x, c.y});
      return true;
    case Kind::Move:
      for (long i = 0; i < c.count; ++i) {
        PointerTo(pointer_ + Vec2{c.x, c.y});
        if (!RunFrame()) return false;
      }
      return true;
    case Kind::Down:
      input.FeedPrimaryDown();
      return true;
    case Kind::Up:
      input.FeedPrimaryUp();
      return true;
    case Kind::Tap:
      PointerTo({c.x, c.y});
      input.FeedPrimaryDown();
      if (!RunFrame()) return false;
      input.FeedPrimaryUp();
      return RunFrame();
    case Kind::Key:
      input.FeedKeyDown(c.key);
      return true;
    case Kind::Resize:
      host_.Resize({static_cast<int>(c.count), static_cast<int>(c.count2)});
      return true;
    case Kind::Dump:
      out_ << DumpState(engine_, journal_.Take()).dump() << '\n' << std::flush;
      return true;
    case Kind::Tree:
      out_ << DumpTree(engine_).dump() << '\n' << std::flush;
      return true;
    case Kind::Screenshot:
      return Screenshot(c);
    case Kind::Quit:
      engine_.RequestQuit();
      return false;
  }
  return true;
}

bool ScriptRunner::Screenshot(const ScriptCommand& c) {
  if (auto problem = WriteScreenshot(c.file)) {
    error_ = ScriptError{c.line, "cannot write the screenshot " + c.file + ": " + *problem};
    return false;
  }
  return true;
}

std::optional<std::string> ScriptRunner::WriteScreenshot(const std::filesystem::path& file) {
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
  }
  return host_.SaveScreenshot(file);
}

}  // namespace tempo
