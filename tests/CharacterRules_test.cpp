// The characters' tables as a screen file meets them: each border is set by the name its row
// gives it, and the gauge marks the borders in the order of the dance.

#include "game/play/CharacterRules.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/play/SceneCharacter1.hpp"
#include "game/play/SceneCharacter2.hpp"
#include "game/play/SceneCharacter3.hpp"
#include "platform/Json.hpp"
#include "platform/screens/FieldBinder.hpp"

namespace {

struct BorderCase {
  std::function<std::unique_ptr<CharacterBase>()> make;
  const char* fields;  // what the screen file sets on the character
  std::vector<float> thresholds;
};

template <class Character>
std::unique_ptr<CharacterBase> Make() {
  return std::make_unique<Character>();
}

TEST(CharacterRules, AScreenFileSetsEachBorderByItsNameAndTheRestKeepTheirDefaults) {
  const BorderCase cases[] = {
      {Make<SceneCharacter1>, "{}", {250, 650, 850}},
      {Make<SceneCharacter1>, R"({"animeBorderE": 700})", {250, 700, 850}},
      {Make<SceneCharacter1>, R"({"animeBorderC": 1, "animeBorderF": 3})", {1, 650, 3}},
      {Make<SceneCharacter2>, "{}", {500}},
      {Make<SceneCharacter2>, R"({"animeBorderC": 120})", {120}},
      {Make<SceneCharacter3>, "{}", {500}},
      {Make<SceneCharacter3>, R"({"animeBorderD": 640})", {640}},
  };
  for (const BorderCase& c : cases) {
    const std::unique_ptr<CharacterBase> character = c.make();
    SCOPED_TRACE(testing::Message() << character->TypeName() << " " << c.fields);
    const tempo::Json fields = tempo::Json::parse(c.fields);  // the binder reads it in place
    tempo::FieldBinder binder(fields, "the test's screen");
    character->BindFields(binder);
    EXPECT_EQ(character->EnergyThresholds(), c.thresholds);
  }
}

// What the base takes for granted of a table: it starts on "A", from which no finish is taken;
// the finish starts exactly one animation; an animation that charges to the next has the border
// that leaves it (without one it would leave on its first frame), and no other has one.
TEST(CharacterRules, EveryTableStartsOnAHasOneFinishRowAndABorderWhereItCharges) {
  for (const CharacterRules* rules : {&kMirelRules, &kSabraRules, &kTobinRules}) {
    SCOPED_TRACE(static_cast<int>(rules->thisScene));
    ASSERT_FALSE(rules->animations.empty());
    EXPECT_EQ(rules->animations.front().name, "A");
    EXPECT_FALSE(rules->animations.front().finishable);
    int finishRows = 0;
    for (const CharacterAnimation& animation : rules->animations) {
      if (animation.finish) ++finishRows;
      const bool charges = animation.rule == FrameRule::ChargeToNext;
      EXPECT_EQ(charges, !animation.border.field.empty()) << animation.name;
    }
    EXPECT_EQ(finishRows, 1);
  }
}

}  // namespace
