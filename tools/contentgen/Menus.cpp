// The pictures of the play screen's windows: the option menu, the settings window, the manual
// and the language lists.

#include <sstream>

#include "Captions.hpp"
#include "Icons.hpp"
#include "Looks.hpp"
#include "Scenery.hpp"
#include "Studio.hpp"

namespace contentgen {

namespace {

const Rgba kWhite = Hex(0xffffff);
// Opaque: every panel carries text or controls, and nothing of the dance may show through it.
const Rgba kPanel = Hex(0x3a2a6a);
// The rows of the settings window, from its top; the play screen lays its sliders over them.
constexpr float kSettingRowTop = 180;
constexpr float kSettingRowStep = 105;

void SaveIconButton(Studio& studio, std::string_view name, Rgba colour, bool glow,
                    void (*icon)(Canvas&, Vec, float, Rgba), int badge, const std::string& shows,
                    const std::string& what) {
  Canvas c(420, 130);
  DrawPill(c, {10, 10, 410, 120}, colour, glow);
  // The icon keeps to the right: the left part is the place of the label in the player's
  // language, which the screen writes over it.
  icon(c, {300, 65}, 84, kWhite);
  // A chevron: this one unfolds a list (down while closed, up while open).
  if (badge > 0) icons::Arrow(c, {375, 68}, 36, 0, kWhite);
  if (badge < 0) c.Fill(Triangle({361, 76}, {389, 76}, {375, 54}), kWhite);
  SaveWithLooks(studio, c, name, std::nullopt, shows, what);
}

void DrawSceneButton(Studio& studio, int scene, Who who, Rgba colour) {
  Canvas c(420, 180);
  DrawPill(c, {10, 10, 410, 170}, colour);
  DrawHead(c, who, Mood::Joy, {110, 92}, 58);
  DrawText(c, studio.fonts(), TextStyle{Lang::E, 96, true, kWhite, kInk, 5}, {220, 20, 380, 160},
           std::to_string(scene));
  DrawNote(c, {365, 112}, 40, kWhite);
  const char* names[3] = {"Mirel", "Sabra", "Tobin"};
  SaveWithLooks(studio, c, "menu/scene" + std::to_string(scene), std::nullopt,
                "Option menu button for scene " + std::to_string(scene) + ": " + names[scene - 1] +
                    "'s head and a big " + std::to_string(scene) + ".",
                "Option menu button for scene " + std::to_string(scene));
}

void DrawSlidingPanel(Studio& studio, std::string_view name, int width, std::string shows) {
  Canvas c(width, 1080);
  DrawPanel(c, {0, 0, width + 60.f, 1080}, kPanel);
  for (int i = 0; i < 3; ++i)
    DrawNote(c, {width / 2.f - 80 + i * 80, 90}, 44, Hex(0xffffff, 0.8f), i == 1);
  studio.Save(c, name, std::nullopt, std::move(shows));
}

void DrawArrowTab(Studio& studio, std::string_view name, int direction, const std::string& shows) {
  Canvas c(100, 200);
  c.FillOutlined(RoundBox{8, 8, 140, 184, 30}, kPanel, kWhite, 4);
  icons::Arrow(c, {52, 100}, 56, direction, kWhite);
  SaveWithLooks(studio, c, name, std::nullopt, shows, "The menu's tab");
}

// The gallery's button in its three states; its label is a text of the screen, drawn over it.
void DrawGalleryButtons(Studio& studio) {
  const Rgba blue = Hex(0x4073d9);
  Canvas normal(340, 110);
  DrawPill(normal, {4, 2, 336, 102}, blue);
  studio.Save(normal, "ui/gallery_button", std::nullopt,
              "The gallery's button: a blue pill with a gloss line.");
  Canvas hover(340, 110);
  DrawPill(hover, {4, 2, 336, 102}, Lighter(blue, 0.3f), true);
  studio.Save(hover, "ui/gallery_button_hover", std::nullopt,
              "The gallery's button, pointer over it: the pill lighter, with a yellow halo.");
  Canvas pressed(340, 110);
  DrawPill(pressed, {8, 8, 332, 106}, Darker(blue, 0.7f));
  studio.Save(pressed, "ui/gallery_button_pressed", std::nullopt,
              "The gallery's button, held down: the pill darker and lower, pressed in.");
}

// The gamepad's cursor: an arrow whose tip, the picture's top-left corner, is the pointer.
void DrawPadCursor(Studio& studio) {
  Canvas c(64, 64);
  const Polygon arrow{{{5, 4}, {5, 52}, {17, 41}, {27, 60}, {37, 55}, {27, 37}, {44, 36}}};
  c.FillOutlined(arrow, kWhite, kInk, 4);
  studio.Save(c, "ui/pad_cursor", std::nullopt,
              "The gamepad's cursor: a white arrow outlined in ink, its tip at the top left.");
}

}  // namespace

void DrawMenuPictures(Studio& studio) {
  DrawSlidingPanel(studio, "menu/option_panel", 500,
                   "Option menu panel: a violet panel, rounded on the left, open to the right "
                   "edge, notes at the top.");
  DrawSlidingPanel(studio, "menu/scene_select_panel", 400,
                   "Scene select panel: the same violet panel, 400 wide.");
  DrawArrowTab(studio, "menu/arrow_open", -1, "Tab with a left arrow: pull the menu in.");
  DrawArrowTab(studio, "menu/arrow_close", 1, "Tab with a right arrow: push the menu away.");
  DrawSceneButton(studio, 1, Who::Mirel, Hex(0xff6fae));
  DrawSceneButton(studio, 2, Who::Sabra, Hex(0x2fc6bd));
  DrawSceneButton(studio, 3, Who::Tobin, Hex(0xff8a2a));
  SaveIconButton(studio, "menu/settings", Hex(0x5a6ad0), false, icons::Gear, 0,
                 "Settings button: a gear on the right, its label's place on the left.",
                 "Settings button");
  SaveIconButton(studio, "menu/manual", Hex(0x5a6ad0), false, icons::Book, 0,
                 "Manual button: an open book on the right, its label's place on the left.",
                 "Manual button");
  SaveIconButton(studio, "menu/language_closed", Hex(0x5a6ad0), false, icons::Globe, 1,
                 "Language button, list closed: a globe with a down chevron on the right, its "
                 "label's place on the left.",
                 "Language button, list closed");
  SaveIconButton(studio, "menu/language_open", Hex(0xffb020), true, icons::Globe, -1,
                 "Language button, list open: the globe and an up chevron on a lit gold face.",
                 "Language button, list open");

  // Settings window: the title (written by the screen) beside a gear at the top, one row per
  // slider with its icon on the left, then the place of its label, then the slider; the reset
  // button at the bottom.
  Canvas window(1200, 820);
  DrawPanel(window, {0, 0, 1200, 820}, kPanel);
  icons::Gear(window, {90, 80}, 80, kWhite);
  void (*rowIcons[4])(Canvas&, Vec, float, Rgba) = {nullptr, icons::Speaker, icons::Bubble,
                                                    icons::DragUpDown};
  for (int row = 0; row < 5; ++row) {
    const float y = kSettingRowTop + row * kSettingRowStep;
    window.Fill(RoundBox{40, y - 45, 1120, 90, 45}, Hex(0xffffff, 0.08f));
    if (row == 0)
      DrawNote(window, {105, y + 20}, 62, kWhite);
    else if (row == 4)
      DrawText(window, studio.fonts(), TextStyle{Lang::E, 30, true, kWhite},
               {58, y - 26, 160, y + 26}, "AUTO");
    else
      rowIcons[row](window, {108, y}, 70, kWhite);
  }
  studio.Save(window, "settings/window", std::nullopt,
              "Settings window: an opaque violet panel with a gear at the top left and five rows "
              "at y 180, 285, 390, 495, 600 from the top, each with its icon at x 108: note "
              "(music), speaker (effects), speech bubble (voice), drag arrow (drag power), AUTO "
              "(auto-play power). Labels go from x 170 to x 430, sliders from x 450 to x 1090.");
  Canvas track(640, 40);
  track.FillOutlined(RoundBox{4, 8, 632, 24, 12}, Hex(0x100818), Hex(0xffffff, 0.6f), 2);
  studio.Save(track, "settings/slider_back", std::nullopt, "Slider track: a dark rounded groove.");
  // Rounded at both ends like the groove it lies in; the screen lays it inside the groove.
  Canvas fill(640, 24);
  fill.Fill(RoundBox{0, 0, 640, 24, 12}, Hex(0x5ab4f0));
  fill.Fill(RoundBox{8, 3, 624, 8, 4}, Hex(0xb0ecff));
  studio.Save(
      fill, "settings/slider_fill", std::nullopt,
      "Slider fill: a light blue band rounded at both ends (drawn in three slices, its ends "
      "12 wide).");
  Canvas handle(72, 72);
  handle.FillOutlined(Circle{{36, 36}, 28}, Hex(0xffffff), kInk, 4);
  handle.Fill(Circle{{36, 36}, 12}, Hex(0x3a8ae0));
  studio.Save(handle, "settings/slider_handle", std::nullopt,
              "Slider handle: a white knob with a blue centre.");
  Canvas reset(240, 110);
  DrawPill(reset, {10, 10, 230, 100}, Hex(0xffb020));
  icons::Reset(reset, {120, 57}, 70, kWhite);
  SaveWithLooks(studio, reset, "settings/reset", std::nullopt,
                "Reset-to-defaults button: a gold pill with a circular arrow.",
                "Reset-to-defaults button");
  Canvas close(100, 100);
  close.FillOutlined(Circle{{50, 50}, 40}, Hex(0xe84a5a), kWhite, 4);
  icons::Close(close, {50, 50}, 56, kWhite);
  SaveWithLooks(studio, close, "ui/close", std::nullopt,
                "Close button of every window: a red disc with a white cross.", "Close button");
  DrawGalleryButtons(studio);
  DrawPadCursor(studio);
  // The comics' "tap to go on" cue: a play arrow on a dark disc, seen on light and dark panels.
  Canvas cue(96, 96);
  cue.FillOutlined(Circle{{48, 48}, 40}, Hex(0x100818, 0.7f), Hex(0xffffff, 0.9f), 4);
  cue.FillOutlined(Triangle({38, 28}, {38, 68}, {70, 48}), kWhite, kInk, 2);
  studio.Save(cue, "ui/next_cue", std::nullopt,
              "The comics' cue that a click turns the page: a white play arrow on a dark disc "
              "with a white rim; it pulses in the corner while a page waits for the reader.");
}

// --- manual -----------------------------------------------------------------------------------

namespace {

// The caps of one line of keys ("Q W E"), from `left`; returns how wide they are.
float KeyCapsWidth(std::string_view keys, float size) {
  std::istringstream words{std::string(keys)};
  float width = 0;
  for (std::string key; words >> key;) {
    if (width > 0) width += size * 0.2f;
    width += std::max(size, size * 0.45f * key.size() + size * 0.35f);
  }
  return width;
}

void DrawKeyCaps(Canvas& canvas, Fonts& fonts, std::string_view keys, Vec left, float size) {
  std::istringstream words{std::string(keys)};
  std::string key;
  float x = left.x;
  while (words >> key) {
    const float w = std::max(size, size * 0.45f * key.size() + size * 0.35f);
    canvas.Fill(RoundBox{x, left.y - size / 2 + 5, w, size, size * 0.18f}, Hex(0x9a8aa8));
    canvas.FillOutlined(RoundBox{x, left.y - size / 2, w, size, size * 0.18f}, Hex(0xffffff), kInk,
                        3);
    DrawText(canvas, fonts, TextStyle{Lang::E, size * 0.55f, true, kInk},
             {x, left.y - size / 2, x + w, left.y + size / 2}, key);
    x += w + size * 0.2f;
  }
}

// The icon beside each step of the instructions.
void DrawStepIcon(Canvas& canvas, Fonts& fonts, int step, Vec c, float s) {
  canvas.FillOutlined(Circle{c, s * 0.5f}, Hex(0x8f7bff), kInk, 3);
  switch (step) {
    case -1:
      icons::Play(canvas, {c.x + s * 0.04f, c.y}, s * 0.5f, kWhite);
      break;
    case 0:
      icons::DragUpDown(canvas, c, s * 0.75f, kWhite);
      break;
    case 1:
      icons::FastForward(canvas, c, s * 0.6f, kWhite);
      break;
    case 2:
      canvas.Fill(RoundBox{c.x - s * 0.36f, c.y - s * 0.1f, s * 0.72f, s * 0.2f, s * 0.1f},
                  Hex(0x100818));
      canvas.Fill(RoundBox{c.x - s * 0.36f, c.y - s * 0.1f, s * 0.5f, s * 0.2f, s * 0.1f},
                  Hex(0xffb020));
      break;
    case 3:
      canvas.Fill(Star(c, s * 0.34f, s * 0.15f, 5), Hex(0xffd23c));
      break;
    default:
      DrawText(canvas, fonts, TextStyle{Lang::E, s * 0.3f, true, kWhite},
               {c.x - s * 0.45f, c.y - s * 0.3f, c.x + s * 0.45f, c.y + s * 0.3f}, "AUTO");
  }
}

// The text of every page keeps between these two edges, inside the ruled paper.
constexpr float kMarginLeft = 80;
constexpr float kMarginRight = 1420;

Canvas Page() {
  Canvas c(1500, 860);
  c.FillOutlined(RoundBox{8, 8, 1484, 844, 24}, Hex(0xfff8ec), kInk, 5);
  for (float y = 150; y < 840; y += 60) c.FillRect(40, y, 1420, 2, Hex(0xe8d8c8));  // ruled paper
  return c;
}

void DrawHeading(Canvas& c, Fonts& fonts, Lang lang, std::string_view text) {
  c.Fill(RoundBox{40, 30, 1420, 96, 48}, Hex(0xff6fae));
  DrawText(c, fonts, TextStyle{lang, 60, true, kWhite, kInk, 3}, {60, 30, 1440, 126}, text);
}

void DrawSteps(Canvas& c, Fonts& fonts, Lang lang, float top, float rowHeight, float textSize) {
  for (int i = 0; i < 6; ++i) {
    const float y = top + i * rowHeight;
    DrawStepIcon(c, fonts, i - 1, {kMarginLeft + 30, y}, rowHeight * 0.8f);
    DrawText(c, fonts, TextStyle{lang, textSize, true, kInk},
             {kMarginLeft + 100, y - rowHeight / 2, kMarginRight, y + rowHeight / 2},
             captions::kManualSteps[i][lang], Align::Left);
  }
}

// The eight keys in one or two columns; in each column the words start after the widest line of
// caps, so that no cap covers a word.
void DrawKeys(Canvas& c, Fonts& fonts, Lang lang, float top, float rowHeight, int columns) {
  constexpr float kGap = 40;
  const int perColumn = 8 / columns;
  const float columnWidth = (kMarginRight - kMarginLeft - kGap * (columns - 1)) / columns;
  const float capSize = rowHeight * 0.62f;
  for (int column = 0; column < columns; ++column) {
    const float left = kMarginLeft + column * (columnWidth + kGap);
    float capsWidth = 0;
    for (int i = column * perColumn; i < (column + 1) * perColumn; ++i)
      capsWidth = std::max(capsWidth, KeyCapsWidth(captions::kManualKeys[i].key, capSize));
    for (int row = 0; row < perColumn; ++row) {
      const captions::KeyLine& line{captions::kManualKeys[column * perColumn + row]};
      const float y = top + row * rowHeight;
      DrawKeyCaps(c, fonts, line.key, {left, y}, capSize);
      DrawText(c, fonts, TextStyle{lang, rowHeight * 0.5f, true, kInk},
               {left + capsWidth + 30, y - rowHeight / 2, left + columnWidth, y + rowHeight / 2},
               line.does[lang], Align::Left);
    }
  }
}

// The footer of every page, from y 780, holds the page's controls (separate pictures laid over
// it on the screen: back at the left, next or close at the right) and the page number between.
void DrawPageNumber(Canvas& c, Fonts& fonts, std::string_view text) {
  DrawText(c, fonts, TextStyle{Lang::E, 34, true, Hex(0x8a7a9a)}, {650, 785, 850, 835}, text);
}

enum class PageControl { Next, Back, Close };

// A pink pill of the page's footer: its word with an arrow, or with a cross for closing.
void SavePageControl(Studio& studio, PageControl control, Lang lang) {
  Canvas c(280, 72);
  DrawPill(c, {4, 4, 276, 68}, Hex(0xff6fae));
  const bool back = control == PageControl::Back;
  const Texts& words = control == PageControl::Next   ? captions::kNextPage
                       : control == PageControl::Back ? captions::kBackPage
                                                      : captions::kClosePage;
  const Vec mark{back ? 46.f : 234.f, 36};
  if (control == PageControl::Close) {
    icons::Close(c, mark, 34, kWhite);
  } else {
    icons::Arrow(c, mark, 34, back ? -1 : 1, kWhite);
  }
  DrawText(c, studio.fonts(), TextStyle{lang, 36, true, kWhite, kInk, 2},
           {back ? 76.f : 24.f, 8, back ? 256.f : 204.f, 64}, words[lang]);
  const char* names[] = {"manual/next", "manual/back", "manual/close"};
  const char* what[] = {"shows the next page", "goes back to the first page", "closes the manual"};
  const int index = static_cast<int>(control);
  SaveWithLooks(studio, c, names[index], lang,
                std::string("Manual page control, a pink pill in the page's footer that ") +
                    what[index] + ": " + std::string(words[lang]) + ".",
                std::string("Manual page control (") + what[index] + ")");
}

}  // namespace

void DrawManualPictures(Studio& studio) {
  Fonts& fonts = studio.fonts();
  Canvas window(1600, 1000);
  DrawPanel(window, {0, 0, 1600, 1000}, kPanel);
  icons::Book(window, {90, 60}, 80, kWhite);
  studio.Save(window, "manual/window", std::nullopt,
              "Manual window: a violet panel with a book icon at the top left; the page lies at "
              "its centre.");

  {  // Japanese: two pages.
    Canvas first = Page();
    DrawHeading(first, fonts, Lang::J, captions::kManualTitle[Lang::J]);
    DrawSteps(first, fonts, Lang::J, 220, 96, 42);
    DrawPageNumber(first, fonts, "1 / 2");
    studio.Save(first, "manual/page1", Lang::J,
                "Manual page 1 of 2 (J): how to play, six steps with icons: start, drag, speed, "
                "gauge, finish, auto.");
    Canvas second = Page();
    DrawHeading(second, fonts, Lang::J, captions::kManualKeysTitle[Lang::J]);
    DrawText(second, fonts, TextStyle{Lang::J, 40, true, kInk},
             {kMarginLeft, 150, kMarginRight, 240}, captions::kManualMenu[Lang::J], Align::Left);
    DrawKeys(second, fonts, Lang::J, 290, 62, 1);
    DrawPageNumber(second, fonts, "2 / 2");
    studio.Save(second, "manual/page2", Lang::J,
                "Manual page 2 of 2 (J): the menu and the keyboard keys.");
  }
  for (Lang lang : {Lang::E, Lang::C1, Lang::C2}) {  // one page that holds everything
    Canvas page = Page();
    DrawHeading(page, fonts, lang, captions::kManualTitle[lang]);
    DrawSteps(page, fonts, lang, 172, 58, 32);
    DrawText(page, fonts, TextStyle{lang, 30, true, kInk}, {kMarginLeft, 490, kMarginRight, 538},
             captions::kManualMenu[lang], Align::Left);
    DrawKeys(page, fonts, lang, 582, 54, 2);
    studio.Save(page, "manual/page1", lang,
                "Manual page (" + std::string(Code(lang)) +
                    "): how to play in six steps with icons, the menu, and the keyboard keys.");
  }
  // Only the Japanese manual turns its pages, but every language has its words for them, so that a
  // set that grows a second page finds its controls.
  for (Lang lang : kLanguages)
    for (PageControl control : {PageControl::Next, PageControl::Back, PageControl::Close})
      SavePageControl(studio, control, lang);
}

// --- language ---------------------------------------------------------------------------------

void DrawLanguagePictures(Studio& studio) {
  Fonts& fonts = studio.fonts();
  for (Lang lang : kLanguages) {
    const std::string_view name = captions::kLanguageNames[lang];
    for (bool current : {false, true}) {
      Canvas c(440, 120);
      DrawPill(c, {8, 8, 432, 112}, current ? Hex(0xffb020) : Hex(0xf4f0ff), current);
      DrawText(c, fonts, TextStyle{lang, 52, true, kInk}, {70, 16, 370, 104}, name);
      if (current) icons::Check(c, {385, 60}, 56, Hex(0x1a8a3a));
      SaveWithLooks(
          studio, c, current ? "language/button_current" : "language/button", lang,
          std::string(current ? "Language button, current language: a gold pill with a check and "
                              : "Language button: a white pill with ") +
              std::string(name) + ".",
          current ? "Language button, current language (the check stays)" : "Language button");
    }
  }
  Canvas list(520, 640);
  DrawPanel(list, {0, 0, 520, 640}, kPanel);
  icons::Globe(list, {260, 70}, 80, kWhite);
  studio.Save(
      list, "language/list_panel", std::nullopt,
      "In-game language list panel: violet, a globe on top; the four buttons lie below it.");
  Canvas boot(1100, 820);
  DrawPanel(boot, {0, 0, 1100, 820}, kPanel);
  icons::Globe(boot, {550, 90}, 110, kWhite);
  for (int i = 0; i < 4; ++i) {
    const Lang lang = kLanguages[i];
    DrawText(boot, fonts, TextStyle{lang, 40, true, kWhite},
             {60, 160 + i * 56.f, 1040, 212 + i * 56.f}, captions::kChooseLanguage[lang]);
  }
  studio.Save(boot, "language/boot_window", std::nullopt,
              "First-run language window: a globe and \"choose a language\" in the four languages, "
              "each in its "
              "own script; the four language buttons lie in its lower half (from y 420).");
}

}  // namespace contentgen
