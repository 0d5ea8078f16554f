// The generated pictures and sounds in the build's content folder: that they match the list in
// docs/content.md, load, have their sizes and lengths, cover every language and sound identifier,
// differ where they must, and come out byte for byte the same from a second run of the tool.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "platform/rig/Rig.hpp"
#include "platform/rig/RigLoader.hpp"

namespace {

namespace fs = std::filesystem;

// Paths in the manifest are relative to this folder, so the tests join them to it. The folder and
// the source tree both come in as compile-time macros.
const fs::path kContent = TEMPO_BUILD_CONTENT_DIR;
// The codes are file name suffixes and also the values of "language" in the manifest, so a new
// language has to be added here before the tests accept it.
const char* const kLanguages[] = {"J", "E", "C1", "C2"};

// The game's 36 sound identifiers, in their order.
const char* const kSoundClips[] = {
    "SoSweet",    "TwinsSwing", "Vm001_049", "Vm001_050",  "Vm001_051",  "Vm001_052",
    "Vm001_053",  "Vm001_054",  "Vm001_060", "Vm001_002",  "Vm001_012",  "Vm001_014",
    "Vm001_015",  "Vm001_018",  "Vm001_024", "Vm001_030",  "Vm001_031",  "Vm001_033",
    "Vm001_043",  "Vm001_046",  "Vm001_048", "LoopA_Slow", "LoopA_Fast", "LoopB_Slow",
    "LoopB_Fast", "Effect_C",   "Effect_A",  "Effect_F",   "System",     "Vm001_001_re",
    "position_a", "position_b", "effect_in", "finish_a",   "finish_b",   "effect_out"};

// The manifest is parsed when a test first asks for it and then shared by all of them, so a
// malformed file raises its error inside a test and not while the program starts. The reference is
// const, so [] adds no key: each key read through it must exist.
const nlohmann::json& Manifest() {
  static const nlohmann::json manifest =
      nlohmann::json::parse(ReadFile(kContent / "manifest.json"));
  return manifest;
}

// --- docs/content.md

struct DocPicture {
  // In pixels. The same type holds what the page says and what the manifest says, so the two can
  // be compared field by field.
  int width, height;
};
struct DocSound {
  std::string id, style;
  bool loop;
  double seconds;
};
struct Docs {
  std::map<std::string, DocPicture> pictures;  // file relative to the content folder
  std::map<std::string, DocSound> sounds;
};

// Splits one table row at its pipes. Dropping the first character removes the leading pipe, which
// would otherwise give an empty first cell: "| `a` | 10x20 | J E | x |" becomes "a", "10x20", "J
// E", "x".
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row.substr(1));
  std::string cell;
  while (std::getline(in, cell, '|')) {
    // For a cell of blanks only, npos as the length clears it, and npos + 1 in the next line wraps
    // to 0, which is harmless on an empty string.
    cell.erase(0, cell.find_first_not_of(" `"));
    cell.erase(cell.find_last_not_of(" `") + 1);
    cells.push_back(cell);
  }
  return cells;
}

