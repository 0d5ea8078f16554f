#include "app/App.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/ContentDir.hpp"
#include "app/EventJournal.hpp"
#include "app/InputRecorder.hpp"
#include "app/Options.hpp"
#include "app/ProcessStart.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"
#include "app/SignalQuitHost.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "backends/sdl/SdlAudioDevice.hpp"
#include "backends/sdl/SdlDataDirectory.hpp"
#include "backends/sdl/SdlWindow.hpp"
#include "game/GameComponents.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"

namespace tempo {

// The boot screen: it reads the settings and asks for the language on the first run.
const char* const kFirstScreen = "Boot";

namespace {

constexpr int kExitGameFailed = 1;
constexpr int kExitUsage = 2;

std::filesystem::path DefaultDataDir() {
  return SdlPerUserDataDirectory().value_or(std::filesystem::current_path() / "tempo-data");
}

// Reads at most kMaxScriptBytes: a script from a device that never ends (/dev/zero) is refused
// before it fills the memory. Returns what is wrong, or nothing.
std::optional<std::string> ReadAtMost(std::istream& in, std::string& text) {
  std::vector<char> chunk(64 * 1024);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes)
      return "is larger than " + std::to_string(kMaxScriptBytes >> 20) +
             " MiB, the most a script may be";
  }
  if (in.bad()) return "cannot be read to its end";
  return std::nullopt;
}

std::optional<std::string> ReadScript(const std::string& file, std::istream& in,
                                      std::string& text) {
  if (file == "-") return ReadAtMost(in, text);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "is a directory, not a script";
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return "cannot be read";
  return ReadAtMost(stream, text);
}

// "A, B, C": the screens a run can start with.
std::string ScreenList(const ScreenLibrary& screens) {
  std::string list;
  for (const std::string& name : screens.ScreenNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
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
// fast as they go, until the game quits (a signal asks it to).
void RunUnscripted(Engine& engine, FrameHost& host) {
  while (!engine.quitRequested()) host.RunFrame();
}

std::unique_ptr<FrameHost> OpenHost(const Options& options, Engine& engine,
                                    const std::filesystem::path& content, std::ostream& err,
                                    FrameObserver* observer) {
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
  engine.log().Debug("window: drawn by SDL's " + window->RendererName() + " renderer (" +
                     window->RendererChoice() + ")");
  window->SetLaunchTime(ProcessStart());
  window->SetFrameObserver(observer);
  return window;
}

std::filesystem::path ContentOf(const Options& options) {
  return options.contentDir ? std::filesystem::path(*options.contentDir) : DefaultContentDir();
}

// The usage, and the screens of the content folder for --start.
void PrintHelp(const Options& options, std::ostream& out) {
  out << UsageText();
  const ComponentRegistry registry = ComponentTypes();
  ScreenLibrary screens(registry);
  const std::filesystem::path content = ContentOf(options);
  if (auto error = screens.LoadFolder(content / "screens")) {
    out << "\nThe content folder " << content << " does not load: " << *error << '\n';
    return;
  }
  out << "\nScreens for --start (" << kFirstScreen
      << " when none is given): " << ScreenList(screens) << '\n';
}

int RunGame(const Options& options, const std::vector<ScriptCommand>* script, std::ostream& out,
            std::ostream& err, const ScreenRegistration& extraScreens) {
  std::optional<DataDirectory> dataDir = PrepareDataDir(options, err);
  if (!dataDir) return kExitGameFailed;
  ResetGameState();
  const ComponentRegistry registry = ComponentTypes();
  ScreenLibrary screens(registry);
  const std::filesystem::path content = ContentOf(options);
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
    err << "tempo: there is no screen named \"" << start << "\"; the screens are "
        << ScreenList(screens) << '\n';
    // A wrong --start is the user's mistake; a content folder without the first screen is the
    // content's.
    return options.startScreen ? kExitUsage : kExitGameFailed;
  }
  // Before the window, which tells it of every frame.
  std::ofstream recording;
  std::optional<InputRecorder> recorder;
  if (options.record) {
    recording.open(*options.record, std::ios::binary | std::ios::trunc);
    if (!recording) {
      err << "tempo: cannot write the recording " << *options.record << '\n';
      return kExitUsage;
    }
    recorder.emplace(recording, start, options.window);
  }
  const std::unique_ptr<FrameHost> opened =
      OpenHost(options, engine, content, err, recorder ? &*recorder : nullptr);
  if (!opened) return kExitGameFailed;
  // What the boot screen does for every screen after it, done here too, so that any screen a
  // run starts with finds the settings read.
  if (!DataManager::data) DataManager::Init(engine);
  // From here on a signal ends the run as a quit does, the quit handlers included.
  SignalQuitHost host(engine, *opened);
  engine.StartWithScreen(start);
  int status = 0;
  if (script) {
    ScriptRunner runner(engine, host, journal, out, err);
    status = runner.Run(*script);
  } else {
    RunUnscripted(engine, host);
  }
  engine.RunQuitHandlers();
  return status;
}

}  // namespace

ComponentRegistry ComponentTypes() {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  return registry;
}

int RunTempo(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const ScreenRegistration& extraScreens) {
  const OptionsResult parsed = ParseOptions(args);
  if (!parsed.options) {
    err << "tempo: " << parsed.error << '\n' << UsageText();
    return kExitUsage;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    PrintHelp(options, out);
    return 0;
  }
  if (options.version) {
    out << "tempo " << TEMPO_VERSION << '\n';
    return 0;
  }
  std::vector<ScriptCommand> commands;
  if (options.script) {
    std::string text;
    if (auto problem = ReadScript(*options.script, in, text)) {
      err << "script: " << *options.script << ' ' << *problem << '\n';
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
