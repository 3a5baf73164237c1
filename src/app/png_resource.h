#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace cellforge::app {

// The program's own pictures are PNG files among its resources. Read as PNG
// outright, they need none of the image format plug-ins, which the toolkit
// would otherwise load, one after another, to ask each whether it reads the
// file.
QPixmap pngPixmap(const QString& path);
QIcon pngIcon(const QString& path);

} // namespace cellforge::app
