/*
 * Checks how the settings record is scrambled, written, read back and repaired, down to the exact
 * bytes on disk, the log lines and the number of saves. The Store tests call DataManager directly
 * on a temporary directory, while the SettingsRun tests start the headless runner and read its
 * dumps. DataManager::data and DataManager::saved are static and so shared between tests; a test
 * therefore sets or resets the record before it relies on it. A table of damaged files covers what
 * is salvaged, what is replaced by defaults and when the file is moved aside.
 */
#include "game/persistence/DataManager.hpp"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileSizeLimit.hpp"
#include "GameState.hpp"
#include "ScriptRun.hpp"
#include "SettingsFile.hpp"
#include "TempDir.hpp"
#include "game/persistence/Encryption.hpp"
#include "platform/Engine.hpp"
#include "platform/Files.hpp"

namespace {

// A failed read is reported as a test failure and gives an empty string, so the calling test goes
// on to its other checks.
std::string ReadBytes(const std::filesystem::path& file) {
  tempo::Result<std::string> read = tempo::ReadFile(file);
  EXPECT_TRUE(read.ok()) << read.error();
  return read.ok() ? *read : std::string();
}

// Tells whether a file was replaced by a new one, which its contents alone cannot show when the
// same bytes are written again. The zeroed struct makes a failed stat give 0.
ino_t InodeOf(const std::filesystem::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_ino;
}

// One engine with a data directory of its own, its log lines and its count of saves.
class Store : public SettingsStore {
 protected:
  // The directory has to be set before a test calls Init, which looks for the file there. The
  // handler is bound to saveLife_ because the static signal outlives this fixture.
  void SetUp() override {
    UseDataDirectory(dir_.path());
    DataManager::saved.Add(saveLife_, [this] { ++saves_; });
  }

  std::filesystem::path file() const { return dir_ / "Data"; }
  void WriteDataFile(const std::string& bytes) const {
    ASSERT_TRUE(tempo::WriteFile(file(), bytes).ok());
  }

  int saves_ = 0;
  tempo::Lifetime saveLife_;  // last: the handler goes first
};

TEST(Encryption, ScramblesEveryByteWithTheRepeatingKeyAndUndoesIt) {
  const std::string text = "{\"selectLang\":\"日本語\"}";  // several bytes per character
  std::vector<std::uint8_t> bytes = Encryption::EncodeText(text);
  ASSERT_EQ(bytes.size(), text.size());
  const std::string expected = Scramble(text);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
  // Checks the XOR directly, apart from the Scramble helper: every fourth byte must have met the
  // first byte of the key.
  for (std::size_t i = 0; i < bytes.size(); i += 4)
    EXPECT_EQ(bytes[i] ^ static_cast<std::uint8_t>(text[i]), kFileKey[0]) << "byte " << i;

  tempo::Result<std::string> decoded = Encryption::DecodeBytes(bytes);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(*decoded, text);
  // The caller's array is unscrambled in place.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
}

TEST(Encryption, DecodingRefusesBytesThatAreNotUtf8) {
  // The text before the bad byte, {"selectLang":", is 15 characters long, so counted from zero the
  // bad byte stands at 15, as the message says.
  const std::string scrambled = Scramble("{\"selectLang\":\"\xFF\"}");
  std::vector<std::uint8_t> bytes(scrambled.begin(), scrambled.end());
  tempo::Result<std::string> decoded = Encryption::DecodeBytes(bytes);
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error(), "not UTF-8 at byte 15");
}

TEST_F(Store, FirstRunCreatesTheFileWithTheDefaultsInTheExactFormat) {
  DataManager::Init(engine_);
  ASSERT_TRUE(DataManager::data.has_value());
  EXPECT_EQ(*DataManager::data, SaveData{});
  EXPECT_EQ(ReadBytes(file()), Scramble(kDefaultText));
  // Creating the file on a first run counts as a save and notifies the listeners once.
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(Logged(), "");
}

