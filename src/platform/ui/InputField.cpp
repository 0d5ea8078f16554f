#include "platform/ui/InputField.hpp"

#include "platform/Engine.hpp"
#include "platform/Input.hpp"
#include "platform/Utf8.hpp"

namespace tempo {

namespace {

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Removes the last UTF-8 character: its continuation bytes, then its lead byte.
void EraseLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// The well-formed characters of the bytes; each byte where an ill-formed sequence starts is
// dropped, and the search goes on after it.
std::string WellFormedPart(std::string_view bytes) {
  std::string kept;
  while (const std::optional<std::size_t> bad = FindInvalidUtf8(bytes)) {
    kept.append(bytes.substr(0, *bad));
    bytes.remove_prefix(*bad + 1);
  }
  kept.append(bytes);
  return kept;
}

// Cuts well-formed text after its first `count` characters.
void KeepFirstCharacters(std::string& text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsContinuation(text[at])) continue;
    if (characters++ == count) return text.resize(at);
  }
}

}  // namespace

void InputField::SetText(std::string text) {
  text_ = WellFormedPart(text);
  KeepFirstCharacters(text_, kMaxLength);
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
  const std::string typed = WellFormedPart(input.TypedText());
  if (!erase && typed.empty()) return;
  const std::string before = text_;
  if (allSelected_) {
    text_.clear();
    allSelected_ = false;
  } else if (erase) {
    EraseLastCharacter(text_);
  }
  text_ += typed;
  KeepFirstCharacters(text_, kMaxLength);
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
