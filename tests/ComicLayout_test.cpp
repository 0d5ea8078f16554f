// The comics as a player sees them, from screenshots of the headless runner and the pictures the
// build drew: a balloon leaves the faces and the narration of its panels in view, the poster
// breaks its words only where its text does, the intro's bars can be seen sliding in over the
// black screen, and the prototype's ending covers the play mode's panels.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScriptRun.hpp"

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

constexpr Rgb kSkin{0xff, 0xe2, 0xcf};       // the cast's faces
constexpr Rgb kNarration{0xff, 0xf4, 0xb8};  // the fill of a panel's narration box

// A PNG as rows of RGBA bytes; empty when it does not load.
struct Picture {
  int width = 0, height = 0;
  std::vector<Uint8> rgba;

  explicit Picture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return;
    width = converted->w;
    height = converted->h;
    for (int y = 0; y < height; ++y) {
      const auto* row = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch;
      rgba.insert(rgba.end(), row, row + width * 4);
    }
    SDL_FreeSurface(converted);
  }
  bool ok() const { return width > 0; }
  Rgb At(int x, int y) const {
    const Uint8* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Pixels of that colour exactly, give or take a little: the flat inside of a shape, which
// scaling leaves unchanged, and not the paper of a panel of a colour close to it.
long CountNear(const Picture& picture, Rgb colour) {
  long count = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) count += Near(picture.At(x, y), colour, 3);
  return count;
}

fs::path Shot(const std::string& name) {
  return fs::path(TEMPO_TEST_DATA_DIR) /
         ("comic-" + name + "-" + std::to_string(::getpid()) + ".png");
}

// Runs `script` on `screen`, its screenshots named by `shots` in the order it takes them
// (written `SHOT0`, `SHOT1`, ... in the script), and loads them.
std::vector<Picture> Screenshots(const std::string& screen, std::string script,
                                 const std::vector<std::string>& shots) {
  std::vector<fs::path> files;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    files.push_back(Shot(screen + "-" + shots[i]));
    const std::string mark = "SHOT" + std::to_string(i);
    script.replace(script.find(mark), mark.size(), files.back().string());
  }
  const ScriptRun run = RunScript(script, {"--start", screen});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<Picture> pictures;
  for (const fs::path& file : files) {
    pictures.emplace_back(file);
    EXPECT_TRUE(pictures.back().ok()) << file;
    fs::remove(file);
  }
  return pictures;
}

// --- balloons

TEST(ComicLayout, TheStorysFirstBalloonLeavesTheTwinsFacesInView) {
  for (const char* code : {"J", "E", "C1", "C2"}) {
    // Just before step 2 the poster panel is in place without its balloon; 1.6 s later the
    // balloon has arrived.
    const auto shots = Screenshots(std::string("Adv") + code,
                                   "wait 1.98\nscreenshot SHOT0\nwait 1.6\nscreenshot SHOT1\n",
                                   {"before", "balloon"});
    ASSERT_EQ(shots.size(), 2u);
    const long faces = CountNear(shots[0], kSkin);
    ASSERT_GT(faces, 2000) << code;
    EXPECT_GE(CountNear(shots[1], kSkin), faces * 97 / 100) << code << ": w1 covers the faces";
  }
}

TEST(ComicLayout, TheQuickComicsFirstBalloonsLeaveTheNarrationInView) {
  // Step 0 shows the morning panel alone; w1_1 has arrived by 2.8 s, before step 2 moves it.
  // Step 2 has brought in the dash panel by 3.6 s; w1_2 has arrived by 4.6 s.
  const auto shots =
      Screenshots("AdvQuickE",
                  "wait 1.45\nscreenshot SHOT0\nwait 1.35\nscreenshot SHOT1\nwait 0.8\n"
                  "screenshot SHOT2\nwait 1\nscreenshot SHOT3\n",
                  {"morning", "w1_1", "dash", "w1_2"});
  ASSERT_EQ(shots.size(), 4u);
  const long morning = CountNear(shots[0], kNarration);
  ASSERT_GT(morning, 2000);
  EXPECT_GE(CountNear(shots[1], kNarration), morning * 97 / 100) << "w1_1 covers the narration";
  const long both = CountNear(shots[2], kNarration);
  ASSERT_GT(both, morning);
  EXPECT_GE(CountNear(shots[3], kNarration), both * 97 / 100) << "w1_2 covers the narration";
}

