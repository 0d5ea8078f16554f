// The panels of the three comics: the title intro, the story and the alternate story.

#include "Captions.hpp"
#include "Scenery.hpp"
#include "Studio.hpp"

namespace contentgen {

namespace {

// Composes the comics' pictures from the scenery, character and lettering helpers and hands each
// one to the Studio with a name, a language where it carries text, and a written description.
// Framed panels are made in two stages: an Art function paints the language-free picture once,
// then a second function copies it for each language, letters the copy, frames it and saves it.
// Backgrounds, cut-outs, caption strips and balloons are saved as separate pictures. Painting runs
// back to front, so the order of the drawing calls is the depth order, and moving a call changes
// what covers what.
const Rgba kMirel = HairColour(Who::Mirel);
// These two colour the music notes; SaveBalloon asks HairColour again by speaker, so notes and
// balloons follow the same source.
const Rgba kSabra = HairColour(Who::Sabra);

// Builds a description from the scene text and the lettering in the picture. The views are turned
// into std::string first because operator+ does not join a string with a string_view. Line breaks
// inside a caption are passed on unchanged.
std::string With(std::string_view what, Lang lang, std::string_view caption) {
  return std::string(what) + " Caption (" + std::string(Code(lang)) + "): " + std::string(caption);
}

// A caption strip for the intro: white letters on a dark, rounded band.
Canvas IntroCaption(Fonts& fonts, Lang lang, std::string_view text) {
  // The canvas starts fully transparent, so the area outside the rounded corners stays see-through
  // and the band itself, at 0.72 alpha, lets the scene show.
  Canvas canvas(1500, 150);
  canvas.Fill(RoundBox{4, 4, 1492, 142, 40}, Hex(0x100818, 0.72f));
  // Stroke centres its band on the outline, so 3 pixels reach 1.5 outwards; the 4 pixel inset
  // keeps that and the soft edge inside the canvas.
  canvas.Stroke(RoundBox{4, 4, 1492, 142, 40}, Hex(0xffd05a, 0.9f), 3);
  // Text boxes are given as two corners, unlike RoundBox, which takes a corner and a size: this
  // one runs from (40, 10) to (1460, 140).
  DrawText(canvas, fonts, TextStyle{lang, 54, true, Hex(0xffffff), Hex(0x100818), 3},
           {40, 10, 1460, 140}, text);
  return canvas;
}

// A balloon smaller than the usual 760 x 260 fits between what its panel shows.
struct BalloonSize {
  // An empty {} gives these defaults, and a single number would replace the width and keep the
  // height of 260.
  int width = 760, height = 260;
};

// The speaker picks the balloon's colour, while `who` goes into the description alone, so a line
// spoken by two characters can name both and still take one colour.
void SaveBalloon(Studio& studio, std::string_view name, Lang lang, std::string_view text,
                 Who speaker, Tail tail, std::string_view who, BalloonSize size = {}) {
  studio.Save(
      SpeechBalloon(studio.fonts(), lang, text, HairColour(speaker), tail, size.width, size.height),
      name, lang, "Speech balloon of " + std::string(who) + ": " + std::string(text));
}

}  // namespace

// --- title intro comic ------------------------------------------------------------------------

namespace {

// A letterbox bar of film: the intro's first step slides the two over a black screen, so they
// are a lighter strip with sprocket holes and a gold edge towards the picture.
void SaveCinemaBar(Studio& studio, bool top) {
  // The top and bottom bars differ in the gold edge, the file name and the description; the strip
  // and its holes are the same.
  Canvas c(1920, 140, Hex(0x2a1a3e));
  // Holes repeat every 64 pixels from x 20, which makes 30 of them; the last spans 1876 to 1910
  // and so is not cut by the right edge.
  for (float x = 20; x < 1920; x += 64) c.Fill(RoundBox{x, 50, 34, 40, 8}, Hex(0x5a4a72));
  // The edge lies on the side facing the picture: y 128 to 134 for the upper bar, 6 to 12 for the
  // lower one.
  c.FillRect(0, top ? 128 : 6, 1920, 6, Hex(0xffd05a));
  studio.Save(c, top ? "comic/intro_bar_top" : "comic/intro_bar_bottom", std::nullopt,
              std::string("Intro letterbox bar, ") + (top ? "upper" : "lower") +
                  ": a dark violet film strip with sprocket holes and a gold edge along its " +
                  (top ? "lower" : "upper") + " side.");
}

}  // namespace

// Each scene is painted in its own block so that its canvas is freed before the next one is made:
// 1920 x 1080 pixels of four floats take about 33 MB.
void DrawIntroComic(Studio& studio) {
  SaveCinemaBar(studio, true);
  SaveCinemaBar(studio, false);
  {
    Canvas c(1920, 1080);
    PaintDuskTown(c);
    studio.Save(
        c, "comic/intro_bg1", std::nullopt,
        "The little town at dusk: houses with lit windows, lanterns, music notes in the air.");
  }
  {
    Canvas c(1920, 1080);
    PaintTownSquare(c);
    DrawCharacter(c, Who::Mirel, poses::DanceLeft(), {700, 980}, 520);
    DrawCharacter(c, Who::Sabra, poses::DanceRight(), {1220, 980}, 520);
    // Colour alternates by i % 2 and the last argument is set for i = 1 and 4. One of those is odd
    // and the other even, so both colours get one note of that form.
    for (int i = 0; i < 6; ++i)
      DrawNote(c, {300.f + i * 260, 260.f + (i % 2) * 90}, 70, i % 2 ? kSabra : kMirel, i % 3 == 1);
    studio.Save(c, "comic/intro_bg2", std::nullopt,
                "The twins Mirel (pink) and Sabra (teal) dancing in the sunny town square by the "
                "fountain.");
  }
  {
    Canvas c(1920, 1080);
    PaintStage(c, true, Hex(0xc8283c));
    DrawSparkle(c, {960, 500}, 60, Hex(0xfff6c8));
    DrawStars(c, {300, 150, 1620, 450}, 20, 16, 41);
    // Drawn last so that the dark heads stand in front of the stage.
    DrawCrowd(c, 1080, 1920, 120, Hex(0x0c0614), 3);
    studio.Save(
        c, "comic/intro_bg3", std::nullopt,
        "A big empty stage at night under two spotlights, red curtains, the audience in shadow.");
  }
  // The bound must match the length of captions::kIntro. Scene 0 becomes intro_w1, which pairs it
  // with intro_bg1.
  for (int scene = 0; scene < 3; ++scene)
    for (Lang lang : kLanguages) {
      const std::string_view text = captions::kIntro[scene][lang];
      studio.Save(
          IntroCaption(studio.fonts(), lang, text), "comic/intro_w" + std::to_string(scene + 1),
          lang,
          "Caption strip of intro scene " + std::to_string(scene + 1) + ": " + std::string(text));
    }
}

// --- story comic ------------------------------------------------------------------------------

namespace {

void StoryBackground(Studio& studio) {
  Canvas c(1920, 1080, Hex(0xfff8ec));
  // y / 36 is the row number. Odd rows start at x 18, half the 36 pixel spacing, which staggers
  // the dots; those hanging over an edge are clipped by Canvas::Blend.
  for (int y = 0; y < 1080; y += 36)  // halftone dots of a printed page
    for (int x = (y / 36) % 2 * 18; x < 1920; x += 36)
      c.Fill(Circle{{x + 0.f, y + 0.f}, 5}, Hex(0xffc8d8, 0.6f));
  // Notes alternate between the top (y 90) and the foot (y 1000) of the page, leaving the middle
  // free for the panels.
  for (int i = 0; i < 8; ++i)
    DrawNote(c, {140.f + i * 240, i % 2 ? 1000.f : 90.f}, 60, i % 2 ? kSabra : kMirel, i % 3 == 0);
  studio.Save(c, "comic/story_bg", std::nullopt,
              "The comic page: cream paper with pink halftone dots and notes.");
}

// The twins stand in front of the board with their heads above its lower edge, so that the
// balloon of step 2 fits below their faces at the foot of the panel (from y 690).
Canvas StoryPosterArt() {
  // The layout leaves two places for lettering that StoryPoster adds later: the strip above the
  // board, which starts at y 140, and the upper part of the poster, above the notes at y 430.
  // Moving either here means moving the text boxes there.
  Canvas c(760, 860);
  c.FillVerticalGradient(0, 0, 760, 860, Hex(0xffd8a8), Hex(0xffb888));
  c.FillOutlined(RoundBox{90, 140, 580, 350, 8}, Hex(0xb07a4a), kInk, 6);   // the notice board
  c.FillOutlined(RoundBox{190, 160, 380, 300, 4}, Hex(0xfff4f8), kInk, 4);  // the poster
  c.Fill(Circle{{380, 172}, 10}, Hex(0xe83a3a));
  DrawNote(c, {280, 430}, 40, kMirel);
  DrawNote(c, {480, 430}, 40, kSabra, true);
  // The heads come after the board and poster because they overlap them.
  DrawHead(c, Who::Mirel, Mood::Surprised, {230, 585}, 100);
  DrawHead(c, Who::Sabra, Mood::Happy, {540, 595}, 100);
  return c;
}

// The assignment copies the art, so one language's lettering never ends up in the next one's
// picture. The frame goes on after the text and therefore lies over whatever reaches the panel's
// edge.
void StoryPoster(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  // The box spans x 205 to 555, within the poster's 190 to 570, and ends at y 385, above the
  // notes.
  DrawText(c, studio.fonts(), TextStyle{lang, 64, true, Hex(0xe83a6a), Hex(0xffffff), 3, 1.15f},
           {205, 178, 555, 385}, captions::kPosterText[lang]);
  DrawNarration(c, studio.fonts(), lang, captions::kStoryPoster[lang], {30, 28, 730, 128});
  DrawPanelFrame(c);
  studio.Save(c, "comic/story_c1_2", lang,
              With("Right-hand panel: the twins find a dance festival poster on the town board.",
                   lang, captions::kStoryPoster[lang]));
}

Canvas StoryMusicBoxArt() {
  Canvas c(1040, 860);
  PaintRoom(c, {0, 0, 1040, 860}, false);
  // Table, music box and dots share the centre x 270: the top spans 90 to 450, and the dots sit at
  // 230, 270 and 310. Shift them together.
  c.FillOutlined(RoundBox{90, 560, 360, 40, 6}, Hex(0x8a5a3a), kInk, 5);  // a table
  c.FillOutlined(RoundBox{120, 600, 30, 160, 4}, Hex(0x8a5a3a), kInk, 4);
  c.FillOutlined(RoundBox{390, 600, 30, 160, 4}, Hex(0x8a5a3a), kInk, 4);
  DrawMusicBox(c, {270, 500}, 230, false);
  for (int i = 0; i < 3; ++i)
    c.Fill(Circle{{230.f + i * 40, 330}, 9}, kInk);  // "..." over the silent box
  DrawCharacter(c, Who::Mirel, poses::Worried(), {620, 820}, 480);
  DrawCharacter(c, Who::Sabra, Pose{100, 70, 0.08f, 0, Mood::Sad, -0.5f}, {860, 820}, 480);
  return c;
}

void StoryMusicBox(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  DrawNarration(c, studio.fonts(), lang, captions::kStoryMusicBox[lang], {40, 30, 1000, 130});
  DrawPanelFrame(c);
  studio.Save(
      c, "comic/story_c1_1", lang,
      With("Left-hand panel: the twins' room at dusk; their music box is silent and they look sad.",
           lang, captions::kStoryMusicBox[lang]));
}

// The crowd is painted after the twins so that it stays in the foreground, between them and the
// viewer.
Canvas StoryStageArt() {
  Canvas c(1920, 1080);
  PaintStage(c, true, Hex(0x9a2a6a));
  DrawCharacter(c, Who::Mirel, poses::Worried(), {820, 780}, 360);
  DrawCharacter(c, Who::Sabra, poses::Worried(), {1100, 780}, 360);
  DrawCrowd(c, 1080, 1920, 130, Hex(0x0c0614), 9);
  return c;
}

void StoryStage(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  DrawNarration(c, studio.fonts(), lang, captions::kStoryStage[lang], {60, 150, 1100, 270});
  DrawPanelFrame(c);
  studio.Save(
      c, "comic/story_s_1", lang,
      With("Full page: the lit festival stage at night, the twins stand worried, the crowd waits.",
           lang, captions::kStoryStage[lang]));
}

// The twins' foot point, y 1180, lies 100 pixels below the canvas. At a height of 900 that cuts
// off their feet and gives the close-up; pixels outside the canvas are simply dropped.
Canvas StoryTurnArt() {
  Canvas c(1920, 1080);
  c.FillVerticalGradient(0, 0, 1920, 1080, Hex(0xffb8d8), Hex(0xffe8a8));
  PaintRays(c, {960, 620}, Hex(0xffffff, 0.35f), 28);
  for (int i = 0; i < 10; ++i)
    DrawSparkle(c, {150.f + i * 180, i % 2 ? 250.f : 930.f}, 26, Hex(0xffffff));
  DrawCharacter(c, Who::Mirel, Pose{-15, 170, 0.12f, 0, Mood::Determined, 0.3f}, {620, 1180}, 900);
  DrawCharacter(c, Who::Sabra, Pose{10, -165, 0.12f, 0, Mood::Joy, -0.3f}, {1300, 1180}, 900);
  return c;
}

void StoryTurn(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  DrawNarration(c, studio.fonts(), lang, captions::kStoryTurn[lang], {60, 50, 900, 150});
  DrawPanelFrame(c);
  studio.Save(c, "comic/story_s_2", lang,
              With("Full page: close-up of the twins turning to the player and reaching out, light "
                   "rays behind.",
                   lang, captions::kStoryTurn[lang]));
}

}  // namespace

// The four art canvases are painted before the language loop because nothing in them depends on
// the language; inside it they are just copied and lettered.
void DrawStoryComic(Studio& studio) {
  StoryBackground(studio);
  // Speaker and tail of each balloon w1..w6.
  const Who speakers[6] = {Who::Mirel, Who::Sabra, Who::Mirel, Who::Sabra, Who::Mirel, Who::Sabra};
  // w1 sits below the twins' faces at the foot of the poster panel and points up at Mirel.
  const Tail tails[6] = {Tail::TopLeft,     Tail::BottomRight, Tail::BottomLeft,
                         Tail::BottomRight, Tail::BottomLeft,  Tail::BottomRight};
  // Empty entries take BalloonSize's defaults. speakers, tails, sizes and captions::kStoryLines
  // share one index, so entry i describes story_w(i + 1), and a new line needs an entry in all
  // four.
  const BalloonSize sizes[6] = {{660, 226}, {}, {}, {}, {}, {}};
  const Canvas poster = StoryPosterArt(), musicBox = StoryMusicBoxArt(), stage = StoryStageArt(),
               turn = StoryTurnArt();
  for (Lang lang : kLanguages) {
    StoryPoster(studio, poster, lang);
    StoryMusicBox(studio, musicBox, lang);
    StoryStage(studio, stage, lang);
    StoryTurn(studio, turn, lang);
    for (int i = 0; i < 6; ++i)
      SaveBalloon(studio, "comic/story_w" + std::to_string(i + 1), lang,
                  captions::kStoryLines[i][lang], speakers[i], tails[i],
                  speakers[i] == Who::Mirel ? "Mirel" : "Sabra", sizes[i]);
  }
  // The glow reaches 160 pixels from (180, 165), so it spans x 20 to 340 and y 5 to 325 of this
  // 360 x 330 canvas. A larger radius would be cut off visibly.
  Canvas heart(360, 330);
  // Glow and heart both inside the picture: the tip and the glow's rim clear of its edges.
  heart.Glow({180, 165}, 160, Hex(0xffffff, 0.6f));
  DrawHeart(heart, {180, 160}, 270, Hex(0xff4f8a));
  studio.Save(heart, "comic/story_heart", std::nullopt, "A big pink heart with a soft glow.");
}

// --- alternate story comic --------------------------------------------------------------------

namespace {

Canvas AltMorningArt() {
  Canvas c(1200, 1000);
  PaintRoom(c, {0, 0, 1200, 1000}, true);
  c.FillOutlined(RoundBox{60, 700, 520, 150, 20}, Hex(0x8fc8ff), kInk, 5);  // the bed
  c.FillOutlined(RoundBox{80, 660, 160, 70, 30}, Hex(0xffffff), kInk, 4);
  // A ringing alarm clock.
  c.FillOutlined(Circle{{950, 560}, 90}, Hex(0xff5a5a), kInk, 6);
  c.FillOutlined(Circle{{950, 560}, 70}, Hex(0xffffff), kInk, 4);
  c.Fill(Capsule{{950, 560}, {950, 505}, 6}, kInk);
  c.Fill(Capsule{{950, 560}, {990, 560}, 6}, kInk);
  // Bells at x 880 and 1020, with ringing marks above them. Angles grow clockwise and 270 points
  // straight up, so 200 to 240 and 300 to 340 mirror each other about the top.
  for (float side : {-1.f, 1.f}) {
    c.FillOutlined(Circle{{950 + side * 70, 470}, 30}, Hex(0xffd05a), kInk, 4);
    c.Stroke(Ring{{950, 560}, 130, 6, side < 0 ? 200.f : 300.f, side < 0 ? 240.f : 340.f}, kInk, 6);
  }
  // Mirel leaps out of bed: off the floor above her shadow, arms flung up, with spring marks.
  c.Fill(Ellipse{{480, 905}, 130, 22}, Hex(0x000000, 0.25f));
  // Starts from a copy of the shared cheering pose, so the changes below affect this panel alone.
  Pose leap = poses::Cheer(Mood::Surprised);
  leap.lift = 0.16f;
  leap.stride = 0.08f;
  leap.lookX = 0.6f;
  DrawCharacter(c, Who::Mirel, leap, {480, 900}, 560);
  // The outer marks lean away from the figure, from x 410 to 385 and from 550 to 575; the middle
  // one is upright and 12 pixels taller, ending at y 838 instead of 850.
  for (float side : {-1.f, 0.f, 1.f})
    c.Fill(Capsule{{480 + side * 70, 890}, {480 + side * 95, 850 - (side == 0 ? 12.f : 0.f)}, 6},
           kInk);
  return c;
}

void AltMorning(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  DrawNarration(c, studio.fonts(), lang, captions::kAltMorning[lang], {40, 30, 640, 130});
  DrawPanelFrame(c);
  studio.Save(c, "comic/alt_c1_1", lang,
              With("Morning in the twins' room: the alarm clock rings and Mirel leaps up off the "
                   "floor, arms flung up, above her shadow.",
                   lang, captions::kAltMorning[lang]));
}

Canvas AltDashArt() {
  Canvas c(700, 1000, Hex(0xfff0c0));
  PaintSpeedLines(c, {0, 100, 700, 950}, Hex(0xe0a040, 0.8f), 4);
  // Sabra mid-stride, off the ground, with fading copies of herself and puffs of dust behind.
  Pose stride = poses::Run(1);
  stride.lift = 0.05f;
  // Sabra is painted once on a transparent canvas, which is then laid down three times at
  // different offsets and opacities, so the copies match her exactly.
  Canvas trail(700, 1000);
  DrawCharacter(trail, Who::Sabra, stride, {330, 900}, 560);
  // The farthest and faintest copy goes first. Each later one covers it, and the dust lies over
  // the fading copies but behind the solid figure drawn last.
  c.Draw(trail, -150, 0, 0.18f);
  c.Draw(trail, -75, 0, 0.35f);
  for (int i = 0; i < 3; ++i)
    c.FillOutlined(Circle{{170.f - 55 * i, 890.f - 12 * i}, 34.f - 8 * i}, Hex(0xf4e2c0),
                   Hex(0xc8a878), 3);
  c.Draw(trail, 0, 0, 1);
  return c;
}

void AltDash(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  DrawNarration(c, studio.fonts(), lang, captions::kAltDash[lang], {40, 30, 420, 130});
  DrawPanelFrame(c);
  studio.Save(c, "comic/alt_c1_2", lang,
              With("Sabra dashes after her sister mid-stride, off the ground, fading copies of "
                   "herself, dust puffs and speed lines behind her.",
                   lang, captions::kAltDash[lang]));
}

Canvas AltDrumArt() {
  Canvas c(700, 1000, Hex(0xfff4d0));
  PaintRays(c, {350, 560}, Hex(0xffc040, 0.5f), 20);
  DrawDrum(c, {350, 640}, 420);
  // Mirrored about the drum's centre x 350: the sticks run inwards from x 90 and 610 at y 300 to
  // tips at 290 and 410 at y 590.
  for (float side : {-1.f, 1.f}) {  // two sticks striking
    c.FillOutlined(Capsule{{350 + side * 260, 300}, {350 + side * 60, 590}, 12}, Hex(0xe8c890),
                   kInk, 4);
    c.FillOutlined(Circle{{350 + side * 60, 590}, 20}, Hex(0xe8c890), kInk, 4);
  }
  // Painted over the sticks. AltDrum's text box, (165, 270) to (535, 490), has the same centre
  // (350, 380), so the burst and the box must move together.
  c.FillOutlined(Star({350, 380}, 200, 120, 12, 0), Hex(0xfff06a), kInk, 5);
  return c;
}

// This panel has no narration strip; the sound word on the burst is its lettering and also serves
// as the caption in the description.
void AltDrum(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  DrawText(c, studio.fonts(), TextStyle{lang, 70, true, Hex(0xe83a3a), Hex(0xffffff), 4, 1.1f},
           {165, 270, 535, 490}, captions::kAltBoom[lang]);
  DrawPanelFrame(c);
  studio.Save(c, "comic/alt_c2_2", lang,
              With("Close-up: Tobin's sticks hit the drum in a burst of sound.", lang,
                   captions::kAltBoom[lang]));
}

Canvas AltShowtimeArt() {
  Canvas c(1920, 1080);
  PaintStage(c, true, Hex(0x2a4ac8));
  DrawStars(c, {300, 140, 1620, 500}, 30, 18, 77);
  DrawCrowd(c, 1080, 1920, 120, Hex(0x0c0614), 21);
  // Centred on (960, 300), like the text box in AltShowtime. The outer radius of 300 lets the top
  // point just reach the upper edge of the canvas.
  c.FillOutlined(Star({960, 300}, 300, 200, 14, 0), Hex(0xff4f8a), kInk, 6);
  return c;
}

void AltShowtime(Studio& studio, const Canvas& art, Lang lang) {
  Canvas c = art;
  DrawText(c, studio.fonts(), TextStyle{lang, 96, true, Hex(0xffffff), kInk, 5, 1.1f},
           {720, 220, 1200, 380}, captions::kAltShowtime[lang]);
  DrawPanelFrame(c);
  studio.Save(c, "comic/alt_c3_1", lang,
              With("The stage in blue light, the crowd cheering; a big burst announces the show.",
                   lang, captions::kAltShowtime[lang]));
}

// Paints one character on a transparent canvas, standing centred 40 pixels above the lower edge.
// For 640 x 900 the feet are at (320, 860) and the height is 680, which leaves 180 pixels above
// the head.
Canvas Figure(Who who, const Pose& pose, int w, int h) {
  Canvas c(w, h);
  // Small enough that a hand flung out to the side stays inside the picture.
  DrawCharacter(c, who, pose, {w / 2.f, h - 40.f}, h - 220.f);
  return c;
}

}  // namespace

// The market scene and the closing pose are saved as loose layers, a background and transparent
// cut-outs; the four framed panels follow the art-then-lettering route.
void DrawAlternateComic(Studio& studio) {
  {
    Canvas c(1920, 1080);
    PaintMarketStreet(c);
    studio.Save(c, "comic/alt_c2_1_bg", std::nullopt,
                "The market street by day: striped stall awnings, houses, sky.");
  }
  {
    Canvas c(640, 900);
    // The hand position below repeats this call's foot point (240, 860), height 700 and first pose
    // angle 25 as plain numbers. Change one and the other must follow, or the stick leaves his
    // hand.
    DrawCharacter(c, Who::Tobin, Pose{25, -125, 0.12f, 0, Mood::Joy, 0.4f}, {240, 860}, 700);
    DrawDrum(c, {470, 720}, 240);  // clear of the picture's right edge
    // The stick in his hand comes down on the drum.
    const Vec hand =
        OnCircle({240 + 0.2f * 0.45f * 700, 860 - 700 + 0.2f * 700 * 1.92f + 0.2f * 700 * 0.2f},
                 0.3f * 700, 25);
    // The sum above puts the shoulder at about (303, 457), and an arm of 210 pixels at 25 degrees
    // puts the hand near (493, 546). The stick is drawn after the drum so that its tip shows on
    // top.
    c.FillOutlined(Capsule{hand, {440, 680}, 9}, Hex(0xe8c890), kInk, 4);
    studio.Save(
        c, "comic/alt_c2_1_tobin", std::nullopt,
        "Cut-out (transparent): Tobin the drummer waving, a stick on his red drum beside him.");
  }
  studio.Save(Figure(Who::Mirel, poses::DanceLeft(), 640, 900), "comic/alt_c3_2_mirel",
              std::nullopt, "Cut-out (transparent): Mirel in a dance pose, arm raised.");
  studio.Save(Figure(Who::Sabra, poses::DanceRight(), 640, 900), "comic/alt_c3_2_sabra",
              std::nullopt, "Cut-out (transparent): Sabra in the mirrored dance pose.");
  {
    Canvas c(1280, 900);
    // Sabra is painted first, so Mirel covers her wherever the two figures meet.
    DrawCharacter(c, Who::Sabra, poses::DanceRight(), {420, 860}, 780);
    DrawCharacter(c, Who::Mirel, poses::DanceLeft(), {860, 860}, 780);
    studio.Save(c, "comic/alt_c3_2", std::nullopt,
                "Cut-out (transparent): both twins posing together.");
  }
  const Canvas morning = AltMorningArt(), dash = AltDashArt(), drum = AltDrumArt(),
               showtime = AltShowtimeArt();
  // The eight files written per language are four panels and four balloons.
  for (Lang lang : kLanguages) {
    AltMorning(studio, morning, lang);
    AltDash(studio, dash, lang);
    AltDrum(studio, drum, lang);
    AltShowtime(studio, showtime, lang);
    // The first two lines fit between their panel's narration and the speaker's head.
    SaveBalloon(studio, "comic/alt_w1_1", lang, captions::kAltLines[0][lang], Who::Mirel,
                Tail::BottomLeft, "Mirel", {600, 210});
    SaveBalloon(studio, "comic/alt_w1_2", lang, captions::kAltLines[1][lang], Who::Sabra,
                Tail::BottomLeft, "Sabra", {600, 180});
    SaveBalloon(studio, "comic/alt_w2", lang, captions::kAltLines[2][lang], Who::Tobin,
                Tail::BottomLeft, "Tobin");
    // Both twins say this line, but a balloon has one colour and one tail, so it takes Mirel's;
    // the description names both.
    SaveBalloon(studio, "comic/alt_w3", lang, captions::kAltLines[3][lang], Who::Mirel,
                Tail::TopLeft, "Mirel and Sabra");
  }
}

}  // namespace contentgen
