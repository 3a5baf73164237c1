#pragma once

#include <QSize>

#include <array>

#include "logic/placement.h"

namespace cellforge::app {

// What the windows show of one kind of object: its tab in the main window and
// its placement dialog.
struct KindDesign {
    cellforge::Kind kind;
    const char* tabCaption;
    const char* dialogCaption;
    // The dialog's client area below its menu bar.
    QSize clientSize;
    bool maximizable;
    // The dialog's own window icon; null for the application's.
    const char* icon;
    // The label of each field, in the order of Role; null where the kind has no such field.
    std::array<const char*, cellforge::kRoleCount> labels;
};

const KindDesign& kindDesign(cellforge::Kind kind);

} // namespace cellforge::app
