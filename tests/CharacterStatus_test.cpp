// What each character's SetStatus puts in place from its table: the lists in play order, the
// sound tables and the finish sounds, as the play screen's operations read them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/SceneCharacter1.hpp"
#include "game/play/SceneCharacter2.hpp"
#include "game/play/SceneCharacter3.hpp"

namespace {

using Names = std::vector<std::string>;

// Fill and the table of cases initialise this struct by position. Swapping two members of the same
// type, such as SEDic and BGSEDic, still compiles but compares the wrong lists, so a change of
// order has to be made in all three places.
struct Status {
  PlayScene thisScene;
  Names animationList, UnFinishableAnimationList, noLoopAnimationList;
  std::string finishAnimation;
  CharacterBase::SoundDic BGVoiceDic, SEDic, BGSEDic;
  SoundClip finishSE, finishVoice, afterFinishVoice;
};

// Reads what the character's own SetStatus filled in.
template <class Character>
struct StatusOf : Character {
  // The temporary character lives until Fill has returned, and the Status holds its own values, so
  // nothing in the result refers back to the character.
  static Status Read() { return StatusOf().Fill(); }
  Status Fill() {
    // The base class depends on the template parameter, so its members are only found through
    // "this->".
    this->SetStatus();
    return {this->thisScene,
            this->animationList,
            this->UnFinishableAnimationList,
            this->noLoopAnimationList,
            this->finishAnimation,
            this->BGVoiceDic,
            this->SEDic,
            this->BGSEDic,
            this->finishSE,
            this->finishVoice,
            this->afterFinishVoice};
  }
};

struct Case {
  const char* character;
  // Read is static and has the same signature for each character, so a plain function pointer can
  // hold any of the three instantiations.
  Status (*read)();
  Status want;
};

// Comparing member by member makes a failure name the list that differs, and the checks after it
// still run. A member added to Status stays unchecked until it gets a line here.
void ExpectSame(const Status& got, const Status& want) {
  EXPECT_EQ(got.thisScene, want.thisScene);
  EXPECT_EQ(got.animationList, want.animationList);
  EXPECT_EQ(got.UnFinishableAnimationList, want.UnFinishableAnimationList);
  EXPECT_EQ(got.noLoopAnimationList, want.noLoopAnimationList);
  EXPECT_EQ(got.finishAnimation, want.finishAnimation);
  EXPECT_EQ(got.BGVoiceDic, want.BGVoiceDic);
  EXPECT_EQ(got.SEDic, want.SEDic);
  EXPECT_EQ(got.BGSEDic, want.BGSEDic);
  EXPECT_EQ(got.finishSE, want.finishSE);
  EXPECT_EQ(got.finishVoice, want.finishVoice);
  EXPECT_EQ(got.afterFinishVoice, want.afterFinishVoice);
}

TEST(CharacterStatus, EachCharacterFillsItsListsSoundTablesAndFinishSoundsFromItsTable) {
  // An empty pair of braces is an expectation too: SceneCharacter1 must leave SEDic and BGSEDic
  // empty. In these three tables the unfinishable animations are the first two in play order, and
  // the finish animation is also listed as not looping, for example "G" in the first.
  const Case cases[] = {
      {"SceneCharacter1",
       StatusOf<SceneCharacter1>::Read,
       {PlayScene::Scene1,
        {"A", "B前", "B後", "C", "E", "F", "G", "H"},
        {"A", "B前"},
        {"B前", "G"},
        "G",
        {{"B後", SoundClip::Vm001_002}, {"E", SoundClip::Vm001_012}},
        {},
        {},
        SoundClip::finish_a,
        SoundClip::Vm001_014,
        SoundClip::Vm001_015}},
      {"SceneCharacter2",
       StatusOf<SceneCharacter2>::Read,
       {PlayScene::Scene2,
        {"A", "B開始", "B開始後", "C", "D", "E", "F", "G"},
        {"A", "B開始"},
        {"B開始", "D", "E", "F"},
        "D",
        {{"B開始後", SoundClip::Vm001_018}, {"C", SoundClip::Vm001_024}},
        {{"B開始", SoundClip::effect_in}},
        {{"B開始後", SoundClip::position_a}, {"C", SoundClip::position_b}},
        SoundClip::finish_b,
        SoundClip::Vm001_030,
        SoundClip::Vm001_031}},
      {"SceneCharacter3",
       StatusOf<SceneCharacter3>::Read,
       {PlayScene::Scene3,
        {"A", "B", "C", "D", "E", "F", "G", "H"},
        {"A", "B"},
        {"B", "E", "F", "G"},
        "E",
        {{"C", SoundClip::Vm001_033}, {"D", SoundClip::Vm001_043}},
        {{"B", SoundClip::effect_in}, {"G", SoundClip::effect_out}},
        {{"C", SoundClip::position_a}, {"D", SoundClip::position_b}},
        SoundClip::finish_b,
        SoundClip::Vm001_046,
        SoundClip::Vm001_048}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    // The character is built and filled only now, inside the trace that names it.
    ExpectSame(c.read(), c.want);
  }
}

}  // namespace