TEST_F(Store, LaterRunReadsTheFileWithoutRewritingIt) {
  const std::string& text = kPlayersText;
  WriteDataFile(Scramble(text));
  // A rewrite with the same text would pass the comparison of bytes, so the inode and the save
  // count are checked as well.
  const ino_t before = InodeOf(file());
  DataManager::Init(engine_);
  const SaveData& expected = kPlayersRecord;
  EXPECT_EQ(DataManager::data, expected);
  EXPECT_EQ(saves_, 0);
  EXPECT_EQ(InodeOf(file()), before);
  EXPECT_EQ(ReadBytes(file()), Scramble(text));

  // Written back exactly as read, the counters included.
  DataManager::Save(engine_);
  EXPECT_EQ(ReadBytes(file()), Scramble(text));
}

TEST_F(Store, SaveThenLoadGivesTheSameRecordFloatsIncluded) {
  DataManager::Init(engine_);
  // Values that a careless writer or reader would lose: quotes, a backslash and a newline in the
  // text, the smallest positive float, the largest float below 1, and both ends of the 32-bit
  // range.
  const SaveData saved{.selectLang = "日本語 \"quoted\" \\ \n",
                       .isViewManual = true,
                       .bgmVolumeRate = 0.1f,
                       .seVolumeRate = 1.0f / 3.0f,
                       .voiceVolumeRate = std::numeric_limits<float>::denorm_min(),
                       .selfGainRate = 0.99999994f,
                       .autoGainRate = 1e-7f,
                       .bootCount = std::numeric_limits<std::int32_t>::max(),
                       .scene1FinishCount = std::numeric_limits<std::int32_t>::min(),
                       .scene2FinishCount = -1,
                       .scene3FinishCount = 12345};
  for (tempo::Durability durability : {tempo::Durability::Normal, tempo::Durability::Durable}) {
    DataManager::data = saved;
    DataManager::Save(engine_, durability);
    // The record is overwritten with defaults first, so the values compared below can only have
    // come from the file.
    DataManager::data = SaveData{};
    DataManager::Load(engine_);
    EXPECT_EQ(DataManager::data, saved);
  }
  // One save by Init on the first run and one for each durability; loading adds none.
  EXPECT_EQ(saves_, 3);
  EXPECT_EQ(Logged(), "");

  // Floats in their shortest form, text as raw UTF-8 with the standard escapes.
  DataManager::data = SaveData{.selectLang = "日本", .bgmVolumeRate = 0.3f, .seVolumeRate = 1.0f};
  DataManager::Save(engine_);
  EXPECT_EQ(ReadBytes(file()),
            Scramble(R"({"selectLang":"日本","isViewManual":false,"bgmVolumeRate":0.3,)"
                     R"("seVolumeRate":1.0,"voiceVolumeRate":0.8,"selfGainRate":0.5,)"
                     R"("autoGainRate":0.5,"bootCount":0,"scene1FinishCount":0,)"
                     R"("scene2FinishCount":0,"scene3FinishCount":0})"));
}

// One file content and what Init must make of it. An empty list of warnings means that nothing at
// all may be logged.
struct DamagedCase {
  const char* name;
  std::string bytes;
  // Where the file did not parse: the text written in its place once it is moved aside (the
  // defaults when nothing could be read); empty where it parsed and stays as it is.
  std::string rewritten;
  SaveData expected;                // the record after Init
  std::vector<std::string> warned;  // parts of the one warning
};

// The record with these five rates: music, effects, voice, self gain, auto gain.
SaveData WithRates(SaveData record, const std::array<float, 5>& rates) {
  record.bgmVolumeRate = rates[0];
  record.seVolumeRate = rates[1];
  record.voiceVolumeRate = rates[2];
  record.selfGainRate = rates[3];
  record.autoGainRate = rates[4];
  return record;
}

