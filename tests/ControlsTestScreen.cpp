/*
 * Builds a canvas with a button, a slider and a text field, and gives the screen's builder to the
 * engine under a name. Each control's handlers write a debug line and then change another object
 * of the tree: a mark is switched on or off, or an object is renamed. The handlers outlive the
 * functions that add them, so they hold handles to those objects and look them up at each event.
 */
#include "ControlsTestScreen.hpp"

#include <charconv>
#include <string>

#include "UiTestKit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace {

using tempo::GameObject;
using tempo::Handle;

// Without a format or precision, to_chars gives the shortest text that reads back as the same
// float, so 0.8f becomes "0.8" and not "0.800000012". It writes no terminating zero, so the string
// is built from the end pointer.
std::string Shortest(float value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void AddLabel(tempo::Engine& engine, GameObject& parent, std::string text) {
  GameObject& label = engine.CreateObject("Label", &parent);
  auto& shown = label.AddComponent<tempo::Text>();
  shown.text = std::move(text);
  shown.alignment = tempo::TextAlign::Center;
}

// A mark starts inactive, so its first appearance comes from a handler.
GameObject& AddMark(tempo::Engine& engine, GameObject& canvas, std::string name, float x) {
  GameObject& mark = uitest::AddPanel(engine, std::move(name), canvas, {x, 400}, {60, 60});
  mark.SetActive(false);
  return mark;
}

void AddButton(tempo::Engine& engine, GameObject& canvas) {
  GameObject& mark = AddMark(engine, canvas, "PressedMark", -500);
  GameObject& object = uitest::AddPanel(engine, "PressButton", canvas, {-500, 200}, {300, 100});
  AddLabel(engine, object, "Press");
  // The lambda keeps a handle because the mark may be gone by the time of a click; Get() then
  // gives null and only the log line is written.
  object.AddComponent<tempo::Button>().onClick.Add([&engine, mark = mark.handle()] {
    engine.log().Debug("pressed PressButton");
    if (GameObject* m = mark.Get()) m->SetActive(!m->activeSelf());
  });
}

void AddSlider(tempo::Engine& engine, GameObject& canvas) {
  GameObject& mark = AddMark(engine, canvas, "HighMark", 0);
  GameObject& object = uitest::AddPanel(engine, "VolumeSlider", canvas, {0, 0}, {600, 40});
  GameObject& area = uitest::AddElement(engine, "HandleArea", object, {0, 0}, {560, 40});
  GameObject& handle = uitest::AddPanel(engine, "Handle", area, {0, 0}, {40, 60});
  auto& slider = object.AddComponent<tempo::Slider>();
  slider.handleRect = Handle<tempo::RectTransform>(handle.GetComponent<tempo::RectTransform>());
  // The handlers are added after this, so the starting value reaches neither of them: the mark
  // stays off until the first release, although 0.8 is above 0.5.
  slider.SetValue(0.8f);
  slider.onDrag.Add([&engine](float v) { engine.log().Debug("slider drag " + Shortest(v)); });
  slider.onPointerUp.Add([&engine, mark = mark.handle()](float v) {
    engine.log().Debug("slider released " + Shortest(v));
    if (GameObject* m = mark.Get()) m->SetActive(v >= 0.5f);
  });
}

void AddField(tempo::Engine& engine, GameObject& canvas) {
  GameObject& echo = engine.CreateObject("Echo", &canvas);
  GameObject& echoed = engine.CreateObject("", &echo);
  GameObject& object = uitest::AddPanel(engine, "NameField", canvas, {0, -200}, {500, 80});
  GameObject& text = engine.CreateObject("Text", &object);
  auto& field = object.AddComponent<tempo::InputField>();
  field.textComponent = Handle<tempo::Text>(&text.AddComponent<tempo::Text>());
  field.SetText("nobody");
  // No handler is listening yet when the first text is set, so the starting name is copied by
  // hand.
  echoed.SetName(field.text());
  field.onValueChanged.Add([&engine, echoed = echoed.handle()](const std::string& t) {
    engine.log().Debug("field changed " + t);
    if (GameObject* e = echoed.Get()) e->SetName(t);
  });
}

void BuildControlsScreen(tempo::Engine& engine) {
  GameObject& canvas = uitest::AddCanvas(engine);
  uitest::AddPanel(engine, "Background", canvas, {0, 0}, {1920, 1080})
      .GetComponent<tempo::Image>()
      ->color = {0.3f, 0.3f, 0.3f, 1};
  AddButton(engine, canvas);
  AddSlider(engine, canvas);
  AddField(engine, canvas);
}

}  // namespace

void RegisterControlsTestScreen(tempo::Engine& engine) {
  engine.RegisterScreen("Controls", BuildControlsScreen);
}
