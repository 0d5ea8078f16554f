// A settings file that does not parse whole keeps every field that can still be read: a file
// cut short its whole fields, a file with bytes after the record all of them, a number that no
// float holds only its own field. The damaged bytes are kept aside all the same.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameState.hpp"
#include "TempDir.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/persistence/Encryption.hpp"
#include "platform/Engine.hpp"
#include "platform/Files.hpp"

namespace {

std::string Scrambled(std::string_view text) {
  const std::vector<std::uint8_t> bytes = Encryption::EncodeText(text);
  return std::string(bytes.begin(), bytes.end());
}

std::string TextOf(const SaveData& record) {
  return record.ToJson().dump();
}

// A player's file as the game writes it: every field away from its default, text of several
// bytes a character, so that a cut can fall inside a character.
const SaveData kPlayersRecord{.selectLang = "日本",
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

class Salvage : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.SetDataDirectory(tempo::DataDirectory(dir_.path()));
    engine_.log().sinks().Add(life_, [this](tempo::LogLevel level, std::string_view text) {
      logged_.push_back(std::string(tempo::LogLevelName(level)) + " " + std::string(text));
    });
  }

  // A new game on a data directory that holds only these bytes as its settings file.
  void StartWith(const std::string& bytes) {
    fresh_.StartAgain();
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    logged_.clear();
    ASSERT_TRUE(tempo::WriteFile(dir_ / "Data", bytes).ok());
    DataManager::Init(engine_);
  }
  std::string Read(const std::string& name) const {
    tempo::Result<std::string> read = tempo::ReadFile(dir_ / name);
    return read ? *read : "(" + read.error() + ")";
  }
  std::string Logged() const {
    std::string all;
    for (const std::string& line : logged_) all += line + "\n";
    return all;
  }
  // The damaged bytes aside, a whole file of the record in their place, one warning.
  void ExpectKeptAsideAndRewritten(const std::string& bytes, const SaveData& expected) {
    EXPECT_EQ(DataManager::data, expected);
    EXPECT_EQ(Read("Data.damaged"), bytes);
    EXPECT_EQ(Read("Data"), Scrambled(TextOf(expected)));
    ASSERT_EQ(logged_.size(), 1u) << Logged();
    EXPECT_EQ(
        logged_[0].rfind("warn the settings file " + (dir_ / "Data").string() + " is damaged", 0),
        0u)
        << logged_[0];
  }

  FreshGameState fresh_;
  TempDir dir_;
  tempo::Engine engine_;
  std::vector<std::string> logged_;
  tempo::Lifetime life_;  // last: the handlers go first
};

// Where each field's value ends in the text, and whether it needs the character after it to be
// known whole (a number or a literal may have lost characters at the cut; a string has its
// closing quote).
struct FieldEnd {
  std::string key;
  std::size_t end;
};

std::vector<FieldEnd> FieldEnds(const std::string& text) {
  std::vector<FieldEnd> ends;
  const tempo::Json record = kPlayersRecord.ToJson();
  for (const auto& [key, value] : record.items()) {
    const std::size_t start = text.find("\"" + key + "\":") + key.size() + 3;
    const std::size_t stop = text.find_first_of(",}", start);
    ends.push_back({key, value.is_string() ? stop : stop + 1});
  }
  return ends;
}

// The record of a file cut after `length` bytes: the players' values of the fields whose ends
// it holds, the defaults for the rest.
SaveData ExpectedAfterCut(const std::string& text, std::size_t length) {
  const tempo::Json record = kPlayersRecord.ToJson();
  tempo::Json fields = tempo::Json::object();
  for (const FieldEnd& field : FieldEnds(text)) {
    if (length >= field.end) fields[field.key] = record[field.key];
  }
  std::vector<std::string> ignored;
  return SaveData::FromJson(fields, ignored);
}

TEST_F(Salvage, EveryCutOfARealFileKeepsItsWholeFields) {
  const std::string text = TextOf(kPlayersRecord);
  const std::string bytes = Scrambled(text);
  // Every cut from nothing at all to the one missing only its last '}'.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE("cut after " + std::to_string(length) + " bytes: " + text.substr(0, length));
    const std::string cut = bytes.substr(0, length);
    StartWith(cut);
    ExpectKeptAsideAndRewritten(cut, ExpectedAfterCut(text, length));
  }
  // The last cut keeps all but the last number, which may have lost digits; the one before
  // the closing quote of the language keeps nothing of it.
  StartWith(bytes.substr(0, bytes.size() - 1));
  EXPECT_EQ(DataManager::data->bootCount, 12);
  EXPECT_EQ(DataManager::data->scene3FinishCount, 0);
  EXPECT_NE(logged_.at(0).find("cut short after " + std::to_string(text.size() - 1) + " bytes"),
            std::string::npos)
      << logged_[0];
  EXPECT_NE(logged_[0].find("scene3FinishCount is missing"), std::string::npos) << logged_[0];
}

struct DamageCase {
  const char* name;
  std::string text;
  SaveData expected;
  std::string warned;  // in the one warning
};

std::vector<DamageCase> DamageCases() {
  const std::string text = TextOf(kPlayersRecord);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  SaveData withoutMusic = kPlayersRecord;
  withoutMusic.bgmVolumeRate = SaveData{}.bgmVolumeRate;
  SaveData withoutBoots = kPlayersRecord;
  withoutBoots.bootCount = 0;
  SaveData withoutLanguage = kPlayersRecord;
  withoutLanguage.selectLang = "None";
  return {
      {"one byte after a whole record", text + "x", kPlayersRecord,
       "1 byte after the record are ignored"},
      {"a second record after the first", text + text, kPlayersRecord,
       std::to_string(text.size()) + " bytes after the record are ignored"},
      {"a number beyond a float", replaced("0.3", "1e39"), withoutMusic,
       "bgmVolumeRate is 1e39, a number too large to read"},
      {"a 400-digit count", replaced(":12,", ":" + std::string(400, '7') + ","), withoutBoots,
       "bootCount is 777777777777777777777777..., a number too large to read"},
      {"a broken character inside the language", replaced("日本", "日\xE6"), withoutLanguage,
       "selectLang is not readable text"},
  };
}

TEST_F(Salvage, DamageInOneFieldOrAfterTheRecordCostsNoOtherField) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Scrambled(c.text);
    StartWith(bytes);
    ExpectKeptAsideAndRewritten(bytes, c.expected);
    if (!logged_.empty()) {
      EXPECT_NE(logged_[0].find(c.warned), std::string::npos) << logged_[0];
      EXPECT_NE(logged_[0].find("the fields that could be read are kept"), std::string::npos)
          << logged_[0];
    }
  }
}

// During the run the record in memory is what was last saved: a file damaged under the game
// is kept aside and the record written again whole, whatever of the file could be read.
TEST_F(Salvage, ALoadDuringTheRunKeepsTheRecordInMemoryOverWhatCouldBeRead) {
  StartWith(Scrambled(TextOf(kPlayersRecord)));
  ASSERT_EQ(DataManager::data, kPlayersRecord);
  const std::string cut = Scrambled(TextOf(SaveData{}).substr(0, 40));
  ASSERT_TRUE(tempo::WriteFile(dir_ / "Data", cut).ok());
  DataManager::Load(engine_);
  EXPECT_EQ(DataManager::data, kPlayersRecord);
  EXPECT_EQ(Read("Data.damaged"), cut);
  EXPECT_EQ(Read("Data"), Scrambled(TextOf(kPlayersRecord)));
}

}  // namespace
