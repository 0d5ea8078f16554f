/*
 * Declares a window component that is wired up by name: BindFields ties the objects, the buttons
 * and the image lists to its members, and BindOperations offers opening, closing and choosing a
 * language as named operations. Awake uses the same close as the bound operation, so start-up and
 * a later close share one path.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"
#include "platform/ui/Button.hpp"

// The play screen's language list, opened from the option menu: four buttons in the order
// J, E, C2, C1, the current language marked. Choosing another language saves it and reloads
// the play screen in that language.
class SelectLangWindow : public tempo::ComponentOf<SelectLangWindow> {
 public:
  std::string_view TypeName() const override { return "SelectLangWindow"; }

  void BindFields(tempo::FieldBinder& b) override {
    // The quoted names are the keys the binder works with, so renaming a member leaves its key as
    // it is.
    b.Ref("selectLangButton", selectLangButton);
    b.Ref("Panel", Panel);
    b.Ref("Langs", Langs);
    b.RefList("buttons", buttons);
    b.Field("selectLangButtonImages", selectLangButtonImages);
    b.Field("JapaneseImages", JapaneseImages);
    b.Field("EnglishImages", EnglishImages);
    b.Field("ChineseSimplifiedImages", ChineseSimplifiedImages);
    b.Field("ChineseTraditionalImages", ChineseTraditionalImages);
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("OnPushSelectLangWindow", &SelectLangWindow::OnPushSelectLangWindow);
    b.Operation("CloseSelectLangWindow", &SelectLangWindow::CloseSelectLangWindow);
    // The chosen language arrives as the operation's text argument, not as a position in
    // `buttons`.
    b.Operation("OnPushChangeLang", &SelectLangWindow::OnPushChangeLang);
  }

  void Awake() override { CloseSelectLangWindow(); }

  void OnPushSelectLangWindow();
  void CloseSelectLangWindow();
  void OnPushChangeLang(const std::string& language);

  bool IsOpen() const;

 private:
  // Static, so it sees only what it is handed: the caller picks both the button and the image list
  // that `index` counts into.
  static void ShowSprite(tempo::Button& button, const std::vector<std::string>& sprites,
                         std::size_t index);

  tempo::Required<tempo::Button> selectLangButton;
  tempo::Required<tempo::GameObject> Panel;
  tempo::Required<tempo::GameObject> Langs;
  std::vector<tempo::Required<tempo::Button>> buttons;
  std::vector<std::string> selectLangButtonImages;
  std::vector<std::string> JapaneseImages;
  std::vector<std::string> EnglishImages;
  std::vector<std::string> ChineseSimplifiedImages;
  std::vector<std::string> ChineseTraditionalImages;
};
