#include "platform/rig/SkeletonGraphic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RigTestRig.hpp"
#include "platform/Engine.hpp"

namespace {

using tempo::Color;
using tempo::PaintVertex;
using tempo::SkeletonGraphic;
using tempo::TrackEntry;
using tempo::Vec2;

// Writes down every triangle batch it is asked to draw.
class RecordingPainter : public tempo::Painter {
 public:
  struct Batch {
    std::string sprite;
    std::vector<PaintVertex> vertices;
    std::vector<int> indices;
  };

  tempo::Size OutputSize() const override { return {1920, 1080}; }
  void Clear(Color) override {}
  void DrawImage(std::string_view, const tempo::Rect&, Color) override { ++otherCalls; }
  void DrawText(std::string_view, const tempo::Rect&, const tempo::TextStyle&) override {
    ++otherCalls;
  }
  void DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                     std::span<const int> indices) override {
    batches.push_back({std::string(sprite),
                       {vertices.begin(), vertices.end()},
                       {indices.begin(), indices.end()}});
  }

  std::vector<Batch> batches;
  int otherCalls = 0;
};

void ExpectAt(const PaintVertex& vertex, Vec2 position) {
  EXPECT_NEAR(vertex.position.x, position.x, 1e-3f);
  EXPECT_NEAR(vertex.position.y, position.y, 1e-3f);
}

// The layout rectangle: top-left (100, 50), 200 x 400 pixels, 2 pixels per rig unit, so the
// rig's origin lands at (200, 450) and rig y = 10 at pixel y 430.
const tempo::PaintPlacement kPlacement{{100, 50, 200, 400}, 2};

