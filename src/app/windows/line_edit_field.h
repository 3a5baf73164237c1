#pragma once

#include <QLineEdit>

#include "logic/text_field.h"

namespace cellforge::app {

// A dialog field on the screen for the dialog logic. The filled flag is kept in
// the line edit's "tag" property, where the field's integer tag lives.
class LineEditField final : public cellforge::TextField {
public:
    explicit LineEditField(QLineEdit* edit);

    std::string text() const override;
    void setText(std::string_view text) override;
    int tag() const override;
    void setTag(int tag) override;

private:
    QLineEdit* edit_;
};

} // namespace cellforge::app
