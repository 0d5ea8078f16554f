#pragma once

namespace tempo {
class Engine;
}

// "Controls": a screen with one of each control, whose handlers log what happened and change
// the tree, so that a script can see its clicks, slides and typing in a dump and in `tree`.
//
// Canvas/PressButton (Button): logs "pressed PressButton", switches Canvas/PressedMark on/off.
// Canvas/VolumeSlider (Slider 0..1, starts at 0.8): logs "slider drag V" at every drag event
//   and "slider released V" on release, then switches Canvas/HighMark on when V >= 0.5.
// Canvas/NameField (InputField): logs "field changed TEXT"; the child of Canvas/Echo is renamed
//   to the text.
void RegisterControlsTestScreen(tempo::Engine& engine);
