#pragma once

#include <string_view>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/screens/FieldBinder.hpp"

// Shows the start control of the play screen while the character waits in its first animation,
// so that a new player sees what to press, and takes it away once the dance has begun.
class StartPrompt : public tempo::ComponentOf<StartPrompt> {
 public:
  std::string_view TypeName() const override { return "StartPrompt"; }
  void BindFields(tempo::FieldBinder& b) override { b.Ref("prompt", prompt); }

  void Update() override;

 private:
  tempo::Required<tempo::GameObject> prompt;
};
