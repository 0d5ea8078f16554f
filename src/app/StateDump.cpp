/*
 * Builds the two JSON documents that describe a running game: its state, and its tree of objects.
 * Small helpers turn one part of the game each into JSON and give null when the component behind
 * that part is missing; DumpState gathers their results under fixed keys, and DumpTree walks the
 * objects recursively. Some parts are found by searching the given engine, others through static
 * instance handles, which are first checked to belong to that engine. The engine is taken as
 * const, and both documents have their strings made valid UTF-8 as the last step before they are
 * returned.
 */
#include "app/StateDump.hpp"

#include "game/comic/ComicBase.hpp"
#include "game/display/AspectManager.hpp"
#include "game/flow/GameOrganizer.hpp"
#include "game/flow/OverlayUI.hpp"
#include "game/menus/ManualWindow.hpp"
#include "game/menus/OptionWindow.hpp"
#include "game/menus/SelectLangWindow.hpp"
#include "game/menus/SettingWindow.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/PlayManager.hpp"
#include "game/sound/SoundManager.hpp"

namespace tempo {

namespace {

Json ColorJson(const Color& c) {
  return Json::array({c.r, c.g, c.b, c.a});
}

// An overlay without an image gives the same null as no overlay at all.
Json OverlayJson(const Engine& engine) {
  const OverlayUI* overlay = engine.FindComponent<OverlayUI>();
  const Image* image = overlay ? overlay->OverlayImage() : nullptr;
  if (!image) return nullptr;
  // Takes the parents into account: an image that is switched on under an inactive parent counts
  // as inactive here, unlike "active" in the object tree.
  return Json{{"active", image->gameObject().activeInHierarchy()},
              {"rgba", ColorJson(image->color)}};
}

// The aspect type is static state of its class, so it is reported only while an aspect manager is
// set, and is null otherwise. The viewport is an array in the order x, y, width, height.
Json WindowJson(const Engine& engine) {
  const Display& display = engine.display();
  const Rect v = display.cameraViewport();
  return Json{
      {"width", display.windowSize().width},
      {"height", display.windowSize().height},
      {"aspectType", AspectManager::aspectManager
                         ? Json(std::string(AspectTypeName(AspectManager::CurrentAspectType())))
                         : Json(nullptr)},
      {"viewport", Json::array({v.x, v.y, v.width, v.height})}};
}

// The first comic script of the screen.
Json ComicJson(const Engine& engine) {
  // The search is by the base class, so "script" is what tells a reader which comic was found.
  const ComicBase* comic = engine.FindComponent<ComicBase>();
  if (!comic) return nullptr;
  return Json{{"script", std::string(comic->TypeName())},
              {"comicState", comic->ComicState()},
              {"thisSceneTime", comic->ThisSceneTime()},
              {"elapsedTime", comic->ElapsedTime()},
              {"shown", comic->ShownPanelKeys()}};
}

// A channel without a clip still gives a full record, with "clip" null; "playing" and "volume" are
// reported either way.
Json ChannelJson(const SoundManager::ChannelState& channel) {
  return Json{{"clip", channel.clip ? Json(SoundClipText(*channel.clip)) : Json()},
              {"playing", channel.playing},
              {"volume", channel.volume}};
}

// Walks the channels in index order. A channel with a name of its own becomes a key of the object,
// while those named "SE" share that name and would overwrite one another as keys, so they go into
// an array that keeps their order.
Json ChannelsJson(const Engine& engine) {
  const SoundManager* manager = SoundManager::soundManager.Get();
  // The handle is static, shared by the whole process, so it may hold the manager of another
  // engine; that one must not show up in this dump.
  if (!manager || &manager->engine() != &engine) return nullptr;
  Json channels = Json::object();
  Json pool = Json::array();
  for (std::size_t i = 0; i < SoundManager::kChannelCount; ++i) {
    const auto channel = manager->Channel(i);
    // One channel that cannot be read makes the whole part null, so a reader never takes a partial
    // list for a full one.
    if (!channel) return nullptr;
    const std::string name(SoundManager::kChannelNames[i]);
    if (name == "SE") {
      pool.push_back(ChannelJson(*channel));
    } else {
      channels[name] = ChannelJson(*channel);
    }
  }
  channels["SE"] = std::move(pool);
  return channels;
}

// Mixes two sources: a snapshot taken once, so that its values belong together, and the manager's
// own fields. Both are read in the same call, with no frame run in between.
Json PlayJson(const Engine& engine) {
  const PlayManager* manager = PlayManager::playManager.Get();
  if (!manager || &manager->engine() != &engine) return nullptr;
  const PlayManager::Snapshot shot = manager->TakeSnapshot();
  return Json{
      {"character", shot.character ? Json(*shot.character) : Json(nullptr)},
      {"nowAnim", shot.character ? Json(shot.nowAnim) : Json(nullptr)},
      {"animationSpeed", shot.animationSpeed},
      {"nowEngery", manager->nowEngery},
      {"gauge", shot.gauge},
      {"isFinishable", manager->isFinishable},
      {"isFinishing", manager->isFinishing},
      {"isFinished", manager->isFinished},
      {"isAutoPlaying", manager->isAutoPlaying()},
      {"finishButton",
       {{"interactable", shot.finishInteractable}, {"sprite", std::string(shot.finishSprite)}}},
      {"hud", shot.hud},
      {"ending", shot.ending}};
}

// Gives the component behind a static handle only if it lives on this engine; an empty handle and
// another engine's component both give nullptr, so callers need a single test.
template <class T>
const T* OnEngine(const Handle<T>& instance, const Engine& engine) {
  const T* component = instance.Get();
  return component && &component->engine() == &engine ? component : nullptr;
}

Json OptionalIndex(std::optional<int> index) {
  return index ? Json(*index) : Json(nullptr);
}

// The play screen's windows; null off the play screen (where there is no option menu).
Json MenusJson(const Engine& engine) {
  // The option window decides whether the part exists at all. The other windows may be missing on
  // their own: they then read as closed, with null indices and no sliders, and the part itself
  // stays an object.
  const OptionWindow* option = OnEngine(OptionWindow::optionWindow, engine);
  if (!option) return nullptr;
  const SettingWindow* setting = OnEngine(SettingWindow::settingWindow, engine);
  const ManualWindow* manual = OnEngine(ManualWindow::manualWindow, engine);
  const SelectLangWindow* language = engine.FindComponent<SelectLangWindow>();
  // Stays an empty array, not null, when there is no setting window.
  Json sliders = Json::array();
  if (setting) {
    for (float value : setting->SliderValues()) sliders.push_back(value);
  }
  return Json{{"option", {{"isOpen", option->IsOpen()}, {"isMoving", option->IsMoving()}}},
              {"setting", setting && setting->IsOpening()},
              {"manual",
               {{"open", manual && manual->IsOpening()},
                {"set", manual ? OptionalIndex(manual->NowManualIndex()) : Json(nullptr)},
                {"page", manual ? OptionalIndex(manual->ShownPageIndex()) : Json(nullptr)}}},
              {"language", language && language->IsOpen()},
              {"sliders", std::move(sliders)},
              {"defaultButton", setting && setting->DefaultButtonInteractable()}};
}

// Goes down through the children to the leaves, inactive objects included. "active" is the
// object's own switch, so a child can read true under a parent that reads false. Components and
// children keep the order in which the object holds them.
Json ObjectJson(const GameObject& object) {
  Json components = Json::array();
  for (const auto& c : object.components()) components.push_back(std::string(c->TypeName()));
  Json children = Json::array();
  for (const auto& child : object.children()) children.push_back(ObjectJson(*child));
  return Json{{"name", object.name()},
              {"active", object.activeSelf()},
              {"components", std::move(components)},
              {"children", std::move(children)}};
}

Json ObjectsJson(const std::vector<std::unique_ptr<GameObject>>& objects) {
  Json list = Json::array();
  for (const auto& object : objects) list.push_back(ObjectJson(*object));
  return list;
}

}  // namespace

// Asks for the parts one after another within one call, so they describe the same frame. A part
// that does not apply still sets its key, because its helper returns null instead of leaving it
// out.
Json DumpState(const Engine& engine, std::vector<std::string> events) {
  Json dump;
  dump["frame"] = engine.time().frameCount;
  dump["time"] = static_cast<float>(engine.time().time);
  dump["screen"] = engine.screenName();
  dump["gameMode"] = std::string(GameModeName(GameOrganizer::gameMode));
  dump["playScene"] = std::string(PlaySceneName(GameOrganizer::playScene));
  dump["overlay"] = OverlayJson(engine);
  // The settings are reached through a pointer that may be empty; the key is then null.
  dump["save"] = DataManager::data ? DataManager::data->ToJson() : Json(nullptr);
  dump["play"] = PlayJson(engine);
  dump["comic"] = ComicJson(engine);
  dump["menus"] = MenusJson(engine);
  dump["window"] = WindowJson(engine);
  dump["channels"] = ChannelsJson(engine);
  dump["events"] = events;
  // Names, paths and typed text come from outside and may not be UTF-8, which JSON must be.
  MakeStringsValidUtf8(dump);
  return dump;
}

// Roots and kept objects stay in separate lists, so a reader can tell what belongs to the current
// screen from what outlives it.
Json DumpTree(const Engine& engine) {
  Json tree{{"screen", engine.screenName()},
            {"roots", ObjectsJson(engine.roots())},
            {"kept", ObjectsJson(engine.kept())}};
  MakeStringsValidUtf8(tree);  // object names come from screen files and from code
  return tree;
}

}  // namespace tempo
