#include "app/App.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/ContentDir.hpp"
#include "app/EventJournal.hpp"
#include "app/Options.hpp"
#include "app/ProcessStart.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "backends/sdl/SdlAudioDevice.hpp"
#include "backends/sdl/SdlDataDirectory.hpp"
#include "backends/sdl/SdlWindow.hpp"
#include "game/GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"

namespace tempo {

// The stand-in screens, until the boot screen exists.
const char* const kFirstScreen = "DemoA";

namespace {

constexpr int kExitGameFailed = 1;
constexpr int kExitUsage = 2;

std::atomic<bool> interrupted{false};

std::filesystem::path DefaultDataDir() {
  return SdlPerUserDataDirectory().value_or(std::filesystem::current_path() / "tempo-data");
}

bool ReadScript(const std::string& file, std::istream& in, std::string& text) {
  std::ostringstream buffer;
  if (file == "-") {
    buffer << in.rdbuf();
  } else {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return false;
    buffer << stream.rdbuf();
  }
  text = buffer.str();
  return true;
}

std::optional<DataDirectory> PrepareDataDir(const Options& options, std::ostream& err) {
  const std::filesystem::path dir =
      options.dataDir ? std::filesystem::path(*options.dataDir) : DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    err << "tempo: cannot create the data directory " << dir << ": " << ec.message() << '\n';
    return std::nullopt;
  }
  return DataDirectory(dir);
}

// A run with no script: a player's in the window; in a headless run no input and frames as
// fast as they go, until the game quits or the user interrupts it.
void RunUnscripted(Engine& engine, FrameHost& host) {
  interrupted = false;
  auto previous = std::signal(SIGINT, [](int) { interrupted = true; });
  while (!engine.quitRequested() && !interrupted) host.RunFrame();
  std::signal(SIGINT, previous);
}

std::unique_ptr<FrameHost> OpenHost(const Options& options, Engine& engine,
                                    const std::filesystem::path& content, std::ostream& err) {
  if (options.headless) {
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    engine.display().ReportDisplaySize(options.display);
    engine.display().ReportWindowSize(options.window);
    return std::make_unique<HeadlessHost>(engine, options.frameSeconds.value_or(1.0f / 30.0f),
                                          content);
  }
  std::string error;
  if (auto audio = SdlAudioDevice::Open(engine.log(), error)) {
    engine.SetAudio(std::move(audio));
  } else {
    engine.log().Warning(error + "; the game plays silent");
  }
  auto window = SdlWindow::Open(engine, options.window, content, error);
  if (!window) {
    err << "tempo: " << error << '\n';
    return nullptr;
  }
  engine.log().Debug("window: drawn by SDL's " + window->RendererName() + " renderer");
  window->SetLaunchTime(ProcessStart());
  return window;
}

int RunGame(const Options& options, const std::vector<ScriptCommand>* script, std::ostream& out,
            std::ostream& err, const ScreenRegistration& extraScreens) {
  std::optional<DataDirectory> dataDir = PrepareDataDir(options, err);
  if (!dataDir) return kExitGameFailed;
  ResetGameState();
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  ScreenLibrary screens(registry);
  const std::filesystem::path content =
      options.contentDir ? std::filesystem::path(*options.contentDir) : DefaultContentDir();
  if (auto error = screens.LoadFolder(content / "screens")) {
    err << "tempo: " << *error << '\n';
    return kExitGameFailed;
  }
  Engine engine;
  engine.SetDataDirectory(std::move(*dataDir));
  engine.log().AttachSink([&err](LogLevel level, std::string_view text) {
    err << LogLevelName(level) << ": " << text << '\n';
  });
  EventJournal journal(engine);
  screens.RegisterWith(engine);
  if (extraScreens) extraScreens(engine);
  const std::string start = options.startScreen.value_or(kFirstScreen);
  if (!engine.HasScreen(start)) {
    err << "tempo: there is no screen named \"" << start << "\"\n";
    // A wrong --start is the user's mistake; a content folder without the first screen is the
    // content's.
    return options.startScreen ? kExitUsage : kExitGameFailed;
  }
  const std::unique_ptr<FrameHost> host = OpenHost(options, engine, content, err);
  if (!host) return kExitGameFailed;
  engine.StartWithScreen(start);
  int status = 0;
  if (script) {
    ScriptRunner runner(engine, *host, journal, out, err);
    status = runner.Run(*script);
  } else {
    RunUnscripted(engine, *host);
  }
  engine.RunQuitHandlers();
  return status;
}

}  // namespace

int RunTempo(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const ScreenRegistration& extraScreens) {
  const OptionsResult parsed = ParseOptions(args);
  if (!parsed.options) {
    err << "tempo: " << parsed.error << '\n' << UsageText();
    return kExitUsage;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    out << UsageText();
    return 0;
  }
  if (options.version) {
    out << "tempo " << TEMPO_VERSION << '\n';
    return 0;
  }
  std::vector<ScriptCommand> commands;
  if (options.script) {
    std::string text;
    if (!ReadScript(*options.script, in, text)) {
      err << "script: cannot read " << *options.script << '\n';
      return kExitUsage;
    }
    ParsedScript script = ParseScript(text);
    if (script.error) {
      err << "script:" << script.error->line << ": " << script.error->message << '\n';
      return kExitUsage;
    }
    commands = std::move(script.commands);
  }
  return RunGame(options, options.script ? &commands : nullptr, out, err, extraScreens);
}

}  // namespace tempo
