#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/RectTransform.hpp"

// The boot screen's language chooser. It reads the settings before any other component of the
// screen and goes straight on to the title of the stored language, or, on the first run, opens
// the language window and waits for a choice.
class LanguageSelect : public tempo::ComponentOf<LanguageSelect> {
 public:
  LanguageSelect() { SetExecutionOrder(-1); }
  std::string_view TypeName() const override { return "LanguageSelect"; }
  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("LangWindow", LangWindow);
    for (std::string_view code : kLanguageCodes) b.LoadsScreen(titleScene + std::string(code));
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("SelectLanguage", &LanguageSelect::SelectLanguage);
  }

  // The codes that name a title and a story screen.
  static constexpr std::array<std::string_view, 4> kLanguageCodes{"J", "E", "C1", "C2"};
  // One of kLanguageCodes.
  static bool IsLanguage(std::string_view code);
  // The stored code, or "None" before the settings are read.
  static std::string StoredLanguage();

  void Awake() override;

  void CheckLangu();
  void ShowLanguageWindow();
  // Only the first press counts: the ones during the 0.8 s before the title loads are ignored,
  // so that one choice is saved and one title screen loaded.
  void SelectLanguage(const std::string& language);

 private:
  tempo::Required<tempo::RectTransform> LangWindow;
  const std::string titleScene = "Title";
  bool isSelected = false;
};
