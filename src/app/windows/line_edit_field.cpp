#include "app/windows/line_edit_field.h"

#include <QVariant>

#include "app/guard.h"

namespace cellforge::app {

LineEditField::LineEditField(QLineEdit* edit)
    : edit_(edit) {
    edit_->setProperty("tag", 0);
    // textChanged comes for the program's changes and the user's alike.
    connectGuarded(edit_, &QLineEdit::textChanged, edit_, [this] { notifyChanged(); });
}

std::string LineEditField::text() const {
    return edit_->text().toStdString();
}

void LineEditField::setText(std::string_view text) {
    const QString newText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (newText == edit_->text())
        return;
    edit_->setText(newText);
}

int LineEditField::tag() const {
    return edit_->property("tag").toInt();
}

void LineEditField::setTag(int tag) {
    edit_->setProperty("tag", tag);
}

} // namespace cellforge::app