std::vector<DamagedCase> DamagedCases() {
  // XORs each byte with one fixed value, so that '{' (0x7B) becomes 'Z' (0x5A). Undoing the game's
  // own scramble on this does not give back the JSON text.
  const std::string other = [] {
    std::string bytes = kDefaultText;  // scrambled with another key
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x21);
    return bytes;
  }();
  const std::string& defaults = kDefaultText;
  // The cases fall into two groups. Where the text as a whole does not parse, the file is moved
  // aside and rewritten: 1e39 is beyond the largest float, about 3.4e38, yet the language beside
  // it is salvaged. Where it parses, the file stays untouched and just the bad fields take their
  // defaults: 3000000000 is above the 32-bit limit of 2147483647, and a gain of -0.5 is kept while
  // -0.6 is refused. Unknown keys, a byte order mark and whole numbers as rates bring no warning.
  return {
      {"empty", "", defaults, {}, {"is damaged (empty)", "moved to", "Data.damaged"}},
      {"truncated",
       Scramble(kDefaultText.substr(0, 60)),
       defaults,
       {},
       {"is damaged", "parse error"}},
      {"not scrambled", kDefaultText, defaults, {}, {"is damaged"}},
      {"another scramble", other, defaults, {}, {"is damaged"}},
      {"not UTF-8", Scramble("{\"selectLang\":\"\xC3\"}"), defaults, {}, {"not UTF-8 at byte 15"}},
      {"not an object", Scramble("[0.8,0.8]"), defaults, {}, {"a JSON array"}},
      // The record's numbers are floats: this one does not parse as one, and only its field is
      // lost.
      {"a number beyond a float",
       Scramble(R"({"selectLang":"J","bgmVolumeRate":1e39})"),
       FileWith({{"selectLang", R"("J")"}}),
       {.selectLang = "J"},
       {"is damaged", "number overflow", "bgmVolumeRate is 1e39, a number too large to read",
        "isViewManual is missing"}},
      {"wrong field types",
       Scramble(R"({"selectLang":"C1","isViewManual":1,"bgmVolumeRate":"0.3","seVolumeRate":0.25,)"
                R"("voiceVolumeRate":null,"selfGainRate":0.7,"autoGainRate":[1],"bootCount":2.5,)"
                R"("scene1FinishCount":3000000000,"scene2FinishCount":4,"scene3FinishCount":-5})"),
       "",
       {.selectLang = "C1",
        .seVolumeRate = 0.25f,
        .selfGainRate = 0.7f,
        .scene2FinishCount = 4,
        .scene3FinishCount = -5},
       {"partly damaged", "isViewManual is 1, not true or false",
        "bgmVolumeRate is a JSON string, not a number",
        "voiceVolumeRate is a JSON null, not a number",
        "autoGainRate is a JSON array, not a number", "bootCount is 2.5, not a 32-bit whole number",
        "scene1FinishCount is 3000000000, not a 32-bit whole number"}},
      // Kept as written, beyond 0..1 too (the mixer clamps volumes): only a gain that would
      // drain the energy is refused.
      {"rates out of range",
       Scramble(FileWith({{"selectLang", R"("E")"},
                          {"isViewManual", "true"},
                          {"bgmVolumeRate", "1.5"},
                          {"seVolumeRate", "0.3"},
                          {"voiceVolumeRate", "-0.1"},
                          {"selfGainRate", "1"},
                          {"autoGainRate", "-2"},
                          {"bootCount", "1"}})),
       "",
       WithRates({.selectLang = "E", .isViewManual = true, .bootCount = 1},
                 {1.5f, 0.3f, -0.1f, 1.0f, 0.5f}),
       {"partly damaged", "autoGainRate is -2, below -0.5, which would drain the energy"}},
      {"rates a player or tester set on purpose",
       Scramble(FileWith({{"selectLang", R"("E")"},
                          {"bgmVolumeRate", "1.2"},
                          {"seVolumeRate", "0"},
                          {"voiceVolumeRate", "3"},
                          {"selfGainRate", "-0.5"},
                          {"autoGainRate", "2"}})),
       "",
       WithRates({.selectLang = "E"}, {1.2f, 0.0f, 3.0f, -0.5f, 2.0f}),
       {}},
      {"a gain that would drain the energy",
       Scramble(FileWith(
           {{"selectLang", R"("J")"}, {"selfGainRate", "-0.6"}, {"autoGainRate", "-1e30"}})),
       "",
       {.selectLang = "J"},
       {"partly damaged", "selfGainRate is -0.6, below -0.5", "autoGainRate is -1e+30, below"}},
      {"missing fields",
       Scramble(R"({"selectLang":"J","seVolumeRate":0.1})"),
       "",
       {.selectLang = "J", .seVolumeRate = 0.1f},
       {"partly damaged", "isViewManual is missing", "bgmVolumeRate is missing",
        "scene3FinishCount is missing"}},
      {"other spacing and order, unknown keys, whole numbers as rates",
       Scramble("\xEF\xBB\xBF { \"bootCount\" : 3 ,\n\"bgmVolumeRate\": 1, \"extra\": {\"a\": [1]},"
                "\"selectLang\":\"C2\",\"isViewManual\":true,\"seVolumeRate\":0.8,"
                "\"voiceVolumeRate\":0.8,\"selfGainRate\":0.5,\"autoGainRate\":0.5,"
                "\"scene1FinishCount\":0,\"scene2FinishCount\":0,\"scene3FinishCount\":0}\n"),
       "",
       {.selectLang = "C2", .isViewManual = true, .bgmVolumeRate = 1.0f, .bootCount = 3},
       {}},
  };
}

