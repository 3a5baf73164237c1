#include "app/prompts/prompts.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

#include "app/prompts/breakable_text.h"
#include "app/prompts/modal.h"

namespace cellforge::app {

namespace {

class ScreenPrompts final : public Prompts {
public:
    void showError(const QString& title, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, title, breakableAnywhere(text), QMessageBox::Ok);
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
