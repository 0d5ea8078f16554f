#include "game/GameComponents.hpp"

#include "game/DemoScreen.hpp"
#include "game/OverlayUI.hpp"

void RegisterGameComponents(tempo::ComponentRegistry& registry) {
  registry.Register<OverlayUI>("OverlayUI");
  registry.Register<DemoScreen>("DemoScreen");
}
