#pragma once

#include <string>

#include "platform/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace uitest {

// A root with a Canvas: the 1920 x 1080 reference canvas.
inline tempo::GameObject& AddCanvas(tempo::Engine& engine, std::string name = "Canvas") {
  tempo::GameObject& canvas = engine.CreateObject(std::move(name));
  canvas.AddComponent<tempo::Canvas>();
  return canvas;
}

// An element at `position` (layout units from the parent's centre, y up) of the given size.
inline tempo::GameObject& AddElement(tempo::Engine& engine, std::string name,
                                     tempo::GameObject& parent, tempo::Vec2 position,
                                     tempo::Vec2 size) {
  tempo::GameObject& object = engine.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<tempo::RectTransform>();
  rect.anchoredPosition = position;
  rect.size = size;
  return object;
}

// An element with an Image that catches the pointer.
inline tempo::GameObject& AddPanel(tempo::Engine& engine, std::string name,
                                   tempo::GameObject& parent, tempo::Vec2 position,
                                   tempo::Vec2 size) {
  tempo::GameObject& object = AddElement(engine, std::move(name), parent, position, size);
  object.AddComponent<tempo::Image>();
  return object;
}

}  // namespace uitest
