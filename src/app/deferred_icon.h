#pragma once

#include <QIcon>

#include <functional>

namespace cellforge::app {

// An icon that `make` makes when it is first drawn or measured, for pictures
// that a window may never show: a hidden window's icon, or one that the
// platform never asks for. It is never null.
QIcon deferredIcon(std::function<QIcon()> make);

} // namespace cellforge::app
