#pragma once

#include <QWidget>

#include <stdexcept>

namespace cellforge::app {

// The one `Part` that each window of the program holds as a direct child
// object (its geometry, its focus memory).
template <class Part> Part& windowPart(const QWidget* window) {
    auto* part = window->findChild<Part*>(QString(), Qt::FindDirectChildrenOnly);
    if (!part)
        throw std::logic_error("a window of the program was made without one of its parts");
    return *part;
}

} // namespace cellforge::app
