/*
 * Opens the language list, marks the stored language in it and, on a new choice, saves the code
 * and asks the play screen's controller to restart. Buttons and pictures are matched by position:
 * a language's place in the marks table is its button's index, and entry 1 of a sprite list is the
 * picture for the open or marked state. IsOpen reads the panel's active flag, so no separate state
 * needs keeping in step.
 */
#include "game/menus/SelectLangWindow.hpp"

#include "game/menus/OnTop.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Image.hpp"

void SelectLangWindow::ShowSprite(tempo::Button& button, const std::vector<std::string>& sprites,
                                  std::size_t index) {
  // A sprite list that is too short leaves the picture as it was.
  if (index >= sprites.size()) return;
  if (auto* image = button.gameObject().GetComponent<tempo::Image>())
    image->sprite = sprites[index];
}

void SelectLangWindow::OnPushSelectLangWindow() {
  PutOnTop(*this);
  Panel->SetActive(true);
  Langs->SetActive(true);
  ShowSprite(*selectLangButton, selectLangButtonImages, 1);
  for (const auto& button : buttons) button->interactable = true;
  // Without settings the list still opens, with no language newly marked.
  if (!DataManager::data) return;
  // The list's own order, which is not the manual's: J, E, C2, C1.
  const std::string& code = DataManager::data->selectLang;
  const std::pair<std::string_view, const std::vector<std::string>*> marks[] = {
      {"J", &JapaneseImages},
      {"E", &EnglishImages},
      {"C2", &ChineseSimplifiedImages},
      {"C1", &ChineseTraditionalImages}};
  // For C2 the match comes at i = 2, so buttons[2] gets entry 1 of ChineseSimplifiedImages.
  for (std::size_t i = 0; i < std::size(marks); ++i) {
    if (code != marks[i].first) continue;
    if (i < buttons.size()) ShowSprite(*buttons[i], *marks[i].second, 1);
    return;
  }
}

void SelectLangWindow::CloseSelectLangWindow() {
  ShowSprite(*selectLangButton, selectLangButtonImages, 0);
  Panel->SetActive(false);
  Langs->SetActive(false);
}

void SelectLangWindow::OnPushChangeLang(const std::string& language) {
  if (!DataManager::data || language == DataManager::data->selectLang) return;
  DataManager::data->selectLang = language;
  DataManager::Save(engine());
  // LanguageText reads the stored code when a screen is built, so the code must be changed before
  // the restart.
  if (PlayManager* manager = PlayManager::playManager.Get()) manager->RestartSceneSelectLanguage();
}

bool SelectLangWindow::IsOpen() const {
  return Panel->activeSelf();
}
