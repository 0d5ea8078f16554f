#include "game/menus/LanguageText.hpp"

#include "game/persistence/DataManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Text.hpp"

void LanguageText::Awake() {
  auto* label = gameObject().GetComponent<tempo::Text>();
  if (!label) return;
  const std::string code = DataManager::data ? DataManager::data->selectLang : "None";
  // The language goes with the text: the same characters take other forms in the Chinese faces.
  if (code == "J") {
    label->text = J;
    label->language = "J";
  } else if (code == "C1") {
    label->text = C1;
    label->language = "C1";
  } else if (code == "C2") {
    label->text = C2;
    label->language = "C2";
  } else {
    label->text = E;  // English also for a code of no language
    label->language = "E";
  }
}
