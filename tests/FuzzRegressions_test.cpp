// The inputs that fuzzing found faults with (fuzz/regressions/<target>/) and the fuzz seeds
// (fuzz/corpus/<target>/), fed through the same checks the fuzz targets make, in the normal build.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fuzz/FuzzTargets.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = fs::path(TEMPO_SOURCE_DIR) / "fuzz";

std::string Bytes(const fs::path& file) {
  const tempo::Result<std::string> read = tempo::ReadFile(file);
  EXPECT_TRUE(read.ok()) << read.error();
  return read.ok() ? *read : std::string();
}

std::vector<fs::path> FilesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Target {
  const char* name;
  tempo_fuzz::Problem (*check)(std::string_view bytes);
};

tempo_fuzz::Problem ScreenInBuiltContent(std::string_view bytes) {
  return tempo_fuzz::Screen(bytes, TEMPO_BUILD_CONTENT_DIR);
}

const Target kTargets[] = {
    {"settings", tempo_fuzz::Settings}, {"screen", ScreenInBuiltContent}, {"rig", tempo_fuzz::Rig},
    {"wav", tempo_fuzz::Wav},           {"script", tempo_fuzz::Script},
};

}  // namespace

TEST(FuzzInputs, EverySeedAndKeptFindingKeepsItsTargetsPromises) {
  for (const Target& target : kTargets) {
    std::vector<fs::path> files = FilesOf(kFuzzFolder / "corpus" / target.name);
    // Each target has seeds, so that a moved folder fails here rather than checking nothing.
    EXPECT_FALSE(files.empty()) << target.name;
    const std::vector<fs::path> kept = FilesOf(kFuzzFolder / "regressions" / target.name);
    files.insert(files.end(), kept.begin(), kept.end());
    for (const fs::path& file : files) {
      const tempo_fuzz::Problem problem = target.check(Bytes(file));
      EXPECT_FALSE(problem) << file << ": " << *problem;
    }
  }
}

// Seeds are real files: each is one the game takes whole, so that fuzzing starts deep inside
// the readers rather than at their first refusal.
TEST(FuzzInputs, TheSeedsAreFilesTheGameAccepts) {
  for (const fs::path& file : FilesOf(kFuzzFolder / "corpus" / "settings")) {
    std::vector<std::uint8_t> bytes;
    for (char c : Bytes(file)) bytes.push_back(static_cast<std::uint8_t>(c));
    const tempo::Result<std::string> text = Encryption::DecodeBytes(bytes);
    ASSERT_TRUE(text.ok()) << file << ": " << text.error();
    std::vector<std::string> problems;
    SaveData::FromJson(tempo::Json::parse(*text), problems);
    EXPECT_TRUE(problems.empty()) << file << ": " << problems.front();
  }
  for (const fs::path& file : FilesOf(kFuzzFolder / "corpus" / "screen")) {
    const tempo_fuzz::ScreenOutcome outcome =
        tempo_fuzz::LoadScreen(Bytes(file), TEMPO_BUILD_CONTENT_DIR);
    EXPECT_TRUE(outcome.error.ok()) << file << ": " << outcome.error.error();
    EXPECT_TRUE(outcome.started) << file;
  }
  for (const fs::path& file : FilesOf(kFuzzFolder / "corpus" / "rig")) {
    const auto rig = tempo::LoadRig(Bytes(file), file.string());
    EXPECT_TRUE(rig) << rig.error();
  }
  for (const fs::path& file : FilesOf(kFuzzFolder / "corpus" / "wav")) {
    const tempo::Result<tempo::AudioClip> clip = tempo::LoadAudioClipSamples(file);
    EXPECT_TRUE(clip.ok()) << clip.error();
  }
  for (const fs::path& file : FilesOf(kFuzzFolder / "corpus" / "script")) {
    const tempo::ParsedScript script = tempo::ParseScript(Bytes(file));
    EXPECT_FALSE(script.error) << file << ": line " << script.error->line << ": "
                               << script.error->message;
    EXPECT_FALSE(script.commands.empty()) << file;
  }
}

// A sample rate beyond an int's range was kept as a negative rate.
TEST(FuzzInputs, AWavWhoseSampleRateIsBeyondAnIntIsRefused) {
  const fs::path file = kFuzzFolder / "regressions" / "wav" / "sample_rate_beyond_int.wav";
  const tempo::Result<tempo::AudioClip> clip = tempo::LoadAudioClip(file);
  ASSERT_FALSE(clip.ok()) << "read with the rate " << clip->sampleRate;
  EXPECT_NE(clip.error().find("sample rate 4278198080"), std::string::npos) << clip.error();
}
