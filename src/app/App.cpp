#include "app/App.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/EventJournal.hpp"
#include "app/Options.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "game/DemoScreen.hpp"
#include "platform/Engine.hpp"

namespace tempo {

// The stand-in screens, until the boot screen exists.
const char* const kFirstScreen = "DemoA";

void RegisterGameScreens(Engine& engine) {
  RegisterDemoScreens(engine);
}

namespace {

constexpr int kExitGameFailed = 1;
constexpr int kExitUsage = 2;

std::atomic<bool> interrupted{false};

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tempo";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tempo";
  return std::filesystem::current_path() / "tempo-data";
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

bool PrepareDataDir(const Options& options, std::ostream& err) {
  const std::filesystem::path dir =
      options.dataDir ? std::filesystem::path(*options.dataDir) : DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    err << "tempo: cannot create the data directory " << dir << ": " << ec.message() << '\n';
    return false;
  }
  return true;
}

// A headless run with no script: no input, frames as fast as they go, until the game quits or
// the user interrupts it.
void RunUnscripted(Engine& engine, HeadlessHost& host) {
  interrupted = false;
  auto previous = std::signal(SIGINT, [](int) { interrupted = true; });
  while (!engine.quitRequested() && !interrupted) host.RunFrame();
  std::signal(SIGINT, previous);
}

int RunHeadless(const Options& options, const std::vector<ScriptCommand>* script, std::ostream& out,
                std::ostream& err, const ScreenRegistration& extraScreens) {
  if (!PrepareDataDir(options, err)) return kExitGameFailed;
  Engine engine;
  engine.log().AttachSink([&err](LogLevel level, std::string_view text) {
    err << LogLevelName(level) << ": " << text << '\n';
  });
  EventJournal journal(engine);
  engine.display().ReportDisplaySize(options.display);
  engine.display().ReportWindowSize(options.window);
  RegisterGameScreens(engine);
  if (extraScreens) extraScreens(engine);
  const std::string start = options.startScreen.value_or(kFirstScreen);
  if (!engine.HasScreen(start)) {
    err << "tempo: there is no screen named \"" << start << "\"\n";
    return kExitUsage;
  }
  engine.StartWithScreen(start);
  HeadlessHost host(engine, options.frameSeconds.value_or(1.0f / 30.0f));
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
  if (!options.headless) {
    err << "tempo: this build has no window yet; run it with --headless\n";
    return kExitGameFailed;
  }
  return RunHeadless(options, options.script ? &commands : nullptr, out, err, extraScreens);
}

}  // namespace tempo
