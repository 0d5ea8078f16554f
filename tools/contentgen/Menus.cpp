// The pictures of the play screen's windows: the option menu, the settings window, the manual
// and the language lists.

#include <sstream>

#include "Captions.hpp"
#include "Icons.hpp"
#include "Scenery.hpp"
#include "Studio.hpp"

namespace contentgen {

namespace {

const Rgba kWhite = Hex(0xffffff);
const Rgba kPanel = Hex(0x3a2a6a, 0.92f);

void SaveIconButton(Studio& studio, std::string_view name, Rgba colour, bool glow,
                    void (*icon)(Canvas&, Vec, float, Rgba), int badge, std::string shows) {
  Canvas c(420, 130);
  DrawPill(c, {10, 10, 410, 120}, colour, glow);
  icon(c, {210, 65}, 84, kWhite);
  // A chevron: this one unfolds a list (down while closed, up while open).
  if (badge > 0) icons::Arrow(c, {330, 68}, 40, 0, kWhite);
  if (badge < 0) c.Fill(Triangle({314, 76}, {346, 76}, {330, 52}), kWhite);
  studio.Save(c, name, std::nullopt, std::move(shows));
}

void DrawSceneButton(Studio& studio, int scene, Who who, Rgba colour) {
  Canvas c(420, 180);
  DrawPill(c, {10, 10, 410, 170}, colour);
  DrawHead(c, who, Mood::Joy, {110, 92}, 58);
  DrawText(c, studio.fonts(), TextStyle{Lang::E, 96, true, kWhite, kInk, 5}, {220, 20, 380, 160},
           std::to_string(scene));
  DrawNote(c, {365, 112}, 40, kWhite);
  const char* names[3] = {"Mirel", "Sabra", "Tobin"};
  studio.Save(c, "menu/scene" + std::to_string(scene), std::nullopt,
              "Option menu button for scene " + std::to_string(scene) + ": " + names[scene - 1] +
                  "'s head and a big " + std::to_string(scene) + ".");
}

void DrawSlidingPanel(Studio& studio, std::string_view name, int width, std::string shows) {
  Canvas c(width, 1080);
  DrawPanel(c, {0, 0, width + 60.f, 1080}, kPanel);
  for (int i = 0; i < 3; ++i)
    DrawNote(c, {width / 2.f - 80 + i * 80, 90}, 44, Hex(0xffffff, 0.8f), i == 1);
  studio.Save(c, name, std::nullopt, std::move(shows));
}

void DrawArrowTab(Studio& studio, std::string_view name, int direction, std::string shows) {
  Canvas c(100, 200);
  c.FillOutlined(RoundBox{8, 8, 140, 184, 30}, kPanel.WithAlpha(1), kWhite, 4);
  icons::Arrow(c, {52, 100}, 56, direction, kWhite);
  studio.Save(c, name, std::nullopt, std::move(shows));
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
                 "Settings button: a gear.");
  SaveIconButton(studio, "menu/manual", Hex(0x5a6ad0), false, icons::Book, 0,
                 "Manual button: an open book.");
  SaveIconButton(studio, "menu/language_closed", Hex(0x5a6ad0), false, icons::Globe, 1,
                 "Language button, list closed: a globe with a down chevron.");
  SaveIconButton(studio, "menu/language_open", Hex(0xffb020), true, icons::Globe, -1,
                 "Language button, list open: the globe on a lit gold face.");