TEST_F(Store, ADamagedFileNeverStopsTheGame) {
  for (const DamagedCase& c : DamagedCases()) {
    SCOPED_TRACE(c.name);
    // Each case must look like a first start. Without the emptied directory, a Data.damaged left
    // by the case before would hold the plain name, and this case's file would be moved to a
    // numbered one.
    fresh_.StartAgain();
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    logged_.clear();
    saves_ = 0;
    WriteDataFile(c.bytes);

    DataManager::Init(engine_);
    EXPECT_EQ(DataManager::data, c.expected);
    // A text to rewrite marks the cases where the file did not parse. There the original bytes
    // must survive under the new name, and the one save is the writing of the replacement.
    if (!c.rewritten.empty()) {
      EXPECT_EQ(ReadBytes(dir_ / "Data.damaged"), c.bytes);
      // A whole file of what could be read (the defaults when nothing could) in its place.
      EXPECT_EQ(ReadBytes(file()), Scramble(c.rewritten));
      EXPECT_EQ(saves_, 1);
    } else {
      EXPECT_FALSE(tempo::FileExists(dir_ / "Data.damaged"));
      // A file that parsed keeps its bytes even when some fields were refused, so a player's other
      // values and unknown keys are not lost by merely starting the game.
      EXPECT_EQ(ReadBytes(file()), c.bytes);
      EXPECT_EQ(saves_, 0);
    }
    if (c.warned.empty()) {
      EXPECT_EQ(Logged(), "");
    } else {
      // All the problems of a file come in a single line. This is an ASSERT because the next
      // checks read logged_[0].
      ASSERT_EQ(logged_.size(), 1u) << Logged();
      // rfind with position 0 looks for a match at the very start only, so a result of 0 means
      // that the line begins with this text.
      EXPECT_EQ(logged_[0].rfind("warn the settings file " + file().string(), 0), 0u) << logged_[0];
      for (const std::string& part : c.warned)
        EXPECT_NE(logged_[0].find(part), std::string::npos) << part << " in " << logged_[0];
    }
  }
}

TEST_F(Store, AnEarlierDamagedFileIsKeptWhenAnotherIsMovedAside) {
  WriteDataFile("first");
  DataManager::Init(engine_);
  fresh_.StartAgain();
  // By now the first Init has put a fresh file in place, which this overwrites with other bytes
  // that do not parse. The second damaged file has to get the next name, with "-2", and not
  // replace the first.
  WriteDataFile("second");
  DataManager::Init(engine_);
  EXPECT_EQ(ReadBytes(dir_ / "Data.damaged"), "first");
  EXPECT_EQ(ReadBytes(dir_ / "Data.damaged-2"), "second");
  EXPECT_EQ(ReadBytes(file()), Scramble(kDefaultText));
}