// The table rows of the page: a picture row has a WxH size in its second cell and expands its
// `_<L>` to the languages of its third cell; a sound row starts with its file under sounds/.
Docs ReadDocs() {
  Docs docs;
  // A page that cannot be opened gives no lines and so empty maps. The test that calls this fails
  // then, because it demands more than 100 pictures.
  std::ifstream page(fs::path(TEMPO_SOURCE_DIR) / "docs" / "content.md");
  const std::regex size(R"((\d+)x(\d+))");
  std::string line;
  while (std::getline(page, line)) {
    // A data row has a backquoted first cell. This passes over headings, separator rows and prose.
    if (line.rfind("| `", 0) != 0) continue;
    const std::vector<std::string> c = Cells(line);
    std::smatch m;
    // regex_match must cover the whole cell, so a cell with a size among other words does not
    // count as a picture row. The match points into c[1], which lives until the end of this turn
    // of the loop.
    if (c.size() >= 4 && std::regex_match(c[1], m, size)) {
      const DocPicture picture{std::stoi(m[1]), std::stoi(m[2])};
      const std::string::size_type lang = c[0].find("_<L>");
      if (lang == std::string::npos) {
        docs.pictures["pictures/" + c[0] + ".png"] = picture;
      } else {
        // The codes are split at white space: "title_<L>" with "J E" in the third cell gives
        // pictures/title_J.png and pictures/title_E.png. Whatever follows "_<L>" in the name is
        // dropped.
        std::stringstream codes(c[2]);
        std::string code;
        while (codes >> code)
          docs.pictures["pictures/" + c[0].substr(0, lang) + "_" + code + ".png"] = picture;
      }
    } else if (c.size() >= 5 && c[0].rfind("sounds/", 0) == 0) {
      // A cell other than "yes" means the sound does not loop. stod throws when the fifth cell
      // does not begin with a number.
      docs.sounds[c[0]] = DocSound{c[1], c[2], c[3] == "yes", std::stod(c[4])};
    }
  }
  return docs;
}

// --- WAV

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<float> samples;
};

// Reads a little-endian number of up to four bytes, starting with the highest: 44 AC 00 00 gives
// 0x0000AC44, which is 44100. Without the cast to unsigned char, a byte of 0x80 or more could be
// sign-extended and spoil the upper bits. The caller keeps at + bytes inside the string.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Reads the canonical 44-byte header and checks that every size in it agrees with the file.
::testing::AssertionResult ReadWav(const fs::path& file, Wav& wav) {
  // Returns the reason for a failure as an assertion result, so ASSERT_TRUE prints it. The samples
  // are appended, so wav has to be a fresh object, and after a failure it may be partly filled.
  const std::string b = ReadFile(file);
  // This comes first because the reads below go up to byte 43, and b.size() - 8 would wrap around
  // for a tiny file.
  if (b.size() < 44) return ::testing::AssertionFailure() << file << " is too short";
  // compare returns non-zero for a mismatch, so one wrong tag is enough to fail. Finding "data" at
  // 36 also means that no other chunk stands between the format and the samples.
  if (b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") || b.compare(36, 4, "data"))
    return ::testing::AssertionFailure() << file << " has no RIFF/WAVE/fmt/data header";
  // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
  if (Le(b, 4, 4) != b.size() - 8)
    return ::testing::AssertionFailure() << file << ": RIFF size is wrong";
  if (Le(b, 16, 4) != 16 || Le(b, 20, 2) != 1)
    return ::testing::AssertionFailure() << file << " is not plain PCM";
  wav.channels = static_cast<int>(Le(b, 22, 2));
  wav.rate = static_cast<int>(Le(b, 24, 4));
  wav.bits = static_cast<int>(Le(b, 34, 2));
  // Block size is the bytes of one sample over all channels, and byte rate is that times the
  // sample rate: mono, 16 bits, 22050 Hz gives 1 * 16 / 8 = 2 and 44100.
  const std::uint32_t blockAlign = Le(b, 32, 2), byteRate = Le(b, 28, 4), data = Le(b, 40, 4);
  if (blockAlign != static_cast<std::uint32_t>(wav.channels * wav.bits / 8) ||
      byteRate != static_cast<std::uint32_t>(wav.rate) * blockAlign)
    return ::testing::AssertionFailure() << file << ": byte rate or block size is wrong";
  if (data != b.size() - 44) return ::testing::AssertionFailure() << file << ": data size is wrong";
  // Samples are taken two bytes at a time whatever wav.bits says; the test of the sound
  // identifiers checks that it is 16. Dividing by 32768 maps -32768 to exactly -1 and 32767 to
  // just below 1.
  for (std::size_t i = 44; i + 1 < b.size(); i += 2)
    wav.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)) / 32768.f);
  return ::testing::AssertionSuccess();
}

// Loudness and brightness over time, frame by frame: two sounds that a listener tells apart
// differ in one or the other somewhere.
struct Fingerprint {
  // One entry per frame in each. Loudness is RMS relative to the loudest frame, from 0 to 1;
  // brightness is the share of samples at which the wave changes sign, which grows with pitch and
  // noise.
  std::vector<double> loudness, brightness;
};

