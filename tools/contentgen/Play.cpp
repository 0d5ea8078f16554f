// The title logo, and the play screen's pictures: its stage, subtitles, HUD and endings.

#include "Captions.hpp"
#include "Icons.hpp"
#include "Looks.hpp"
#include "Random.hpp"
#include "Scenery.hpp"
#include "Studio.hpp"

namespace contentgen {

namespace {

const Rgba kWhite = Hex(0xffffff);

// "TEMPO" in big bouncing letters of the cast's colours.
void DrawLogo(Canvas& canvas, Fonts& fonts, Vec centre, float size) {
  const char* letters[5] = {"T", "E", "M", "P", "O"};
  const Rgba colours[5] = {HairColour(Who::Mirel), Hex(0xffd23c), HairColour(Who::Sabra),
                           Hex(0x8f7bff), HairColour(Who::Tobin)};
  // Distance between letter centres. At the title's size of 240 it is 187.2.
  const float step = size * 0.78f;
  for (int i = 0; i < 5; ++i) {
    // Counting from the middle letter puts M exactly on `centre.x`. With a centre of 800 the five
    // stand at 425.6, 612.8, 800, 987.2 and 1174.4.
    const float x = centre.x + (i - 2) * step;
    // Odd letters (E and P) go up and the others down, which gives the bounce: at size 240, 19.2
    // up against 14.4 down.
    const float y = centre.y + (i % 2 ? -size * 0.08f : size * 0.06f);
    // The box is two steps wide, so neighbouring boxes overlap by half; it only places its own
    // letter.
    const Box box{x - step, y - size * 0.7f, x + step, y + size * 0.7f};
    // The shadow is the same letter in ink alone, moved 6 right and 8 down. Its outline is wider
    // than the coloured letter's (0.09 against 0.06 of the size), so it shows around the edge. It
    // must come first to lie underneath.
    DrawText(canvas, fonts, TextStyle{Lang::E, size, true, kInk, kInk, size * 0.09f},
             {box.x0 + 6, box.y0 + 8, box.x1 + 6, box.y1 + 8}, letters[i]);
    DrawText(canvas, fonts, TextStyle{Lang::E, size, true, colours[i], kWhite, size * 0.06f}, box,
             letters[i]);
  }
}

}  // namespace

// Paints the wordless part once, then finishes and saves one picture per language on top of it.
void DrawTitlePictures(Studio& studio) {
  Canvas art(1600, 700);
  art.Glow({800, 350}, Vec{790, 340}, Hex(0xffffff, 0.8f));
  DrawNote(art, {150, 200}, 110, HairColour(Who::Mirel), true);
  DrawNote(art, {1450, 180}, 110, HairColour(Who::Sabra));
  DrawSparkle(art, {300, 90}, 34, Hex(0xffd23c));
  DrawSparkle(art, {1300, 420}, 40, Hex(0xffd23c));
  DrawLogo(art, studio.fonts(), {800, 250}, 240);
  DrawHead(art, Who::Mirel, Mood::Joy, {190, 480}, 110);
  DrawHead(art, Who::Sabra, Mood::Joy, {1410, 480}, 110);
  for (Lang lang : kLanguages) {
    // Starting from the finished art keeps the logo, notes and heads the same in each language.
    // Anything drawn from here on must go to `c`, not to `art`.
    Canvas c = art;
    DrawText(c, studio.fonts(), TextStyle{lang, 64, true, kInk, kWhite, 4}, {320, 420, 1280, 520},
             captions::kTagline[lang]);
    // The radius of 45 is half the height of 90, so the ends are full half circles. The pill spans
    // 520 to 1080, centred on the picture's middle at 800 like the logo.
    c.FillOutlined(RoundBox{520, 570, 560, 90, 45}, Hex(0xff4f8a), kInk, 4);
    DrawText(c, studio.fonts(), TextStyle{lang, 44, true, kWhite}, {540, 575, 1060, 655},
             captions::kClickToStart[lang]);
    // The description quotes the same captions that were drawn, so a changed caption changes both
    // together.
    studio.Save(c, "title/title", lang,
                "Title logo TEMPO in the cast's colours with the twins' heads, the tagline \"" +
                    std::string(captions::kTagline[lang]) + "\" and the button-like hint \"" +
                    std::string(captions::kClickToStart[lang]) + "\"; transparent around it.");
  }
}

namespace {

// Paints from back to front: stage, stars, notes, then the crowd, which has to come last to stand
// before the boards.
void DrawPlayBackground(Studio& studio) {
  Canvas c(1920, 1080);
  PaintStage(c, true, Hex(0xb02050));
  DrawStars(c, {260, 140, 1660, 520}, 36, 16, 101);
  // Six notes from x 330 to 1580 in steps of 250. Their height alternates between 200 and 310, and
  // the last argument alternates with it.
  for (int i = 0; i < 6; ++i)
    DrawNote(c, {330.f + i * 250, 200.f + (i % 2) * 110}, 50, Hex(0xffffff, 0.5f), i % 2 == 0);
  DrawCrowd(c, 1100, 1920, 110, Hex(0x0c0614, 0.9f), 55);
  studio.Save(c, "play/background", std::nullopt,
              "The play stage: curtains, two spotlights on the boards, stars and notes, the "
              "audience in front.");
}

// One strip per language: a translucent dark panel, a bar in the speaker's hair colour, and the
// text.
void DrawSubtitles(Studio& studio) {
  for (Lang lang : kLanguages) {
    Canvas c(1200, 150);
    c.Fill(RoundBox{4, 4, 1192, 142, 30}, Hex(0x100818, 0.75f));
    // The bar ends at x 40 and the text box starts at 60, so the two don't touch.
    c.Fill(RoundBox{26, 30, 14, 90, 7}, HairColour(Who::Mirel));
    DrawText(c, studio.fonts(), TextStyle{lang, 58, true, kWhite, Hex(0x100818), 3},
             {60, 10, 1170, 140}, captions::kSubtitle[lang]);
    studio.Save(c, "play/subtitle", lang,
                "Subtitle of Mirel's voice as she starts to dance: " +
                    std::string(captions::kSubtitle[lang]));
  }
}

// Makes three pictures whose sizes depend on each other: track, threshold mark and fill. Change
// them together.
void DrawGauge(Studio& studio) {
  {
    Canvas c(960, 80);
    c.FillOutlined(RoundBox{6, 6, 948, 68, 34}, Hex(0x2a1a3a), kInk, 5);
    // This inner part, 928 by 52 at (16, 14), has the size and the corner radius of the fill
    // picture below, so a fill laid at that offset covers it exactly.
    c.Fill(RoundBox{16, 14, 928, 52, 26}, Hex(0x100818));
    studio.Save(c, "hud/gauge_back", std::nullopt,
                "Energy gauge track: a dark rounded bar; the fill is laid over its inner part, the "
                "marks of the dancer's thresholds over both.");
  }
  {
    // Laid over the fill where the dancer moves on to a bigger dance: an ink line with a white
    // core, seen on the dark track and on the bright fill alike, with a notch above and below.
    Canvas c(16, 72);
    // The notches point inwards, their tips at y 9 and 63. The line, drawn afterwards from 8 to
    // 64, covers the tips and joins the three shapes.
    c.Fill(Triangle({1, 0}, {15, 0}, {8, 9}), kWhite);
    c.Fill(Triangle({1, 72}, {15, 72}, {8, 63}), kWhite);
    c.FillOutlined(RoundBox{5, 8, 6, 56, 3}, kWhite, kInk, 2);
    studio.Save(c, "hud/gauge_mark", std::nullopt,
                "Energy gauge mark: a white line edged in ink with a notch at each end; the gauge "
                "puts one at each energy where the dancer moves on to a bigger dance.");
  }
  {
    // The track's inner shape, a band with round ends. The gauge draws it in three slices
    // (`slicedEnds` [26, 26]): the ends keep their curve at every value and only the middle
    // stretches, so the fill never pokes out of the track's rounded ends.
    Canvas c(928, 52);
    c.FillGradient(RoundBox{0, 0, 928, 52, 26}, Hex(0xffe05a), Hex(0xff3f8a));
    // The gloss line's round ends lie at x 15 to 20 and 908 to 913, inside the 26-wide end slices,
    // so stretching the middle leaves them round.
    c.Fill(Capsule{{20, 11}, {908, 11}, 5}, Hex(0xffffff, 0.45f));
    studio.Save(c, "hud/gauge_fill", std::nullopt,
                "Energy gauge fill: a bright yellow-to-pink band with round ends and a gloss line "
                "(drawn in three slices, its ends 26 wide).");
  }
}

// One drawing serves the three states. `state` becomes the end of the file name, while the colours
// and flags decide the look, so the caller has to keep them matched.
void DrawFinishButton(Studio& studio, std::string_view state, Rgba colour, Rgba star, bool glow,
                      bool done, std::string shows) {
  Canvas c(300, 300);
  // Drawn before the disc, the glow shows only as a ring between the disc's radius of 118 and its
  // own of 150.
  if (glow) c.Glow({150, 150}, 150, Hex(0xfff06a, 0.8f));
  // Two discs of radius 118 and 106 leave a darker rim 12 wide.
  c.FillOutlined(Circle{{150, 150}, 118}, Darker(colour, 0.8f), kInk, 6);
  c.FillGradient(Circle{{150, 150}, 106}, Lighter(colour, 0.35f), colour);
  // The star sits 25 above the disc's centre to leave room for the word below.
  c.FillOutlined(Star({150, 125}, 70, 30, 5), star, kInk, 4);
  DrawText(c, studio.fonts(), TextStyle{Lang::E, 46, true, kWhite, kInk, 3}, {40, 190, 260, 250},
           "FINISH");
  if (done) {
    // The badge's centre is about 120 from the button's, so it straddles the disc's edge at the
    // upper right.
    c.FillOutlined(Circle{{235, 65}, 40}, Hex(0x3ac86a), kInk, 4);
    icons::Check(c, {235, 65}, 60, kWhite);
  }
  // Only the ready button takes a press that does something: it alone has looks.
  if (state == "normal") {
    // The file name is written out here rather than built from `state`, so renaming the state
    // means changing this line and the test above it.
    SaveWithLooks(studio, c, "hud/finish_normal", std::nullopt, shows, "Finish button, ready");
  } else {
    studio.Save(c, "hud/finish_" + std::string(state), std::nullopt, std::move(shows));
  }
}

// `on` chooses green or grey and the lamp, `hover` the lighter pill. Neither is read from `name`,
// so the caller must pass flags that fit the name.
void DrawAutoButton(Studio& studio, std::string_view name, bool on, bool hover, std::string shows) {
  Canvas c(260, 120);
  const Rgba colour = on ? Hex(0x3ac86a) : Hex(0x7a7a9a);
  DrawPill(c, {10, 10, 250, 110}, hover ? Lighter(colour, 0.25f) : colour, hover);
  icons::FastForward(c, {62, 60}, 52, on ? kWhite : Hex(0xe0e0f0));
  DrawText(c, studio.fonts(), TextStyle{Lang::E, 40, true, kWhite, kInk, 3}, {92, 30, 212, 96},
           "AUTO");
  c.FillOutlined(Circle{{214, 36}, 10}, on ? Hex(0xb0ff6a) : Hex(0x3a3a4a), kInk, 3);  // the lamp
  if (hover) c.Stroke(RoundBox{16, 16, 228, 88, 44}, Hex(0xffffff, 0.9f), 3);
  studio.Save(c, "hud/" + std::string(name), std::nullopt, std::move(shows));
  // The toggle shows its own hover pictures; held down, it sinks in like every other control.
  if (!hover)
    studio.Save(PressedLook(c), "hud/" + std::string(name) + "_pressed", std::nullopt,
                std::string(on ? "Auto-play on" : "Auto-play off") +
                    ", held down: the pill darker, a little smaller and lower.");
}

// Saves the gauge, the finish button's three states, the auto toggle's four looks with their
// pressed pictures, and the start button.
void DrawHud(Studio& studio) {
  DrawGauge(studio);
  DrawFinishButton(
      studio, "disable", Hex(0x8a8a9a), Hex(0xc0c0c8), false, false,
      "Finish button, not yet possible: a grey round button with a dull star and FINISH.");
  DrawFinishButton(
      studio, "normal", Hex(0xffb020), Hex(0xff4f8a), true, false,
      "Finish button, ready: a glowing gold round button with a pink star and FINISH.");
  DrawFinishButton(
      studio, "selected", Hex(0xc87a10), Hex(0xffd23c), false, true,
      "Finish button, accepted: a deeper gold button with a yellow star and a green check mark.");
  DrawAutoButton(studio, "auto_normal", false, false,
                 "Auto-play off: a grey pill with >> AUTO and a dark lamp.");
  DrawAutoButton(studio, "auto_normal_hover", false, true,
                 "Auto-play off, pointer over it: the grey pill lighter, with a yellow halo.");
  DrawAutoButton(studio, "auto_selected", true, false,
                 "Auto-play on: a green pill with >> AUTO and a lit lamp.");
  DrawAutoButton(studio, "auto_selected_hover", true, true,
                 "Auto-play on, pointer over it: the green pill lighter, with a yellow halo.");
  // Canvas and pill have the same measures as the auto button's.
  Canvas start(260, 120);
  DrawPill(start, {10, 10, 250, 110}, Hex(0xff4f8a));
  icons::Play(start, {90, 60}, 64, kWhite);
  DrawNote(start, {170, 78}, 56, kWhite);
  SaveWithLooks(studio, start, "hud/start", std::nullopt,
                "Start button: a pink pill with a play triangle and a note; it starts the dance.",
                "Start button");
}

// Layers from back to front: stage, tint, rays, glow, confetti, figure, hearts and stars. `scene`
// must be 1 to 3 and belong to `who`: the file name and the description come from `scene`, the
// drawn figure from `who`.
void DrawEnding(Studio& studio, int scene, Who who, Rgba sky, Rgba curtain) {
  Canvas c(1920, 1080);
  PaintStage(c, true, curtain);
  // Laid over the finished stage, so the tint colours the curtains too, more strongly at the top
  // than at the bottom.
  c.FillVerticalGradient(0, 0, 1920, 1080, sky.WithAlpha(0.35f), sky.WithAlpha(0.1f));
  PaintRays(c, {960, 560}, Hex(0xffffff, 0.12f), 32);
  c.Glow({960, 600}, 520, Hex(0xfff6c8, 0.55f));
  // Seeds 901 to 903 give each scene its own scatter, the same on every run.
  Random confetti(static_cast<std::uint32_t>(900 + scene));
  const Rgba colours[4] = {HairColour(Who::Mirel), HairColour(Who::Sabra), Hex(0xffd23c),
                           Hex(0x8f7bff)};
  for (int i = 0; i < 90; ++i) {
    // Braces evaluate their items from left to right, so x always takes the first random number
    // and y the second. Another order would change the picture.
    const Vec p{confetti.Range(100, 1820), confetti.Range(120, 900)};
    // Half a turn is enough, because the diamond looks the same after 180 degrees.
    const float a = confetti.Range(0, 180);
    // Corners at distances 14 and 7, a quarter turn apart, make a diamond 28 long and 14 wide.
    c.Fill(Polygon{{OnCircle(p, 14, a), OnCircle(p, 7, a + 90), OnCircle(p, 14, a + 180),
                    OnCircle(p, 7, a + 270)}},
           colours[i % 4]);
  }
  // Drawn before the figure, so that Tobin covers the drum wherever they overlap.
  if (who == Who::Tobin) DrawDrum(c, {1300, 760}, 260);
  DrawCharacter(c, who, poses::Cheer(), {960, 900}, 620);
  DrawHeart(c, {600, 380}, 170, Hex(0xff4f8a));
  DrawHeart(c, {1330, 340}, 130, Hex(0xff4f8a));
  for (int i = 0; i < 3; ++i)
    c.FillOutlined(Star({810.f + i * 150, 140}, 60, 26, 5), Hex(0xffd23c), kInk, 4);
  const char* names[3] = {"Mirel", "Sabra", "Tobin"};
  // `names` starts at 0 and scenes at 1, hence `scene - 1`.
  studio.Save(c, "ending/ending_scene" + std::to_string(scene), std::nullopt,
              "Ending of scene " + std::to_string(scene) + ": " + names[scene - 1] +
                  " cheers on the stage in a shower of confetti, hearts and three gold stars.");
}

}  // namespace

// Saves the play screen's pictures and then the ending's. Each ending call must pair the scene
// number with its own character: 1 Mirel, 2 Sabra, 3 Tobin.
void DrawPlayPictures(Studio& studio) {
  DrawPlayBackground(studio);
  DrawSubtitles(studio);
  DrawHud(studio);
  DrawEnding(studio, 1, Who::Mirel, Hex(0xff8ac0), Hex(0xc8283c));
  DrawEnding(studio, 2, Who::Sabra, Hex(0x6ad8d0), Hex(0x3a3ab0));
  DrawEnding(studio, 3, Who::Tobin, Hex(0xffb060), Hex(0x2a8a4a));
  Canvas restart(300, 120);
  DrawPill(restart, {10, 10, 290, 110}, Hex(0x8f7bff));
  icons::Reset(restart, {150, 62}, 84, kWhite);
  SaveWithLooks(studio, restart, "ending/restart", std::nullopt,
                "Restart button of the ending: a violet pill with a circular arrow.",
                "Restart button");
}

}  // namespace contentgen
