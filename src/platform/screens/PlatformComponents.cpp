#include "platform/Camera.hpp"
#include "platform/screens/ComponentRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace tempo {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Camera>("Camera");
}

}  // namespace tempo
