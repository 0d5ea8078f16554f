#pragma once

// The handler lists of the controls are the engine's one kind of handler list.
#include "platform/Listeners.hpp"