// The sound must have at least one sample, because the largest loudness is dereferenced.
Fingerprint FingerprintOf(const std::vector<float>& s) {
  constexpr std::size_t kFrame = 1024;
  Fingerprint f;
  for (std::size_t k = 0; k < s.size(); k += kFrame) {
    // The last frame may be shorter, and dividing by its real length keeps it from looking
    // quieter: 2500 samples give frames of 1024, 1024 and 452.
    const std::size_t end = std::min(s.size(), k + kFrame);
    double energy = 0;
    int crossings = 0;
    for (std::size_t i = k; i < end; ++i) {
      energy += static_cast<double>(s[i]) * s[i];
      // Zero counts as positive, so silence has no crossings. The i > k test keeps the comparison
      // inside the frame.
      if (i > k && (s[i] >= 0) != (s[i - 1] >= 0)) ++crossings;
    }
    f.loudness.push_back(std::sqrt(energy / (end - k)));
    f.brightness.push_back(static_cast<double>(crossings) / (end - k));
  }
  // Dividing by the loudest frame takes the overall volume out, so a copy of a sound that is
  // merely quieter still counts as alike. Pure silence stays at 0 instead of dividing by zero.
  const double loudest = *std::max_element(f.loudness.begin(), f.loudness.end());
  for (double& l : f.loudness) l = loudest > 0 ? l / loudest : 0;
  return f;
}

// Mean difference per frame, over the longer of the two. Frames that one sound lacks count as 0,
// so a difference in length adds distance. Loudness {1, 0.5} and brightness {0.1, 0.1} against {1}
// and {0.1} gives (0 + 0.5 + 2 * 0.1) / 2 = 0.35.
double Distance(const Fingerprint& a, const Fingerprint& b) {
  const std::size_t frames = std::max(a.loudness.size(), b.loudness.size());
  auto at = [](const std::vector<double>& v, std::size_t k) { return k < v.size() ? v[k] : 0.0; };
  double d = 0;
  for (std::size_t k = 0; k < frames; ++k)
    d += std::abs(at(a.loudness, k) - at(b.loudness, k)) +
         2 * std::abs(at(a.brightness, k) - at(b.brightness, k));
  return d / frames;
}

// --- tests

TEST(Content, TheListInTheDocsIsWhatTheToolMade) {
  const Docs docs = ReadDocs();
  std::map<std::string, DocPicture> made;
  for (const auto& p : Manifest()["pictures"])
    made[p["file"]] = DocPicture{p["width"].get<int>(), p["height"].get<int>()};
  // Without this floor, an unread page and an empty manifest would agree with each other and pass.
  ASSERT_GT(docs.pictures.size(), 100u);
  // The names are compared as whole sets, so a failure shows what is missing on either side. Sizes
  // are then compared only for files that both sides have.
  std::set<std::string> listed, written;
  for (const auto& [file, picture] : docs.pictures) listed.insert(file);
  for (const auto& [file, picture] : made) written.insert(file);
  EXPECT_EQ(listed, written);
  for (const auto& [file, picture] : docs.pictures) {
    const auto found = made.find(file);
    if (found == made.end()) continue;
    EXPECT_EQ(found->second.width, picture.width) << file;
    EXPECT_EQ(found->second.height, picture.height) << file;
  }

  ASSERT_EQ(docs.sounds.size(), Manifest()["sounds"].size());
  for (const auto& s : Manifest()["sounds"]) {
    const auto doc = docs.sounds.find(s["file"]);
    ASSERT_NE(doc, docs.sounds.end()) << s["file"] << " is not in docs/content.md";
    EXPECT_EQ(doc->second.id, s["id"]);
    EXPECT_EQ(doc->second.style, s["style"]);
    EXPECT_EQ(doc->second.loop, s["loop"].get<bool>()) << s["id"];
    // The tolerance leaves room for a length written with two decimals, which rounding moves by at
    // most 0.005 s.
    EXPECT_NEAR(doc->second.seconds, s["samples"].get<double>() / s["sampleRate"].get<double>(),
                0.006)
        << s["id"];
  }
}