  // Settings window: one row per slider, its icon on the left; the sliders lie over the rows.
  Canvas window(1200, 820);
  DrawPanel(window, {0, 0, 1200, 820}, kPanel);
  icons::Gear(window, {600, 80}, 90, kWhite);
  void (*rowIcons[4])(Canvas&, Vec, float, Rgba) = {nullptr, icons::Speaker, icons::Bubble,
                                                    icons::DragUpDown};
  for (int row = 0; row < 5; ++row) {
    const float y = 200 + row * 115.f;
    window.Fill(RoundBox{60, y - 48, 1080, 96, 48}, Hex(0xffffff, 0.08f));
    if (row == 0)
      DrawNote(window, {130, y + 22}, 70, kWhite);
    else if (row == 4)
      DrawText(window, studio.fonts(), TextStyle{Lang::E, 38, true, kWhite},
               {70, y - 30, 200, y + 30}, "AUTO");
    else
      rowIcons[row](window, {130, y}, 80, kWhite);
  }
  studio.Save(
      window, "settings/window", std::nullopt,
      "Settings window: a violet panel with a gear on top and five rows at y 200, 315, 430, 545, "
      "660 from the "
      "top, each with its icon at x 130: note (music), speaker (effects), speech bubble (voice), "
      "drag arrow "
      "(drag power), AUTO (auto-play power). The sliders go from x 260 to x 1000 of each row.");
  Canvas track(640, 40);
  track.FillOutlined(RoundBox{4, 8, 632, 24, 12}, Hex(0x100818), Hex(0xffffff, 0.6f), 2);
  studio.Save(track, "settings/slider_back", std::nullopt, "Slider track: a dark rounded groove.");
  Canvas fill(640, 40);
  fill.FillGradient(RoundBox{4, 8, 632, 24, 12}, Hex(0x8ae0ff), Hex(0x3a8ae0));
  studio.Save(fill, "settings/slider_fill", std::nullopt,
              "Slider fill: a light blue band with round ends (drawn in three slices, its ends "
              "16 wide).");
  Canvas handle(72, 72);
  handle.FillOutlined(Circle{{36, 36}, 28}, Hex(0xffffff), kInk, 4);
  handle.Fill(Circle{{36, 36}, 12}, Hex(0x3a8ae0));
  studio.Save(handle, "settings/slider_handle", std::nullopt,
              "Slider handle: a white knob with a blue centre.");
  Canvas reset(240, 110);
  DrawPill(reset, {10, 10, 230, 100}, Hex(0xffb020));
  icons::Reset(reset, {120, 57}, 70, kWhite);
  studio.Save(reset, "settings/reset", std::nullopt,
              "Reset-to-defaults button: a gold pill with a circular arrow.");
  Canvas close(100, 100);
  close.FillOutlined(Circle{{50, 50}, 40}, Hex(0xe84a5a), kWhite, 4);
  icons::Close(close, {50, 50}, 56, kWhite);
  studio.Save(close, "ui/close", std::nullopt,
              "Close button of every window: a red disc with a white cross.");
  DrawGalleryButtons(studio);
}

// --- manual -----------------------------------------------------------------------------------

namespace {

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

void DrawSteps(Canvas& c, Fonts& fonts, Lang lang, float top, float rowHeight, float textSize,
               float right) {
  for (int i = 0; i < 5; ++i) {
    const float y = top + i * rowHeight;
    DrawStepIcon(c, fonts, i, {110, y}, rowHeight * 0.8f);
    DrawText(c, fonts, TextStyle{lang, textSize, true, kInk},
             {180, y - rowHeight / 2, right, y + rowHeight / 2}, captions::kManualSteps[i][lang],
             Align::Left);
  }
}

void DrawKeys(Canvas& c, Fonts& fonts, Lang lang, float x, float top, float rowHeight,
              int columns) {
  const int perColumn = 8 / columns;
  for (int i = 0; i < 8; ++i) {
    const float cx = x + (i / perColumn) * 700.f, y = top + (i % perColumn) * rowHeight;
    DrawKeyCaps(c, fonts, captions::kManualKeys[i].key, {cx, y}, rowHeight * 0.72f);
    DrawText(c, fonts, TextStyle{lang, rowHeight * 0.5f, true, kInk},
             {cx + 210, y - rowHeight / 2, cx + 680, y + rowHeight / 2},
             captions::kManualKeys[i].does[lang], Align::Left);
  }
}

void DrawPageNumber(Canvas& c, Fonts& fonts, std::string_view text) {
  DrawText(c, fonts, TextStyle{Lang::E, 34, true, Hex(0x8a7a9a)}, {1300, 790, 1460, 840}, text,
           Align::Right);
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
    DrawSteps(first, fonts, Lang::J, 230, 120, 44, 1440);
    DrawText(first, fonts, TextStyle{Lang::J, 36, true, Hex(0xff4f8a)}, {1000, 780, 1280, 845},
             captions::kNextPage[Lang::J], Align::Right);
    DrawPageNumber(first, fonts, "1 / 2");
    studio.Save(first, "manual/page1", Lang::J,
                "Manual page 1 of 2 (J): how to play, five steps with icons: drag, speed, gauge, "
                "finish, auto.");
    Canvas second = Page();
    DrawHeading(second, fonts, Lang::J, captions::kManualKeysTitle[Lang::J]);
    DrawText(second, fonts, TextStyle{Lang::J, 40, true, kInk}, {60, 150, 1440, 240},
             captions::kManualMenu[Lang::J], Align::Left);
    DrawKeys(second, fonts, Lang::J, 80, 300, 115, 2);
    DrawPageNumber(second, fonts, "2 / 2");
    studio.Save(second, "manual/page2", Lang::J,
                "Manual page 2 of 2 (J): the menu and the keyboard keys.");
  }
  for (Lang lang : {Lang::E, Lang::C1, Lang::C2}) {  // one page that holds everything
    Canvas page = Page();
    DrawHeading(page, fonts, lang, captions::kManualTitle[lang]);
    DrawSteps(page, fonts, lang, 190, 74, 36, 1440);
    DrawText(page, fonts, TextStyle{lang, 32, true, kInk}, {60, 510, 1440, 560},
             captions::kManualMenu[lang], Align::Left);
    DrawKeys(page, fonts, lang, 80, 610, 64, 2);
    studio.Save(page, "manual/page1", lang,
                "Manual page (" + std::string(Code(lang)) +
                    "): how to play in five steps with icons, the menu, and the keyboard keys.");
  }
  for (int direction : {1, -1}) {
    Canvas button(120, 120);
    button.FillOutlined(Circle{{60, 60}, 48}, Hex(0xff6fae), kWhite, 4);
    icons::Arrow(button, {60 + direction * 4.f, 60}, 56, direction, kWhite);
    studio.Save(button, direction > 0 ? "manual/next" : "manual/back", std::nullopt,
                direction > 0 ? "Manual next-page button: a pink disc with a right arrow."
                              : "Manual back button: a pink disc with a left arrow.");
  }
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
      studio.Save(
          c, current ? "language/button_current" : "language/button", lang,
          std::string(current ? "Language button, current language: a gold pill with a check and "
                              : "Language button: a white pill with ") +
              std::string(name) + ".");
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
