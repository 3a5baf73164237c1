#include "app/prompts/prompts.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

#include "app/prompts/modal.h"

namespace cellforge::app {

namespace {

// A word too long for the widest box that QMessageBox makes (255 digits of a
// field) is cut at the box's edge: the box grows no wider than part of the
// screen, and its plain-text label breaks lines only between words (seen on
// Qt 6.4.2 and 6.8.2). A zero-width space every so many characters of a long
// word lets it break there; it shows nothing, and screen readers pass over it.
QString wrappableAnywhere(const QString& text) {
    constexpr qsizetype kWrapEvery = 32;
    QString result;
    qsizetype wordLength = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            wordLength = 0;
        } else if (++wordLength > kWrapEvery && !c.isLowSurrogate()) {
            result += QChar(0x200B);
            wordLength = 1;
        }
        result += c;
    }
    return result;
}

class ScreenPrompts final : public Prompts {
public:
    void showError(const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, title, wrappableAnywhere(text), QMessageBox::Ok);
        box.setObjectName(QStringLiteral("ErrorBox"));
        // A field's text may look like markup; the box shows it as it stands.
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        runModal(box, true);
    }

    void beep() override { QApplication::beep(); }
};

Prompts*& replacement() {
    static Prompts* installed = nullptr;
    return installed;
}

} // namespace

Prompts& prompts() {
    static ScreenPrompts screen;
    return replacement() ? *replacement() : screen;
}

Prompts* setPrompts(Prompts* newReplacement) {
    return std::exchange(replacement(), newReplacement);
}

} // namespace cellforge::app
