/*
 * Forwards an active main camera's viewport to the display; an inactive one's waits for OnEnable.
 */
#include "platform/Camera.hpp"

#include "platform/Engine.hpp"

namespace tempo {

void Camera::SetViewport(Rect viewport) {
  viewport_ = viewport;
  if (isMain && gameObject().activeInHierarchy()) engine().display().SetCameraViewport(viewport);
}

}  // namespace tempo
