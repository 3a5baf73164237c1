#pragma once

#include <cstdlib>

namespace cellforge::bench {

// Benchmarks are measured offscreen unless the caller asked for a platform.
inline void useOffscreenUnlessChosen() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

} // namespace cellforge::bench