TEST(SkeletonGraphic, PaintsEachPartAsTwoTrianglesFromTheRectanglesBottomCentre) {
  SkeletonGraphic graphic;
  graphic.SetRig(LoadTestRig());
  graphic.color = {1, 1, 1, 0.5f};
  RecordingPainter painter;
  graphic.Paint(painter, kPlacement);

  // Torso and sleeve share the plain colour and go out together; the face picture after them.
  ASSERT_EQ(painter.batches.size(), 2u);
  const RecordingPainter::Batch& plain = painter.batches[0];
  EXPECT_EQ(plain.sprite, "");
  ASSERT_EQ(plain.vertices.size(), 8u);
  EXPECT_EQ(plain.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  // The torso, 10 x 20 centred on the body bone at rig (0, 20).
  ExpectAt(plain.vertices[0], {190, 390});
  ExpectAt(plain.vertices[1], {210, 390});
  ExpectAt(plain.vertices[2], {210, 430});
  ExpectAt(plain.vertices[3], {190, 430});
  EXPECT_EQ(plain.vertices[0].color, (Color{1, 0, 0, 0.5f}));  // part colour times the tint
  EXPECT_EQ(plain.vertices[0].uv, (Vec2{0, 0}));
  EXPECT_EQ(plain.vertices[2].uv, (Vec2{1, 1}));
  // The sleeve, 10 x 2, offset 5 along the arm at rig (0, 30).
  ExpectAt(plain.vertices[4], {200, 388});
  ExpectAt(plain.vertices[6], {220, 392});
  EXPECT_EQ(plain.vertices[4].color, (Color{0, 0, 1, 0.25f}));

  const RecordingPainter::Batch& face = painter.batches[1];
  EXPECT_EQ(face.sprite, "face");
  ASSERT_EQ(face.vertices.size(), 4u);
  EXPECT_EQ(face.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  ExpectAt(face.vertices[0], {192, 374});  // 8 x 8 around rig (0, 34)
  EXPECT_EQ(painter.otherCalls, 0);
}

TEST(SkeletonGraphic, PaintsThePosedRig) {
  SkeletonGraphic graphic;
  graphic.SetRig(LoadTestRig());
  graphic.player().SetAnimation("B前", false);
  graphic.player().Advance(1);  // the arm has turned up by 90 degrees
  RecordingPainter painter;
  graphic.Paint(painter, kPlacement);
  ASSERT_EQ(painter.batches.size(), 2u);
  // The sleeve (after the torso's four corners) now stands upright above the arm's origin:
  // x -1..1, y 30..40 in rig units, its top-left corner turned to the lower left.
  const std::vector<PaintVertex>& plain = painter.batches[0].vertices;
  ExpectAt(plain[4], {198, 390});
  ExpectAt(plain[6], {202, 370});
}

TEST(SkeletonGraphic, PaintsNothingWithoutARig) {
  SkeletonGraphic graphic;
  RecordingPainter painter;
  graphic.Paint(painter, kPlacement);
  EXPECT_TRUE(painter.batches.empty());
}

// A screen with one rigged object, run frame by frame.
class SkeletonGraphicInEngine : public ::testing::Test {
 protected:
  void StartScreen(std::string startingAnimation) {
    engine.log().sinks().Add(
        [this](tempo::LogLevel, std::string_view text) { logged.emplace_back(text); });
    engine.RegisterScreen("RigTest", [this, startingAnimation](tempo::Engine& e) {
      tempo::GameObject& object = e.CreateObject("Character");
      graphic = &object.AddComponent<SkeletonGraphic>();
      graphic->SetRig(LoadTestRig());
      graphic->startingAnimation = startingAnimation;
    });
    ASSERT_TRUE(engine.StartWithScreen("RigTest"));
  }

  tempo::Engine engine;
  SkeletonGraphic* graphic = nullptr;
  std::vector<std::string> logged;
};

TEST_F(SkeletonGraphicInEngine, AdvancesByTheFrameTimeTimesTheTimeScale) {
  StartScreen("B前");
  ASSERT_NE(graphic->player().current(), nullptr);
  int completions = 0;
  graphic->player().current()->OnComplete([&](const TrackEntry&) { ++completions; });
  graphic->player().SetTimeScale(0.5f);
  for (int frame = 0; frame < 10; ++frame) engine.RunFrame(0.1f);
  EXPECT_NEAR(graphic->player().current()->trackTime(), 0.5, 1e-5);
  const Vec2 hand = graphic->player().BoneWorldPosition(graphic->rig()->FindBone("hand"));
  EXPECT_NEAR(hand.x, std::sqrt(0.5f) * 10, 1e-3f);
  for (int frame = 0; frame < 9; ++frame) engine.RunFrame(0.1f);
  EXPECT_EQ(completions, 0);
  for (int frame = 0; frame < 2; ++frame) engine.RunFrame(0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(logged.empty());
}

TEST_F(SkeletonGraphicInEngine, AnUnknownAnimationIsAnErrorInTheEngineLog) {
  StartScreen("Z");
  EXPECT_EQ(graphic->player().current(), nullptr);
  EXPECT_EQ(logged, (std::vector<std::string>{"test-rig.json: no animation named \"Z\""}));
}

TEST_F(SkeletonGraphicInEngine, ACopySharesTheRigButNotTheAnimationOrItsHandlers) {
  StartScreen("B前");
  int originalCompletions = 0;
  graphic->player().current()->OnComplete([&](const TrackEntry&) { ++originalCompletions; });
  graphic->player().SetTimeScale(2);
  engine.RunFrame(0.25f);

  tempo::GameObject& copy = engine.Instantiate(graphic->gameObject());
  auto* copied = copy.GetComponent<SkeletonGraphic>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->rig().get(), graphic->rig().get());
  EXPECT_EQ(copied->player().timeScale(), 2);
  ASSERT_NE(copied->player().current(), nullptr);  // its own start of the starting animation
  EXPECT_NE(copied->player().current(), graphic->player().current());
  EXPECT_DOUBLE_EQ(copied->player().current()->trackTime(), 0);

  copied->player().Advance(5);
  EXPECT_EQ(originalCompletions, 0);
  engine.RunFrame(0.25f);  // the original reaches its end: 2 x (0.25 + 0.25) s
  EXPECT_EQ(originalCompletions, 1);
}

}  // namespace
