#include "platform/ui/InputField.hpp"

#include "platform/Engine.hpp"
#include "platform/Input.hpp"

namespace tempo {

namespace {

// Removes the last UTF-8 character: its continuation bytes, then its lead byte.
void EraseLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  ShowText();
}

// A field shows one line that keeps its end in view, with a caret while it is being edited.
void InputField::ShowText() {
  Text* shown = textComponent.Get();
  if (!shown) return;
  shown->text = text_;
  shown->fieldLine = true;
  shown->caret = editing_;
}

bool InputField::isFocused() const {
  return TakesPointer() && engine().eventSystem().selected() == this;
}

void InputField::OnSelect() {
  allSelected_ = true;
  editing_ = true;
  ShowText();
}

bool InputField::OnUpdateSelected(const Input& input) {
  Edit(input);
  if (!input.KeyWentDown(Key::Return)) return true;
  OnDeselect();
  return false;
}

void InputField::Edit(const Input& input) {
  const bool erase = input.KeyWentDown(Key::Backspace);
  const std::string_view typed = input.TypedText();
  if (!erase && typed.empty()) return;
  const std::string before = text_;
  if (allSelected_) {
    text_.clear();
    allSelected_ = false;
  } else if (erase) {
    EraseLastCharacter(text_);
  }
  text_ += typed;
  if (text_ == before) return;
  ShowText();
  const std::string changed = text_;
  onValueChanged.Invoke(changed);
}

void InputField::OnDeselect() {
  allSelected_ = false;
  editing_ = false;
  ShowText();
  const std::string ended = text_;
  onEndEdit.Invoke(ended);
}

}  // namespace tempo