// Load treats a damaged file differently from Init: a record is already in memory, so that record,
// and not the defaults, is kept and written back.
TEST_F(Store, ALoadDuringTheRunKeepsTheRecordInMemoryWhenTheFileIsDamaged) {
  DataManager::Init(engine_);
  DataManager::data->bgmVolumeRate = 0.3f;
  DataManager::Save(engine_);
  WriteDataFile("not the game's");
  DataManager::Load(engine_);
  ASSERT_TRUE(DataManager::data.has_value());
  EXPECT_EQ(DataManager::data->bgmVolumeRate, 0.3f);
  EXPECT_EQ(ReadBytes(dir_ / "Data.damaged"), "not the game's");
  // The file holds the record in memory again.
  DataManager::data = SaveData{};
  DataManager::Load(engine_);
  EXPECT_EQ(DataManager::data->bgmVolumeRate, 0.3f);
  EXPECT_NE(Logged().find("the settings in memory are kept"), std::string::npos) << Logged();
}

TEST_F(Store, AFailedWriteKeepsTheOldFileAndTheRecordAndTheNextSaveTriesAgain) {
  DataManager::Init(engine_);
  for (tempo::Durability durability : {tempo::Durability::Normal, tempo::Durability::Durable}) {
    DataManager::data = SaveData{};
    // Puts a known good file in place before the failure, so that there are old contents to
    // compare with.
    DataManager::Save(engine_);
    const std::string before = ReadBytes(file());
    const int savesBefore = saves_;
    logged_.clear();

    DataManager::data->selfGainRate = 0.9f;
    {
      // The settings text is longer than 60 bytes, so a limit of 16 makes the write fail. The
      // inner block ends the limit before the second save, which has to succeed.
      FileSizeLimit limit(16);
      DataManager::Save(engine_, durability);
    }
    // The old contents must be whole, so a failed write may not leave a cut-off file under the
    // real name. The listeners are not told of a save either.
    EXPECT_EQ(ReadBytes(file()), before);
    EXPECT_EQ(DataManager::data->selfGainRate, 0.9f);
    EXPECT_EQ(saves_, savesBefore);
    ASSERT_EQ(logged_.size(), 1u) << Logged();
    EXPECT_EQ(logged_[0].rfind("error cannot save the settings: ", 0), 0u) << logged_[0];
    EXPECT_NE(logged_[0].find(file().string()), std::string::npos) << logged_[0];

    // Saves again without touching the record: the failed attempt must not have marked the change
    // as written.
    DataManager::Save(engine_, durability);
    EXPECT_EQ(saves_, savesBefore + 1);
    DataManager::data = SaveData{};
    DataManager::Load(engine_);
    EXPECT_EQ(DataManager::data->selfGainRate, 0.9f);
  }
}

TEST_F(Store, AFirstRunThatCannotWriteGoesOnWithTheDefaults) {
  {
    FileSizeLimit limit(16);
    DataManager::Init(engine_);
  }
  EXPECT_EQ(DataManager::data, SaveData{});
  // Not even a partial file may stay behind, since the next run would take it for a damaged one.
  EXPECT_FALSE(tempo::FileExists(file()));
  ASSERT_EQ(logged_.size(), 1u) << Logged();
  EXPECT_EQ(logged_[0].rfind("error cannot save the settings: ", 0), 0u) << logged_[0];
  DataManager::Save(engine_);
  EXPECT_EQ(ReadBytes(file()), Scramble(kDefaultText));
}

TEST_F(Store, WithoutADataDirectoryTheSettingsStayInMemory) {
  tempo::Engine bare;
  // The directory the tests run in may already hold a file of this name, so the check at the end
  // is that nothing changed, not that no such file exists.
  const bool dataInCurrentDirectory = tempo::FileExists("Data");
  DataManager::Save(bare);  // before Init: refused, not a crash
  DataManager::Init(bare);
  EXPECT_EQ(DataManager::data, SaveData{});
  DataManager::Save(bare);
  EXPECT_EQ(tempo::FileExists("Data"), dataInCurrentDirectory);
}

