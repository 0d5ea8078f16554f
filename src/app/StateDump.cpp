#include "app/StateDump.hpp"

#include "game/AspectManager.hpp"
#include "game/GameOrganizer.hpp"
#include "game/OverlayUI.hpp"

namespace tempo {

namespace {

Json ColorJson(const Color& c) {
  return Json::array({c.r, c.g, c.b, c.a});
}

Json OverlayJson(const Engine& engine) {
  const OverlayUI* overlay = engine.FindComponent<OverlayUI>();
  const Image* image = overlay ? overlay->OverlayImage() : nullptr;
  if (!image) return nullptr;
  return Json{{"active", image->gameObject().activeInHierarchy()},
              {"rgba", ColorJson(image->color)}};
}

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

Json DumpState(const Engine& engine, std::vector<std::string> events) {
  Json dump;
  dump["frame"] = engine.time().frameCount;
  dump["time"] = static_cast<float>(engine.time().time);
  dump["screen"] = engine.screenName();
  dump["gameMode"] = std::string(GameModeName(GameOrganizer::gameMode));
  dump["playScene"] = std::string(PlaySceneName(GameOrganizer::playScene));
  dump["overlay"] = OverlayJson(engine);
  dump["save"] = nullptr;
  dump["play"] = nullptr;
  dump["comic"] = nullptr;
  dump["menus"] = nullptr;
  dump["window"] = WindowJson(engine);
  dump["channels"] = nullptr;
  dump["events"] = events;
  // Names, paths and typed text come from outside and may not be UTF-8, which JSON must be.
  MakeStringsValidUtf8(dump);
  return dump;
}

Json DumpTree(const Engine& engine) {
  Json tree{{"screen", engine.screenName()},
            {"roots", ObjectsJson(engine.roots())},
            {"kept", ObjectsJson(engine.kept())}};
  MakeStringsValidUtf8(tree);  // object names come from screen files and from code
  return tree;
}

}  // namespace tempo
