#pragma once

// The settings file as the tests read and write it, with code of their own and none of the
// game's: the scramble undone with the format's key written out here, the JSON parsed by the
// library, so that a fault in the game's reader or writer cannot cancel itself out. Beside it,
// literal files and the record they hold, and the store fixture the settings tests share.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameState.hpp"
#include "TempDir.hpp"
#include "game/persistence/SaveData.hpp"
#include "platform/Engine.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"

// The key of the settings file format, written out here on its own so that a change of the
// game's key, which would make every player's file unreadable, fails these tests.
inline constexpr std::array<std::uint8_t, 4> kFileKey = {0x5A, 0xC3, 0x17, 0x8E};

// Every byte combined by XOR with the repeating key; the same undoes it.
inline std::string Scramble(std::string_view text) {
  std::string bytes(text);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ kFileKey[i % 4]);
  return bytes;
}

inline std::string BytesOf(const std::filesystem::path& file) {
  tempo::Result<std::string> read = tempo::ReadFile(file);
  return read ? *read : "(" + read.error() + ")";
}

// The JSON text of the settings file of a data directory, unscrambled.
inline std::string SettingsText(const std::filesystem::path& dataDir) {
  return Scramble(BytesOf(dataDir / "Data"));
}

// The settings file of a data directory, unscrambled and parsed: null when it is no JSON.
inline tempo::Json ReadSettingsFile(const std::filesystem::path& dataDir) {
  const std::string text = SettingsText(dataDir);
  const tempo::Json json = tempo::Json::parse(text, nullptr, false);
  EXPECT_TRUE(json.is_object()) << text;
  return json.is_object() ? json : tempo::Json();
}

// The file of a first run: every field at its default.
inline const std::string kDefaultText =
    R"({"selectLang":"None","isViewManual":false,"bgmVolumeRate":0.8,"seVolumeRate":0.8,)"
    R"("voiceVolumeRate":0.8,"selfGainRate":0.5,"autoGainRate":0.5,"bootCount":0,)"
    R"("scene1FinishCount":0,"scene2FinishCount":0,"scene3FinishCount":0})";

// A player's file as the game writes it, every field away from its default, text of several
// bytes a character (so that a cut can fall inside a character), and the record it holds.
inline const std::string kPlayersText =
    R"({"selectLang":"日本","isViewManual":true,"bgmVolumeRate":0.3,"seVolumeRate":1.0,)"
    R"("voiceVolumeRate":0.25,"selfGainRate":0.75,"autoGainRate":2.0,"bootCount":12,)"
    R"("scene1FinishCount":345,"scene2FinishCount":6,"scene3FinishCount":78})";
inline const SaveData kPlayersRecord{.selectLang = "日本",
                                     .isViewManual = true,
                                     .bgmVolumeRate = 0.3f,
                                     .seVolumeRate = 1.0f,
                                     .voiceVolumeRate = 0.25f,
                                     .selfGainRate = 0.75f,
                                     .autoGainRate = 2.0f,
                                     .bootCount = 12,
                                     .scene1FinishCount = 345,
                                     .scene2FinishCount = 6,
                                     .scene3FinishCount = 78};

// The text with its first `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " in " << text;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The first run's file with the values of these fields written in place of the defaults, each
// value as JSON text: FileWith({{"selectLang", R"("E")"}, {"bootCount", "3"}}).
inline std::string FileWith(
    std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string text = kDefaultText;
  for (const auto& [key, value] : values) {
    const std::size_t start = text.find("\"" + std::string(key) + "\":");
    EXPECT_NE(start, std::string::npos) << key;
    if (start == std::string::npos) continue;
    const std::size_t from = start + key.size() + 3;
    text.replace(from, text.find_first_of(",}", from) - from, value);
  }
  return text;
}

// An engine on a data directory of its own, with its log lines.
class SettingsStore : public ::testing::Test {
 protected:
  void UseDataDirectory(const std::filesystem::path& dir) {
    engine_.SetDataDirectory(tempo::DataDirectory(dir));
    engine_.log().sinks().Add(life_, [this](tempo::LogLevel level, std::string_view text) {
      logged_.push_back(std::string(tempo::LogLevelName(level)) + " " + std::string(text));
    });
  }
  std::string Logged() const {
    std::string all;
    for (const std::string& line : logged_) all += line + "\n";
    return all;
  }

  FreshGameState fresh_;
  TempDir dir_;
  tempo::Engine engine_;
  std::vector<std::string> logged_;
  tempo::Lifetime life_;  // last: the handlers go first
};