// Through the headless runner, as a tester's script meets it.
class SettingsRun : public ::testing::Test {
 protected:
  // The script asks for a single dump, so each run yields one. Runs in the same test share the
  // directory, so a later run meets the file that an earlier one left.
  ScriptRun Run() const { return RunScript("dump\n", {"--data-dir", dir_.path().c_str()}); }
  std::filesystem::path file() const { return dir_ / "Data"; }

  TempDir dir_;
};

TEST_F(SettingsRun, AFreshDataDirectoryGivesTheDefaultsAndCreatesTheFile) {
  const ScriptRun run = Run();
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0]["save"], tempo::Json::parse(kDefaultText));
  // Comparing the text too fixes the spelling of the numbers and the order of the fields, which a
  // comparison of parsed values may pass over.
  EXPECT_EQ(run.dumps[0]["save"].dump(), kDefaultText);
  EXPECT_EQ(run.dumps[0]["events"], tempo::Json::parse(R"(["save", "load Boot"])"));
  EXPECT_EQ(ReadBytes(file()), Scramble(kDefaultText));

  // The second run finds the file, so no save comes before the loading of the first scene.
  const ScriptRun again = Run();
  EXPECT_EQ(again.dumps[0]["events"], tempo::Json::parse(R"(["load Boot"])"));
}

TEST_F(SettingsRun, ADamagedFileIsMovedAsideWithAWarning) {
  ASSERT_TRUE(tempo::WriteFile(file(), "\x01\x02 garbage").ok());
  const ScriptRun run = Run();
  ASSERT_EQ(run.status, 0) << run.err;
  const tempo::Json& dump = run.dumps.at(0);
  EXPECT_EQ(dump["save"], tempo::Json::parse(kDefaultText));
  const std::string warning = "warn the settings file " + file().string() + " is damaged";
  // The order matters: the warning, then the save that puts the defaults in place, and only then
  // the first scene. The settings are thus settled before any scene starts.
  ASSERT_EQ(dump["events"].size(), 3u) << dump["events"];
  EXPECT_EQ(dump["events"][0].get<std::string>().rfind(warning, 0), 0u) << dump["events"];
  EXPECT_EQ(dump["events"][1], "save");
  EXPECT_EQ(dump["events"][2], "load Boot");
  // The error stream writes the level with a colon, unlike the events of the dump.
  EXPECT_NE(run.err.find("warn: the settings file"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(dir_ / "Data.damaged"), "\x01\x02 garbage");
  EXPECT_EQ(ReadBytes(file()), Scramble(kDefaultText));
}

TEST_F(SettingsRun, APartlyValidFileKeepsItsValidFields) {
  // Two valid fields and one of the wrong type; the fields left out and the bad counter must all
  // come back as defaults.
  const std::string bytes = Scramble(R"({"selectLang":"J","bgmVolumeRate":0.25,"bootCount":"x"})");
  ASSERT_TRUE(tempo::WriteFile(file(), bytes).ok());
  const ScriptRun run = Run();
  ASSERT_EQ(run.status, 0) << run.err;
  const tempo::Json& dump = run.dumps.at(0);
  tempo::Json expected = tempo::Json::parse(kDefaultText);
  expected["selectLang"] = "J";
  // 0.25 is exact in binary, so rounding cannot make the dumped value differ from this one.
  expected["bgmVolumeRate"] = 0.25f;
  EXPECT_EQ(dump["save"], expected);
  // Two events leave no room for a save: the file parsed, so it is neither rewritten nor moved
  // aside.
  ASSERT_EQ(dump["events"].size(), 2u) << dump["events"];
  const std::string warning = dump["events"][0].get<std::string>();
  EXPECT_EQ(warning.rfind("warn the settings file " + file().string() + " is partly damaged", 0),
            0u)
      << warning;
  EXPECT_NE(warning.find("bootCount is a JSON string, not a 32-bit whole number"),
            std::string::npos)
      << warning;
  EXPECT_EQ(dump["events"][1], "load Boot");
  EXPECT_EQ(ReadBytes(file()), bytes);
  EXPECT_FALSE(tempo::FileExists(dir_ / "Data.damaged"));
}

}  // namespace
