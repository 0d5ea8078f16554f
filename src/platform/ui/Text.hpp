#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Math.hpp"
#include "platform/ui/Graphic.hpp"

namespace tempo {

// A line (or a wrapped paragraph) of UTF-8 text laid out inside its object's rectangle.
// Labels let the pointer through unless raycastTarget is switched on.
class Text : public ComponentOf<Text, Graphic> {
 public:
  using KindClass = Text;  // what kKind stands for (a derived class is not it)
  static constexpr std::uint16_t kKind = component_kind::kText;
  Text() {
    raycastTarget = false;
    AddKind(kKind);
  }
  std::string_view TypeName() const override { return "Text"; }
  void BindFields(FieldBinder& b) override;

  std::string text;
  // The most characters a screen file may give a label: some pages of text, far more than any
  // rectangle of a screen shows, and little enough that laying one out stays quick.
  static constexpr std::size_t kMaxCharacters = 4096;
  // A label's text from a screen file, of at most kMaxCharacters: for this component's `text`
  // and for the components that hold a label's text for it.
  static void LabelField(FieldBinder& b, std::string_view key, std::string& value);
  float fontSize = 36;  // the height of a line, in layout units
  Color color{0, 0, 0, 1};
  TextAlign alignment = TextAlign::Left;
  // The game's language code of the text ("J", "E", "C1", "C2"), which picks the font's face:
  // Traditional and Simplified Chinese have their own. Empty draws the Japanese face.
  std::string language;
  // Set by the text field that shows its text here: one line that keeps its end in view, cut
  // off at the rectangle, with a caret while the field is being edited.
  bool fieldLine = false;
  bool caret = false;

  void Paint(Painter& painter, const PaintPlacement& placement) override;
};

}  // namespace tempo
