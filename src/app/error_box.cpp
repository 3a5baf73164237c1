#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <exception>

#include "app/window_switch.h"
#include "logic/app_title.h"
#include "logic/errors.h"

namespace cellforge::app {

namespace {
ErrorBoxHook& hook() {
    static ErrorBoxHook installed;
    return installed;
}
} // namespace

QString applicationTitle() {
    const QByteArray path = QCoreApplication::applicationFilePath().toUtf8();
    return QString::fromStdString(cellforge::applicationTitle(path.toStdString()));
}

std::unique_ptr<QMessageBox> createErrorBox(const QString& message) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, applicationTitle(),
                                             message + QLatin1Char('.'), QMessageBox::Ok);
    box->setObjectName(QStringLiteral("ErrorBox"));
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void setErrorBoxHook(ErrorBoxHook newHook) {
    hook() = std::move(newHook);
}

void showErrorBox(const QString& message) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (hook()) {
        hook()(applicationTitle(), message + QLatin1Char('.'));
        return;
    }
    const auto box = createErrorBox(message);
    runModal(*box, true);
}

namespace detail {

void showCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const cellforge::Error& error) {
            showErrorBox(QString::fromStdString(error.message()));
        } catch (const std::exception& error) {
            showErrorBox(QString::fromUtf8(error.what()));
        } catch (...) {
            showErrorBox(QStringLiteral("Unknown error"));
        }
    } catch (...) {
        // Nothing is left to tell the user with; the event loop goes on.
    }
}

} // namespace detail

} // namespace cellforge::app
