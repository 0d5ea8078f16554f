#include "backends/headless/HeadlessHost.hpp"

namespace tempo {

void HeadlessHost::RunFrame() {
  engine_.RunFrame(frameSeconds_);
  if (auto request = engine_.display().TakeWindowRequest()) Resize(*request);
}

}  // namespace tempo
