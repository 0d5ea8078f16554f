#include "platform/ui/ScreenPainter.hpp"

namespace tempo {

// Until the screen's graphics are walked, the window shows black.
void PaintScreen(const Engine&, Painter& painter) {
  painter.Clear({0, 0, 0, 1});
}

}  // namespace tempo
