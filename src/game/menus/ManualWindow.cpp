/*
 * Shows one page set, and one page in it, by switching game objects on and off, so their active
 * flags themselves record what is open and shown. Open picks the set for the stored language and
 * keeps it in nowManual, and paging then works on that set until the next Open. The language code
 * is not remembered but read again at each call.
 */
#include "game/menus/ManualWindow.hpp"

#include <array>

#include "game/menus/OnTop.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace {

// The page sets under Manuals, by language code.
constexpr std::array<std::string_view, 4> kSetCodes{"J", "E", "C1", "C2"};
// A damaged settings file may hold a code of no language; before any set was chosen the
// English one is shown rather than nothing.
constexpr std::size_t kFallbackSet = 1;

// The None returned before the settings are read matches no set. Otherwise the view points into
// the settings' own string, so use it at once rather than keep it.
std::string_view CurrentCode() {
  return DataManager::data ? std::string_view(DataManager::data->selectLang) : "None";
}

}  // namespace

void ManualWindow::Start() {
  ManualWindowPanel->SetActive(false);
}

bool ManualWindow::IsOpening() const {
  return ManualWindowPanel->activeSelf();
}

void ManualWindow::OpenOrClose() {
  if (IsOpening()) {
    Close();
  } else {
    Open();
  }
}

void ManualWindow::Open() {
  tempo::GameObject& sets = *Manuals;
  for (std::size_t i = 0; i < kSetCodes.size(); ++i) {
    if (CurrentCode() == kSetCodes[i]) {
      nowManual = tempo::HandleTo(sets.Child(i));
      break;
    }
  }
  // With an unknown code an earlier choice stays in nowManual; this covers only the case where
  // there is none.
  if (!nowManual) nowManual = tempo::HandleTo(sets.Child(kFallbackSet));
  PutOnTop(*this);
  ManualWindowPanel->SetActive(true);
  // The set of a previously used language may still be on.
  for (const auto& set : sets.children()) set->SetActive(false);
  if (!nowManual) return;
  nowManual->SetActive(true);
  ShowOnlyPage(0);
}

void ManualWindow::Close() {
  ManualWindowPanel->SetActive(false);
}

void ManualWindow::GoNext() {
  if (!IsJapanese() || !nowManual) return;
  tempo::GameObject* first = nowManual->Child(0);
  // From the first page this turns to the second; the next press finds the first one off and
  // closes the manual.
  if (first && first->activeSelf()) {
    first->SetActive(false);
    if (tempo::GameObject* second = nowManual->Child(1)) second->SetActive(true);
  } else {
    Close();
  }
}

void ManualWindow::GoBack() {
  if (!IsJapanese() || !nowManual) return;
  ShowOnlyPage(0);
}

bool ManualWindow::IsJapanese() {
  return CurrentCode() == "J";
}

void ManualWindow::ShowOnlyPage(std::size_t index) {
  for (const auto& page : nowManual->children()) page->SetActive(false);
  if (tempo::GameObject* page = nowManual->Child(index)) page->SetActive(true);
}

std::optional<int> ManualWindow::NowManualIndex() const {
  const tempo::GameObject* chosen = nowManual.Get();
  if (!chosen) return std::nullopt;
  for (std::size_t i = 0; i < Manuals->ChildCount(); ++i) {
    if (Manuals->Child(i) == chosen) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> ManualWindow::ShownPageIndex() const {
  const tempo::GameObject* chosen = nowManual.Get();
  if (!chosen) return std::nullopt;
  for (std::size_t i = 0; i < chosen->ChildCount(); ++i) {
    // This is the page's own flag, which Close leaves alone, so a closed manual still reports the
    // page it was on.
    if (chosen->Child(i)->activeSelf()) return static_cast<int>(i);
  }
  return std::nullopt;
}
