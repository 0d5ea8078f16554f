#pragma once

#include <optional>
#include <string_view>

#include "game/SingleInstance.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"

// The manual of the play screen: one set of pages per language under `Manuals`, in the order
// J, E, C1, C2. It opens on the first page of the current language; only the Japanese set is
// paged. One per play screen, reached through `manualWindow`.
class ManualWindow : public tempo::ComponentOf<ManualWindow>, public SingleInstance<ManualWindow> {
 public:
  std::string_view TypeName() const override { return "ManualWindow"; }

  void BindFields(tempo::FieldBinder& b) override {
    b.Ref("ManualWindowPanel", ManualWindowPanel);
    b.Ref("Manuals", Manuals);
  }
  static void BindOperations(tempo::OperationBinder& b) {
    b.Operation("Open", &ManualWindow::Open);
    b.Operation("Close", &ManualWindow::Close);
    b.Operation("OpenOrClose", &ManualWindow::OpenOrClose);
    b.Operation("GoNext", &ManualWindow::GoNext);
    b.Operation("GoBack", &ManualWindow::GoBack);
  }

  static constexpr auto& manualWindow = instance;

  void Awake() override { SetSingleton(); }
  void Start() override;

  bool IsOpening() const;
  void OpenOrClose();
  void Open();
  void Close();
  void GoNext();
  void GoBack();

  // The index of the chosen page set under `Manuals`, and of its first page shown; nothing
  // before the first Open.
  std::optional<int> NowManualIndex() const;
  std::optional<int> ShownPageIndex() const;

 private:
  static bool IsJapanese();
  void ShowOnlyPage(std::size_t index);

  tempo::Required<tempo::GameObject> ManualWindowPanel;
  tempo::Required<tempo::GameObject> Manuals;
  tempo::Handle<tempo::GameObject> nowManual;
};
