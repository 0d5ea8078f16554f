#pragma once

#include <string>

#include "platform/Handle.hpp"
#include "platform/Listeners.hpp"
#include "platform/screens/ScreenReference.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace tempo {

// A one-line text field. A click gives it the keyboard with all of its text selected, so what
// the player types next replaces it; then typed text is added at the end and Backspace deletes
// the last character (or the selection). Return, or a press anywhere else, ends the edit.
//
// Its text component shows one line that keeps its end in view, cut off at the component's
// rectangle, with a caret while the field is being edited.
//
// onValueChanged runs after every change the player makes, onEndEdit when the edit ends.
// SetText from code tells nobody.
//
// The text is always well-formed UTF-8 of at most kMaxLength characters: ill-formed bytes in
// typed text (no keyboard gives them) are dropped, and so is what goes beyond the length.
class InputField : public ComponentOf<InputField, Selectable> {
 public:
  std::string_view TypeName() const override { return "InputField"; }
  void BindFields(FieldBinder& b) override;
  static void BindOperations(OperationBinder& b);

  // Characters (Unicode code points); enough for any line a field shows, few enough to draw.
  static constexpr std::size_t kMaxLength = 256;

  Optional<Text> textComponent;  // shows the field's text; kept in step with it

  Listeners<const std::string&> onValueChanged;
  Listeners<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Whether it has the keyboard: the event system's selected control.
  bool isFocused() const;

  void Awake() override { ShowText(); }

  bool SelectsOnClick() const override { return true; }
  void OnSelect() override;
  bool OnUpdateSelected(const Input& input) override;
  void OnDeselect() override;

 private:
  void ShowText();
  void Edit(const Input& input);

  std::string text_;
  bool allSelected_ = false;
  bool editing_ = false;  // between OnSelect and OnDeselect: the caret shows
};

}  // namespace tempo
