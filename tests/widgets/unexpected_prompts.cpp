// Linked into every widget test: until a test puts a fake (FakePrompts,
// FakeFontChooser) or a ModalHandler in place, an error box or a font dialog
// fails the running test at once, with what it would have shown, instead of
// waiting modally for a click that never comes.

#include <QCoreApplication>
#include <QTest>

#include "app/look/font_chooser.h"
#include "app/prompts/prompts.h"

namespace {

class UnexpectedPrompts final : public cellforge::app::Prompts {
public:
    void showError(const QString& title, const QString& text) override {
        QTest::qFail(
            qPrintable(QStringLiteral("an unexpected error box: %1 | %2").arg(title, text)),
            __FILE__, __LINE__);
    }
    // A beep asks nothing of the user; tests that count them put FakePrompts in place.
    void beep() override {}
};

class UnexpectedFontChooser final : public cellforge::app::FontChooser {
public:
    std::optional<cellforge::app::FontChoice>
    chooseFont(const cellforge::app::FontChoice&) override {
        QTest::qFail("an unexpected font dialog", __FILE__, __LINE__);
        return std::nullopt;
    }
};

void refuseUnexpectedPrompts() {
    static UnexpectedPrompts unexpectedBox;
    static UnexpectedFontChooser unexpectedFontDialog;
    cellforge::app::setPrompts(&unexpectedBox);
    cellforge::app::setFontChooser(&unexpectedFontDialog);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(refuseUnexpectedPrompts)
