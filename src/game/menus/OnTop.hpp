#pragma once

#include "platform/Component.hpp"
#include "platform/Engine.hpp"

// The play screen's windows are siblings on one canvas: the one that opens last goes after the
// others, so that it is drawn over them and takes the pointer, whatever opened before it.
inline void PutOnTop(tempo::Component& window) {
  window.engine().SetAsLastSibling(window.gameObject());
}
