// GetComponent finds the engine's own kinds of component by a bit instead of by dynamic_cast:
// it must find exactly what dynamic_cast finds, for a class and for its base, on an object and
// on its copy.

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace {

// The first component of the object that is a T, found the slow way.
template <class T>
T* FirstByCast(const tempo::GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
void ExpectSameAsCast(const tempo::GameObject& object, const char* type) {
  SCOPED_TRACE(type);
  EXPECT_EQ(object.GetComponent<T>(), FirstByCast<T>(object));
}

void ExpectEveryKindAsCast(const tempo::GameObject& object) {
  ExpectSameAsCast<tempo::RectTransform>(object, "RectTransform");
  ExpectSameAsCast<tempo::Canvas>(object, "Canvas");
  ExpectSameAsCast<tempo::Graphic>(object, "Graphic");
  ExpectSameAsCast<tempo::Image>(object, "Image");
  ExpectSameAsCast<tempo::Text>(object, "Text");
  ExpectSameAsCast<tempo::Selectable>(object, "Selectable");
  ExpectSameAsCast<tempo::Button>(object, "Button");
  ExpectSameAsCast<tempo::Slider>(object, "Slider");
}

TEST(ComponentKinds, GetComponentFindsWhatADynamicCastFinds) {
  tempo::Engine engine;
  // Derived classes ahead of others of their base, so a lookup by the base's bit alone would
  // answer a Button with the Slider, an Image with the Text.
  tempo::GameObject& mixed = engine.CreateObject("Mixed");
  mixed.AddComponent<tempo::Slider>();
  mixed.AddComponent<tempo::Text>();
  mixed.AddComponent<tempo::Button>();
  mixed.AddComponent<tempo::Image>();
  mixed.AddComponent<tempo::RectTransform>();
  tempo::GameObject& bare = engine.CreateObject("Bare");
  tempo::GameObject& text = engine.CreateObject("Text");
  text.AddComponent<tempo::Text>();

  for (const tempo::GameObject* object : {&mixed, &bare, &text}) {
    SCOPED_TRACE(object->name());
    ExpectEveryKindAsCast(*object);
    const tempo::GameObject& copy = engine.Instantiate(*object);
    ExpectEveryKindAsCast(copy);
  }
  EXPECT_NE(mixed.GetComponent<tempo::Button>(), nullptr);
  EXPECT_EQ(bare.GetComponent<tempo::Graphic>(), nullptr);
}

}  // namespace
