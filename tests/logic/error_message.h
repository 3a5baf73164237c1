#pragma once

#include <string>

#include "logic/errors.h"

namespace cellforge::testing {

// The message of the error E that `action` raises, or "(no error)" when it
// raises none, so that a missing error fails the comparison instead of
// passing unchecked.
template <class E = Error, class Action> std::string messageOf(Action&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.message();
    }
    return "(no error)";
}

} // namespace cellforge::testing
