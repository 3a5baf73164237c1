#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <exception>

#include "app/modal.h"
#include "logic/app_title.h"
#include "logic/errors.h"

namespace cellforge::app {

namespace {

ErrorBoxHook& hook() {
    static ErrorBoxHook installed;
    return installed;
}

} // namespace

QString errorBoxTitle() {
    return QString::fromStdString(
        applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void setErrorBoxHook(ErrorBoxHook newHook) {
    hook() = std::move(newHook);
}

void showErrorBox(const QString& message) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QString title = errorBoxTitle();
    const QString text = message + QLatin1Char('.');
    if (hook()) {
        hook()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    runModal(box, true);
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
