#include "game/play/CharacterRules.hpp"

// The table of each character: one row for each animation, in play order.

namespace {

// Mirel (SceneCharacter1): her first dance step plays her voice with its subtitle.
constexpr CharacterAnimation kMirelAnimations[] = {
    {.name = "A", .finishable = false, .rule = FrameRule::LeaveOnAutoPlay},
    {.name = "B前", .loops = false, .finishable = false, .rule = FrameRule::Speak},
    {.name = "B後",
     .rule = FrameRule::ChargeToNext,
     .border = {"animeBorderC", 250},
     .sounds = {.BGVoice = SoundClip::Vm001_002}},
    {.name = "C", .rule = FrameRule::ChargeToNext, .border = {"animeBorderE", 650}},
    {.name = "E",
     .rule = FrameRule::ChargeToNext,
     .border = {"animeBorderF", 850},
     .sounds = {.BGVoice = SoundClip::Vm001_012}},
    {.name = "F", .rule = FrameRule::ChargeToFinish},
    {.name = "G",
     .loops = false,
     .finish = FinishSounds{SoundClip::finish_a, SoundClip::Vm001_014, SoundClip::Vm001_015}},
    {.name = "H"},
};

// Sabra (SceneCharacter2). After the finish, a press skips "E" and "F".
constexpr CharacterAnimation kSabraAnimations[] = {
    {.name = "A", .finishable = false, .rule = FrameRule::LeaveOnAutoPlay},
    {.name = "B開始", .loops = false, .finishable = false, .sounds = {.SE = SoundClip::effect_in}},
    {.name = "B開始後",
     .rule = FrameRule::ChargeToNext,
     .border = {"animeBorderC", 500},
     .sounds = {.BGVoice = SoundClip::Vm001_018, .BGSE = SoundClip::position_a}},
    {.name = "C",
     .rule = FrameRule::ChargeToFinish,
     .sounds = {.BGVoice = SoundClip::Vm001_024, .BGSE = SoundClip::position_b}},
    {.name = "D",
     .loops = false,
     .finish = FinishSounds{SoundClip::finish_b, SoundClip::Vm001_030, SoundClip::Vm001_031}},
    {.name = "E", .loops = false, .rule = FrameRule::LeaveOnPress},
    {.name = "F", .loops = false, .rule = FrameRule::LeaveOnPress},
    {.name = "G"},
};

// Tobin (SceneCharacter3), the drummer. After the finish, a press skips "F" and "G"; "G" plays its
// effect however it is entered.
constexpr CharacterAnimation kTobinAnimations[] = {
    {.name = "A", .finishable = false, .rule = FrameRule::LeaveOnAutoPlay},
    {.name = "B", .loops = false, .finishable = false, .sounds = {.SE = SoundClip::effect_in}},
    {.name = "C",
     .rule = FrameRule::ChargeToNext,
     .border = {"animeBorderD", 500},
     .sounds = {.BGVoice = SoundClip::Vm001_033, .BGSE = SoundClip::position_a}},
    {.name = "D",
     .rule = FrameRule::ChargeToFinish,
     .sounds = {.BGVoice = SoundClip::Vm001_043, .BGSE = SoundClip::position_b}},
    {.name = "E",
     .loops = false,
     .finish = FinishSounds{SoundClip::finish_b, SoundClip::Vm001_046, SoundClip::Vm001_048}},
    {.name = "F", .loops = false, .rule = FrameRule::LeaveOnPress},
    {.name = "G",
     .loops = false,
     .rule = FrameRule::LeaveOnPress,
     .sounds = {.SE = SoundClip::effect_out}},
    {.name = "H"},
};

}  // namespace

const CharacterRules kMirelRules{PlayScene::Scene1, kMirelAnimations};
const CharacterRules kSabraRules{PlayScene::Scene2, kSabraAnimations};
const CharacterRules kTobinRules{PlayScene::Scene3, kTobinAnimations};