TEST(Content, EveryPictureLoadsAtItsSizeAndShowsSomething) {
  for (const auto& p : Manifest()["pictures"]) {
    const fs::path file = kContent / p["file"].get<std::string>();
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    // RGBA32 puts the bytes in memory as R, G, B, A on every platform, which the px[0] to px[3]
    // below rely on. The result is a new surface, so the loaded one can be freed at once.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, p["width"].get<int>()) << file;
    EXPECT_EQ(image->h, p["height"].get<int>()) << file;
    // Not blank: some pixel is visible and the visible pixels are not all one colour.
    std::set<std::uint32_t> colours;
    const auto* pixels = static_cast<const std::uint8_t*>(image->pixels);
    // Looks at every third pixel in both directions and stops at the third colour, so only a
    // nearly plain picture is scanned to its end. Fully transparent pixels are skipped because
    // their colour cannot be seen.
    for (int y = 0; y < image->h && colours.size() < 3; y += 3)
      for (int x = 0; x < image->w && colours.size() < 3; x += 3) {
        // Rows are pitch bytes apart, which can be more than width times 4.
        const std::uint8_t* px = pixels + y * image->pitch + x * 4;
        if (px[3] > 0) colours.insert(px[0] << 16 | px[1] << 8 | px[2]);
      }
    EXPECT_GE(colours.size(), 3u) << file << " looks blank";
    SDL_FreeSurface(image);
  }
}

