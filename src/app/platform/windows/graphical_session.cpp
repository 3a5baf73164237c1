#include "app/platform/graphical_session.h"

namespace cellforge::app {

bool graphicalSessionFound() {
    return true; // Windows draws on the desktop the program runs on.
}

} // namespace cellforge::app
