#pragma once

#include <cstdint>

// The pictures of the finish button, by the state of the finish. 0 names no state.
enum class FinishState : std::int32_t { Charing = 1, Finishing = 2, Finished = 3 };
