#include "app/png_resource.h"

#include <QImageReader>

namespace cellforge::app {

QPixmap pngPixmap(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon pngIcon(const QString& path) {
    return QIcon(pngPixmap(path));
}

} // namespace cellforge::app
