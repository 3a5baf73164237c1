#include "app/prompts/error_box.h"

#include <QCoreApplication>

#include <exception>

#include "app/prompts/prompts.h"
#include "logic/app_title.h"
#include "logic/errors.h"
#include "logic/hidden_characters.h"

namespace cellforge::app {

QString errorBoxTitle() {
    return QString::fromStdString(
        applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void showErrorBox(const QString& message) {
    // A quoted text may hold characters that would show as nothing.
    const QString shown = QString::fromStdString(withHiddenCharactersShown(message.toStdString()));
    prompts().showError(errorBoxTitle(), shown + QLatin1Char('.'));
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
