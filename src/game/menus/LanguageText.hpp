#pragma once

#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Text.hpp"

// A label of the play screen, which all four languages share: it puts the text of the stored
// language into the Text beside it, with that language, when the screen is built. A screen reloaded
// after a change of language shows the new one.
class LanguageText : public tempo::ComponentOf<LanguageText> {
 public:
  std::string_view TypeName() const override { return "LanguageText"; }

  void BindFields(tempo::FieldBinder& b) override {
    tempo::Text::LabelField(b, "J", J);
    tempo::Text::LabelField(b, "E", E);
    tempo::Text::LabelField(b, "C1", C1);
    tempo::Text::LabelField(b, "C2", C2);
  }

  void Awake() override;

 private:
  std::string J, E, C1, C2;
};
