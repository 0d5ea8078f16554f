// A settings file that does not parse whole keeps every field that can still be read: a file
// cut short its whole fields, a file with bytes after the record all of them, a number that no
// float holds only its own field. The damaged bytes are kept aside all the same.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SettingsFile.hpp"
#include "TempDir.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Files.hpp"

namespace {

class Salvage : public SettingsStore {
 protected:
  void SetUp() override { UseDataDirectory(dir_.path()); }

  // A new game on a data directory that holds only these bytes as its settings file.
  void StartWith(const std::string& bytes) {
    fresh_.StartAgain();
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    logged_.clear();
    ASSERT_TRUE(tempo::WriteFile(dir_ / "Data", bytes).ok());
    DataManager::Init(engine_);
  }
  // The damaged bytes aside, a whole file of the record in their place, one warning.
  void ExpectKeptAsideAndRewritten(const std::string& bytes, const SaveData& expected,
                                   const std::string& rewritten) {
    EXPECT_EQ(DataManager::data, expected);
    EXPECT_EQ(BytesOf(dir_ / "Data.damaged"), bytes);
    EXPECT_EQ(SettingsText(dir_.path()), rewritten);
    ASSERT_EQ(logged_.size(), 1u) << Logged();
    EXPECT_EQ(
        logged_[0].rfind("warn the settings file " + (dir_ / "Data").string() + " is damaged", 0),
        0u)
        << logged_[0];
  }
};

// Copies one field of the player's record into another record.
struct Field {
  const char* key;
  void (*keep)(SaveData&);
};

const Field kFields[] = {
    {"selectLang", [](SaveData& r) { r.selectLang = kPlayersRecord.selectLang; }},
    {"isViewManual", [](SaveData& r) { r.isViewManual = kPlayersRecord.isViewManual; }},
    {"bgmVolumeRate", [](SaveData& r) { r.bgmVolumeRate = kPlayersRecord.bgmVolumeRate; }},
    {"seVolumeRate", [](SaveData& r) { r.seVolumeRate = kPlayersRecord.seVolumeRate; }},
    {"voiceVolumeRate", [](SaveData& r) { r.voiceVolumeRate = kPlayersRecord.voiceVolumeRate; }},
    {"selfGainRate", [](SaveData& r) { r.selfGainRate = kPlayersRecord.selfGainRate; }},
    {"autoGainRate", [](SaveData& r) { r.autoGainRate = kPlayersRecord.autoGainRate; }},
    {"bootCount", [](SaveData& r) { r.bootCount = kPlayersRecord.bootCount; }},
    {"scene1FinishCount",
     [](SaveData& r) { r.scene1FinishCount = kPlayersRecord.scene1FinishCount; }},
    {"scene2FinishCount",
     [](SaveData& r) { r.scene2FinishCount = kPlayersRecord.scene2FinishCount; }},
    {"scene3FinishCount",
     [](SaveData& r) { r.scene3FinishCount = kPlayersRecord.scene3FinishCount; }},
};

// Whether a file cut after `length` bytes of the player's text holds the field whole: a number
// or a literal needs the character after it (it may have lost characters at the cut), a string
// has its closing quote.
bool HoldsWhole(const Field& field, std::size_t length) {
  const std::string key = field.key;
  const std::size_t start = kPlayersText.find("\"" + key + "\":") + key.size() + 3;
  const std::size_t stop = kPlayersText.find_first_of(",}", start);
  return length >= (kPlayersText[start] == '"' ? stop : stop + 1);
}

// What a file cut after `length` bytes holds: the player's values of the fields it holds whole,
// the defaults for the rest, as the record and as the text of the file written in its place.
struct AfterCut {
  SaveData record;
  std::string text;
};

AfterCut ExpectedAfterCut(std::size_t length) {
  const tempo::Json players = tempo::Json::parse(kPlayersText);
  tempo::Json file = tempo::Json::parse(kDefaultText);
  AfterCut after;
  for (const Field& field : kFields) {
    if (!HoldsWhole(field, length)) continue;
    field.keep(after.record);
    file[field.key] = players[field.key];
  }
  after.text = file.dump();
  return after;
}

TEST_F(Salvage, EveryCutOfARealFileKeepsItsWholeFields) {
  const std::string& text = kPlayersText;
  const std::string bytes = Scramble(text);
  // Every cut from nothing at all to the one missing only its last '}'.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE("cut after " + std::to_string(length) + " bytes: " + text.substr(0, length));
    const std::string cut = bytes.substr(0, length);
    StartWith(cut);
    const AfterCut expected = ExpectedAfterCut(length);
    ExpectKeptAsideAndRewritten(cut, expected.record, expected.text);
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
  std::string rewritten;  // the file written in the damaged one's place
  std::string warned;     // in the one warning
};

std::vector<DamageCase> DamageCases() {
  const std::string& text = kPlayersText;
  SaveData withoutMusic = kPlayersRecord;
  withoutMusic.bgmVolumeRate = 0.8f;
  SaveData withoutBoots = kPlayersRecord;
  withoutBoots.bootCount = 0;
  SaveData withoutLanguage = kPlayersRecord;
  withoutLanguage.selectLang = "None";
  return {
      {"one byte after a whole record", text + "x", kPlayersRecord, text,
       "1 byte after the record are ignored"},
      {"a second record after the first", text + text, kPlayersRecord, text,
       std::to_string(text.size()) + " bytes after the record are ignored"},
      {"a number beyond a float", Replaced(text, "0.3", "1e39"), withoutMusic,
       Replaced(text, "0.3", "0.8"), "bgmVolumeRate is 1e39, a number too large to read"},
      {"a 400-digit count", Replaced(text, ":12,", ":" + std::string(400, '7') + ","), withoutBoots,
       Replaced(text, ":12,", ":0,"),
       "bootCount is 777777777777777777777777..., a number too large to read"},
      {"a broken character inside the language", Replaced(text, "日本", "日\xE6"), withoutLanguage,
       Replaced(text, "日本", "None"), "selectLang is not readable text"},
  };
}

TEST_F(Salvage, DamageInOneFieldOrAfterTheRecordCostsNoOtherField) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Scramble(c.text);
    StartWith(bytes);
    ExpectKeptAsideAndRewritten(bytes, c.expected, c.rewritten);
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
  StartWith(Scramble(kPlayersText));
  ASSERT_EQ(DataManager::data, kPlayersRecord);
  const std::string cut = Scramble(kDefaultText.substr(0, 40));
  ASSERT_TRUE(tempo::WriteFile(dir_ / "Data", cut).ok());
  DataManager::Load(engine_);
  EXPECT_EQ(DataManager::data, kPlayersRecord);
  EXPECT_EQ(BytesOf(dir_ / "Data.damaged"), cut);
  EXPECT_EQ(SettingsText(dir_.path()), kPlayersText);
}

}  // namespace