TEST(Content, LanguagePicturesComeInAllFourLanguagesAndDiffer) {
  // Keyed by the file without its language ending: pictures/manual/next_J.png adds "J" to
  // "pictures/manual/next".
  std::map<std::string, std::set<std::string>> languagesOf;
  for (const auto& p : Manifest()["pictures"]) {
    const std::string lang = p["language"], file = p["file"];
    if (lang.empty()) continue;
    const std::string suffix = "_" + lang + ".png";
    // The length is compared first, since the subtraction after it would wrap around for a name
    // shorter than the suffix.
    ASSERT_TRUE(file.size() > suffix.size() &&
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        << file << " does not end in its language code";
    languagesOf[file.substr(0, file.size() - suffix.size())].insert(lang);
  }
  ASSERT_FALSE(languagesOf.empty());
  const std::set<std::string> all(std::begin(kLanguages), std::end(kLanguages));
  // The Japanese manual alone is paged in two; the other languages fit theirs on one page.
  ASSERT_EQ(languagesOf["pictures/manual/page2"], std::set<std::string>{"J"});
  // Taken out so that the loop can demand all four languages of each remaining picture.
  languagesOf.erase("pictures/manual/page2");
  for (const auto& [base, languages] : languagesOf) {
    EXPECT_EQ(languages, all) << base;
    // Each carries its own language's text, so no two of them are the same picture.
    std::set<std::string> contents;
    for (const char* code : kLanguages)
      contents.insert(ReadFile(kContent / (base + "_" + code + ".png")));
    EXPECT_EQ(contents.size(), 4u) << base << ": two languages share one picture";
  }
}

TEST(Content, EverySoundIdentifierHasAValidWavOfItsOwn) {
  std::map<std::string, nlohmann::json> byId;
  for (const auto& s : Manifest()["sounds"]) byId[s["id"]] = s;
  // Equal counts here, together with the lookup of each identifier in the loop, mean that the
  // manifest has exactly the listed identifiers.
  ASSERT_EQ(byId.size(), std::size(kSoundClips));
  std::map<std::string, Fingerprint> fingerprints;
  std::set<std::string> contents;
  for (const char* id : kSoundClips) {
    // Asked before byId[id], which would insert a null entry for a missing identifier.
    ASSERT_TRUE(byId.count(id)) << id << " has no sound";
    const nlohmann::json& s = byId[id];
    EXPECT_EQ(s["file"], std::string("sounds/") + id + ".wav");
    Wav wav;
    ASSERT_TRUE(ReadWav(kContent / s["file"].get<std::string>(), wav));
    EXPECT_EQ(wav.channels, 1) << id;
    EXPECT_EQ(wav.bits, 16) << id;
    EXPECT_EQ(wav.rate, s["sampleRate"].get<int>()) << id;
    EXPECT_EQ(static_cast<long>(wav.samples.size()), s["samples"].get<long>()) << id;
    const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
    if (s["style"] == "BGM")
      EXPECT_GE(seconds, 6.0) << id << ": music should be a few bars";
    else
      EXPECT_TRUE(seconds >= 0.1 && seconds <= 6.0) << id << " lasts " << seconds << " s";
    // The comparison is by magnitude, so a trough of -0.8 wins over a crest of 0.6 and the peak is
    // 0.8. A sample of -32768 gives 1 and fails the upper limit below.
    const float peak =
        std::abs(*std::max_element(wav.samples.begin(), wav.samples.end(),
                                   [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_TRUE(peak > 0.5f && peak < 1.f) << id << " peaks at " << peak;
    contents.insert(ReadFile(kContent / s["file"].get<std::string>()));
    fingerprints[id] = FingerprintOf(wav.samples);
  }
  EXPECT_EQ(contents.size(), std::size(kSoundClips)) << "two identifiers share one file";
  // Compares each pair once, 630 pairs for 36 sounds. The set of contents finds only identical
  // bytes; this also finds files that differ in bytes but sound the same.
  for (auto a = fingerprints.begin(); a != fingerprints.end(); ++a)
    for (auto b = std::next(a); b != fingerprints.end(); ++b)
      EXPECT_GT(Distance(a->second, b->second), 0.1)
          << a->first << " and " << b->first << " sound alike";
}

// The loudness a listener hears while the sound plays: RMS over 400 ms blocks every 100 ms (the
// whole of a shorter sound), without the blocks 20 dB below the loudest, in dBFS.
double ActiveLoudness(const std::vector<float>& s) {
  // These are sample counts, and they equal 400 ms and 100 ms at 22050 Hz, so another sample rate
  // needs other numbers. For a sound shorter than a block the block shrinks to its length and the
  // loop below runs once.
  const std::size_t block = std::min<std::size_t>(s.size(), 8820), hop = 2205;
  std::vector<double> energies;
  for (std::size_t at = 0; at + block <= s.size(); at += hop) {
    double sum = 0;
    for (std::size_t i = at; i < at + block; ++i) sum += static_cast<double>(s[i]) * s[i];
    energies.push_back(sum / block);
  }
  // Energies are mean squares, where a hundredth is 20 dB less. The loudest block always passes
  // its own gate, so at least one block is kept and the division below is sound.
  const double gate = *std::max_element(energies.begin(), energies.end()) * 0.01;
  double sum = 0;
  int kept = 0;
  for (double e : energies)
    if (e >= gate) sum += e, ++kept;
  // The factor is 10 and not 20 because the mean is of squares: a mean of 0.01 gives -20 dBFS.
  return 10 * std::log10(sum / kept);
}

TEST(Content, EverySoundOfAKindPlaysAtOneLoudnessWithoutClipping) {
  // The lookup below uses at(), which throws for a style that is not here, so a new style needs an
  // entry.
  const std::map<std::string, std::string> kindOf{{"BGM", "music"},
                                                  {"VOICE", "voices"},
                                                  {"BGVOICE", "voices"},
                                                  {"SE", "effects"},
                                                  {"BGSE", "effects"}};
  std::map<std::string, std::pair<double, double>> range;  // quietest, loudest
  for (const auto& s : Manifest()["sounds"]) {
    Wav wav;
    ASSERT_TRUE(ReadWav(kContent / s["file"].get<std::string>(), wav));
    const double loudness = ActiveLoudness(wav.samples);
    // Only the first sound of a kind inserts, with its loudness as both ends of the range. Later
    // ones find that entry, and the next two lines widen it.
    auto [it, first] = range.try_emplace(kindOf.at(s["style"]), loudness, loudness);
    it->second.first = std::min(it->second.first, loudness);
    it->second.second = std::max(it->second.second, loudness);
    float peak = 0;
    for (float x : wav.samples) peak = std::max(peak, std::abs(x));
    EXPECT_LT(peak, 0.95f) << s["id"] << " reaches full scale";
  }
  // A kind without sounds would have no range to check and would go unnoticed.
  ASSERT_EQ(range.size(), 3u);
  for (const auto& [kind, r] : range)
    EXPECT_LT(r.second - r.first, 1.0) << kind << " lie " << r.second - r.first << " dB apart";
}

TEST(Content, LoopsJoinWithoutAClick) {
  int loops = 0;
  for (const auto& s : Manifest()["sounds"]) {
    if (!s["loop"].get<bool>()) continue;
    ++loops;
    Wav wav;
    ASSERT_TRUE(ReadWav(kContent / s["file"].get<std::string>(), wav));
    const std::vector<float>& x = wav.samples;
    const std::size_t n = x.size();
    // The checks at the join need two samples on each side of it, and this also keeps the list of
    // kinks from being empty.
    ASSERT_GT(n, 3u);
    // A click is a kink: a second difference far beyond what the sound has inside.
    std::vector<float> kinks;
    // A straight run gives 0, as with 0, 0.1, 0.2, while a sudden step stands out: 0, 0.1, 0.5
    // gives 0.3.
    for (std::size_t i = 1; i + 1 < n; ++i)
      kinks.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    // Puts the value at the 99.9 % place where a full sort would: index 9990 of 10000, with nine
    // places above it. Taking the maximum instead would let a single sharp spot inside the sound
    // raise the limit for the join.
    std::nth_element(kinks.begin(), kinks.begin() + kinks.size() * 999 / 1000, kinks.end());
    const float usual = kinks[kinks.size() * 999 / 1000];
    // The two triples that span the join are the last two samples with the first, and the last
    // sample with the first two.
    EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), usual) << s["id"];
    EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), usual) << s["id"];
  }
  EXPECT_GE(loops, 14);  // two music tracks, six background voices, six background effects
}

