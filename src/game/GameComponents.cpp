/*
 * Fills a component registry with the game's component classes, each under the text name by which
 * a screen file refers to it. One function makes all the entries and writes only to the registry
 * it is given, so each registry has to be passed through it before screens naming these types are
 * loaded from it.
 */
#include "game/GameComponents.hpp"

#include "game/comic/ComicManager.hpp"
#include "game/comic/ComicManagerTest.hpp"
#include "game/comic/ComicManagerTitle.hpp"
#include "game/comic/ComicNextCue.hpp"
#include "game/devscreens/DemoScreen.hpp"
#include "game/devscreens/GalleryScreen.hpp"
#include "game/display/AspectKeeper.hpp"
#include "game/display/AspectManager.hpp"
#include "game/flow/AdvManager.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/LanguageSelect.hpp"
#include "game/flow/OverlayUI.hpp"
#include "game/flow/TitleScene.hpp"
#include "game/menus/LanguageText.hpp"
#include "game/menus/ManualWindow.hpp"
#include "game/menus/OptionWindow.hpp"
#include "game/menus/SceneSelectWindow.hpp"
#include "game/menus/SelectLangWindow.hpp"
#include "game/menus/SettingWindow.hpp"
#include "game/menus/ShortcutManager.hpp"
#include "game/menus/SliderHelper.hpp"
#include "game/play/AutoPlayButton.hpp"
#include "game/play/FinishButton.hpp"
#include "game/play/FinishUI.hpp"
#include "game/play/GaugeMarks.hpp"
#include "game/play/PlayManager.hpp"
#include "game/play/SceneCharacter1.hpp"
#include "game/play/SceneCharacter2.hpp"
#include "game/play/SceneCharacter3.hpp"
#include "game/play/StartPrompt.hpp"
#include "game/sound/SoundManager.hpp"

// The strings are written out by hand, so renaming a class does not change them. Changing a string
// instead cuts off the screen files that still use the old name.
void RegisterGameComponents(tempo::ComponentRegistry& registry) {
  registry.Register<OverlayUI>("OverlayUI");
  registry.Register<DemoScreen>("DemoScreen");
  registry.Register<AspectManager>("AspectManager");
  registry.Register<AspectKeeper>("AspectKeeper");
  registry.Register<GalleryScreen>("GalleryScreen");
  registry.Register<SoundManager>("SoundManager");
  // The three comic scripts have entries of their own. ComicBase, which they share, has none: its
  // StartClip is empty, so it has no steps to run.
  registry.Register<ComicManager>("ComicManager");
  registry.Register<ComicManagerTitle>("ComicManagerTitle");
  // Can take the place of ComicManager on a story screen; the layout chooses between them by the
  // name it carries.
  registry.Register<ComicManagerTest>("ComicManagerTest");
  registry.Register<ComicNextCue>("ComicNextCue");
  registry.Register<PlayManager>("PlayManager");
  registry.Register<SceneCharacter1>("SceneCharacter1");
  registry.Register<SceneCharacter2>("SceneCharacter2");
  registry.Register<SceneCharacter3>("SceneCharacter3");
  registry.Register<FinishButton>("FinishButton");
  registry.Register<AutoPlayButton>("AutoPlayButton");
  registry.Register<FinishUI>("FinishUI");
  registry.Register<GaugeMarks>("GaugeMarks");
  registry.Register<StartPrompt>("StartPrompt");
  registry.Register<OptionWindow>("OptionWindow");
  registry.Register<SettingWindow>("SettingWindow");
  registry.Register<SliderHelper>("SliderHelper");
  registry.Register<ManualWindow>("ManualWindow");
  registry.Register<SelectLangWindow>("SelectLangWindow");
  registry.Register<ShortcutManager>("ShortcutManager");
  registry.Register<LanguageText>("LanguageText");
  // Before every other component of the boot screen, so that the settings are read first.
  registry.Register<LanguageSelect>("LanguageSelect", -1);
  // Like the entries above LanguageSelect, these pass no number and take Register's default.
  registry.Register<TitleScene>("TitleScene");
  registry.Register<AdvManager>("AdvManager");
  registry.Register<GameManager>("GameManager");
  registry.Register<SceneSelectWindow>("SceneSelectWindow");
}
