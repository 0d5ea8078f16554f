#include "game/flow/LanguageSelect.hpp"

#include <array>

#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

bool LanguageSelect::IsLanguage(std::string_view code) {
  for (std::string_view known : kLanguageCodes)
    if (code == known) return true;
  return false;
}

std::string LanguageSelect::StoredLanguage() {
  return DataManager::data ? DataManager::data->selectLang : "None";
}

void LanguageSelect::Awake() {
  engine().SetTargetFrameRate(tempo::kFrameRate);
  // The runner reads the settings before the first screen, whichever it is; reading them again
  // would only repeat what it warned about.
  if (!DataManager::data) DataManager::Init(engine());
  CheckLangu();
}

// A stored code that names no title screen (a file edited by hand) counts as no choice yet:
// the window asks again rather than loading a screen that does not exist.
void LanguageSelect::CheckLangu() {
  const std::string code = StoredLanguage();
  if (!IsLanguage(code)) {
    ShowLanguageWindow();
    return;
  }
  engine().LoadScreen(titleScene + code);
}

void LanguageSelect::ShowLanguageWindow() {
  LangWindow->localScale = {1, 0};
  LangWindow->gameObject().SetActive(true);
  engine().tweens().Play(*this, LangWindow->ScaleYTo(1, 0.3f));
}

void LanguageSelect::SelectLanguage(const std::string& language) {
  if (isSelected || !DataManager::data) return;
  isSelected = true;
  DataManager::data->selectLang = language;
  DataManager::Save(engine());
  tempo::Sequence sequence;
  sequence.Append(LangWindow->ScaleYTo(0, 0.3f)).AppendInterval(0.5f).AppendCallback([this] {
    engine().LoadScreen(titleScene + StoredLanguage());
  });
  engine().tweens().Play(*this, std::move(sequence));
}