TEST(Content, TheToolMakesTheSameBytesEveryRun) {
  // Named after the process: suites of other build trees may run this test at the same time.
  const fs::path again =
      fs::temp_directory_path() / ("tempo-content-again-" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same number could otherwise supply files that
  // this run did not make.
  fs::remove_all(again);
  const std::string command =
      std::string("\"") + TEMPO_CONTENTGEN + "\" \"" + again.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> files{"manifest.json"};
  for (const auto& p : Manifest()["pictures"]) files.push_back(p["file"]);
  for (const auto& s : Manifest()["sounds"]) files.push_back(s["file"]);
  for (const auto& r : Manifest()["rigs"]) files.push_back(r["file"]);
  for (const std::string& file : files) {
    ASSERT_TRUE(fs::exists(again / file)) << file;
    // Compared inside EXPECT_TRUE so that a failure prints the file name and not two binary
    // contents.
    EXPECT_TRUE(ReadFile(kContent / file) == ReadFile(again / file))
        << file << " differs between two runs";
  }
  fs::remove_all(again);
}

TEST(Content, TheBuiltContentFolderHoldsTheAuthoredScreensToo) {
  // Checks by file name that each authored screen is present; contents are not compared.
  for (const auto& entry :
       fs::directory_iterator(fs::path(TEMPO_SOURCE_DIR) / "content" / "screens"))
    EXPECT_TRUE(fs::exists(kContent / "screens" / entry.path().filename()))
        << entry.path().filename();
}

// --- the play screen's characters

struct CharacterRig {
  const char* file;
  // The order matters: the hand-over test takes the next entry as the animation that follows.
  std::vector<std::string> animations;  // in the order the character plays them
  // Spell these exactly as in animations, because a name that is not found here is treated as a
  // loop.
  std::set<std::string> once;           // those that play once; the others loop
};

const CharacterRig kCharacterRigs[] = {
    {"rigs/Mirel.json", {"A", "B前", "B後", "C", "E", "F", "G", "H"}, {"B前", "G"}},
    {"rigs/Sabra.json",
     {"A", "B開始", "B開始後", "C", "D", "E", "F", "G"},
     {"B開始", "D", "E", "F"}},
    {"rigs/Tobin.json", {"A", "B", "C", "D", "E", "F", "G", "H"}, {"B", "E", "F", "G"}},
};

// Records a failure and returns null, since ASSERT macros work only in functions that return void.
// Callers therefore follow it with ASSERT_TRUE(rig) before using the rig.
std::shared_ptr<const tempo::Rig> LoadCharacter(const CharacterRig& c) {
  const auto loaded = tempo::LoadRigFile(kContent / c.file);
  EXPECT_TRUE(loaded) << loaded.error();
  return loaded ? *loaded : nullptr;
}

// Where every bone is at `time` of `animation`, in rig units.
std::vector<tempo::Vec2> BonePlaces(const tempo::Rig& rig, const tempo::RigAnimation& animation,
                                    float time) {
  std::vector<tempo::BoneLocal> locals;
  std::vector<tempo::BoneTransform> world;
  // The sampled poses are local to each bone, so they must be composed into world transforms
  // before origins can be compared. The results keep the order of the world list, which lets Apart
  // match bones by index.
  tempo::SampleLocals(rig, &animation, time, locals);
  tempo::ComposeWorld(rig, locals, world);
  std::vector<tempo::Vec2> places;
  for (const tempo::BoneTransform& bone : world) places.push_back(bone.origin());
  return places;
}

// The greatest distance that any one bone has between two poses, so a single moving arm is enough
// to count. Both lists must come from the same rig, as b is read at the indices of a.
float Apart(const std::vector<tempo::Vec2>& a, const std::vector<tempo::Vec2>& b) {
  float far = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    far = std::max(far, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
  return far;
}

// The animation at 24 moments over its length: what a player sees of it.
std::vector<std::vector<tempo::Vec2>> Film(const tempo::Rig& rig, const tempo::RigAnimation& a) {
  std::vector<std::vector<tempo::Vec2>> film;
  // The moments run from 0 to 23/24 of the length. The very end is left out, as in a loop it is
  // the start again.
  for (int k = 0; k < 24; ++k) film.push_back(BonePlaces(rig, a, a.duration * k / 24.f));
  return film;
}

TEST(Content, EachCharacterRigLoadsWithExactlyItsAnimationsAndItsOwnPictures) {
  std::map<std::string, std::pair<int, int>> pictures;
  for (const auto& p : Manifest()["pictures"])
    pictures[p["file"]] = {p["width"].get<int>(), p["height"].get<int>()};
  std::set<std::string> listed;
  for (const auto& r : Manifest()["rigs"]) listed.insert(r["file"]);
  for (const CharacterRig& c : kCharacterRigs) {
    EXPECT_TRUE(listed.count(c.file)) << c.file << " is not in the manifest";
    const auto rig = LoadCharacter(c);
    ASSERT_TRUE(rig);
    std::vector<std::string> names;
    for (const tempo::RigAnimation& a : rig->animations) names.push_back(a.name);
    // Both lists are sorted, so the order in the rig file does not matter, but an extra, missing
    // or repeated animation fails.
    std::sort(names.begin(), names.end());
    std::vector<std::string> wanted = c.animations;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(names, wanted) << c.file;
    ASSERT_FALSE(rig->parts.empty());
    for (const tempo::RigPart& part : rig->parts) {
      // Every part is a generated picture shown at its own size, so nothing is stretched.
      const auto found = pictures.find("pictures/" + part.sprite + ".png");
      ASSERT_NE(found, pictures.end()) << c.file << ": part " << part.name;
      EXPECT_EQ(part.size.x, found->second.first) << c.file << ": part " << part.name;
      EXPECT_EQ(part.size.y, found->second.second) << c.file << ": part " << part.name;
    }
  }
}

TEST(Content, CharacterAnimationsLastLongEnoughToFollowAndLoopWithoutAJump) {
  for (const CharacterRig& c : kCharacterRigs) {
    const auto rig = LoadCharacter(c);
    ASSERT_TRUE(rig);
    for (const std::string& name : c.animations) {
      const tempo::RigAnimation* a = rig->FindAnimation(name);
      ASSERT_NE(a, nullptr) << c.file << ": " << name;
      if (c.once.count(name)) {
        EXPECT_TRUE(a->duration >= 1.f && a->duration <= 3.f)
            << c.file << ": " << name << " lasts " << a->duration << " s";
      } else {
        EXPECT_GE(a->duration, 0.5f) << c.file << ": " << name;
        // No bone may be a whole rig unit away from its starting place at the end, or the repeat
        // would show as a jump.
        EXPECT_LT(Apart(BonePlaces(*rig, *a, 0), BonePlaces(*rig, *a, a->duration)), 1.f)
            << c.file << ": " << name << " does not end where it starts";
      }
    }
  }
}

TEST(Content, CharacterAnimationsMoveAndOnceOnlyOnesHandOverSmoothly) {
  for (const CharacterRig& c : kCharacterRigs) {
    const auto rig = LoadCharacter(c);
    ASSERT_TRUE(rig);
    for (std::size_t i = 0; i < c.animations.size(); ++i) {
      const tempo::RigAnimation& a = *rig->FindAnimation(c.animations[i]);
      const auto film = Film(*rig, a);
      float travel = 0;
      // Measures how far the pose gets from the first frame, not the length of the path, so small
      // trembling does not add up.
      for (const auto& frame : film) travel = std::max(travel, Apart(film[0], frame));
      EXPECT_GT(travel, 20.f) << c.file << ": " << a.name << " hardly moves";
      // A once-only animation ends in the pose the next one starts from; the finish
      // animations are entered from any moment of a loop, so only the rest are checked.
      if (!c.once.count(a.name) || i + 1 == c.animations.size()) continue;
      // For Mirel this checks "B前" into "B後" and "G" into "H"; loops and a last entry were passed
      // over above.
      const tempo::RigAnimation& next = *rig->FindAnimation(c.animations[i + 1]);
      EXPECT_LT(Apart(BonePlaces(*rig, a, a.duration), BonePlaces(*rig, next, 0)), 12.f)
          << c.file << ": " << a.name << " jumps into " << next.name;
    }
  }
}

TEST(Content, EachCharactersLoopsAreDifferentDances) {
  for (const CharacterRig& c : kCharacterRigs) {
    const auto rig = LoadCharacter(c);
    ASSERT_TRUE(rig);
    std::vector<const tempo::RigAnimation*> loops;
    for (const std::string& name : c.animations)
      if (!c.once.count(name)) loops.push_back(rig->FindAnimation(name));
    ASSERT_GE(loops.size(), 4u) << c.file;
    for (std::size_t i = 0; i < loops.size(); ++i)
      for (std::size_t j = i + 1; j < loops.size(); ++j) {
        // Compared moment by moment over each one's own length, at its best alignment.
        const auto a = Film(*rig, *loops[i]), b = Film(*rig, *loops[j]);
        float closest = 1e9f;
        // Tries all 24 offsets and keeps the smallest average distance, so the same dance begun at
        // another moment is still recognised. The index wraps because a loop has no end: shift 23
        // with k = 2 reads frame 1.
        for (std::size_t shift = 0; shift < b.size(); ++shift) {
          float sum = 0;
          for (std::size_t k = 0; k < a.size(); ++k) sum += Apart(a[k], b[(k + shift) % b.size()]);
          closest = std::min(closest, sum / a.size());
        }
        EXPECT_GT(closest, 30.f) << c.file << ": " << loops[i]->name << " and " << loops[j]->name
                                 << " look alike";
      }
  }
}

}  // namespace