// --- the poster's words

// The bands of rows of the poster that hold its pink letters.
int PosterLines(const Picture& panel) {
  constexpr Rgb kLetters{0xe8, 0x3a, 0x6a};
  int lines = 0;
  bool inLine = false;
  for (int y = 150; y < 470; ++y) {
    int letters = 0;
    for (int x = 180; x < 580; ++x) letters += Near(panel.At(x, y), kLetters, 30);
    const bool text = letters >= 3;
    lines += text && !inLine;
    inLine = text;
  }
  return lines;
}

TEST(ComicLayout, ThePosterBreaksItsWordsOnlyWhereItsTextDoes) {
  // "今夜\nダンス祭り！", "DANCE\nFESTIVAL\nTONIGHT!", "今晚\n舞蹈祭！" twice.
  const std::pair<const char*, int> posters[] = {{"J", 2}, {"E", 3}, {"C1", 2}, {"C2", 2}};
  for (const auto& [code, lines] : posters) {
    const Picture panel(fs::path(TEMPO_BUILD_CONTENT_DIR) / "pictures" / "comic" /
                        (std::string("story_c1_2_") + code + ".png"));
    ASSERT_TRUE(panel.ok()) << code;
    EXPECT_EQ(PosterLines(panel), lines) << code;
  }
}

// --- the intro's bars

bool HasLightPixel(const Picture& shot, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Rgb c = shot.At(x, y);
      if (c.r + c.g + c.b > 90) return true;
    }
  return false;
}

TEST(ComicLayout, TheIntrosBarsCanBeSeenSlidingInOverTheBlackScreen) {
  // The click fades the title away in 1 s; the bars then slide in for 1 s.
  const auto shots =
      Screenshots("TitleE", "wait 2\ntap 0.5 0.5\nwait 1.5\nscreenshot SHOT0\n", {"bars"});
  ASSERT_EQ(shots.size(), 1u);
  const Picture& shot = shots[0];
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(HasLightPixel(shot, 0, 100)) << "the upper bar is black on black";
  EXPECT_TRUE(HasLightPixel(shot, shot.height - 100, shot.height))
      << "the lower bar is black on black";
  EXPECT_FALSE(HasLightPixel(shot, 200, shot.height - 200)) << "only the bars are shown";
}

// --- the prototype's ending

TEST(ComicLayout, ThePrototypesEndingCoversThePlayModesPanels) {
  const auto shots =
      Screenshots("Prototype",
                  "wait 1\nclick OpenArrow\nwait 0.6\nclick FinishModeButton\nwait 4\n"
                  "screenshot SHOT0\n",
                  {"finish"});
  ASSERT_EQ(shots.size(), 1u);
  const Picture ending(fs::path(TEMPO_BUILD_CONTENT_DIR) / "pictures" / "ending" /
                       "ending_scene1.png");
  ASSERT_TRUE(ending.ok());
  // Window points (1280 x 720) of the gauge, the auto button, the tuning panel and the mode
  // panel with its arrow, where the play mode's panels lie.
  const std::pair<int, int> points[] = {{640, 45}, {160, 67}, {172, 460}, {980, 360}, {1150, 600}};
  for (const auto& [x, y] : points) {
    const Rgb shown = shots[0].At(x, y);
    const Rgb drawn = ending.At(x * 3 / 2, y * 3 / 2);
    EXPECT_TRUE(Near(shown, drawn, 24))
        << "at " << x << ", " << y << ": " << shown.r << " " << shown.g << " " << shown.b
        << " over the ending's " << drawn.r << " " << drawn.g << " " << drawn.b;
  }
}

}  // namespace
