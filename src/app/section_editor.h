#pragma once

#include <QPlainTextEdit>

#include <string_view>

#include "logic/section_text.h"

namespace cellforge::app {

// A section editor on the screen: a plain text editor that counts, appends and
// clears by the same rules as the text model. Its document keeps blocks; as a
// text its line breaks are CR LF.
class SectionEditor final : public QPlainTextEdit, public cellforge::Section {
    Q_OBJECT
public:
    explicit SectionEditor(QWidget* parent = nullptr);

    int lineCount() const override;
    void appendLine(std::string_view line) override;
    void clear() override;

    // The whole text with CR LF line breaks, as the user would copy it.
    QString sectionText() const;

    // Replaces the whole text, as the user's editing would (CR LF or LF breaks).
    void setSectionText(const QString& text);

    // Holds the editor for one run of appended lines: one edit block, and the
    // caret moved and scrolled to once, at the end, also when the run stops on
    // an error.
    class RunScope {
    public:
        explicit RunScope(SectionEditor& editor);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        SectionEditor& editor_;
    };

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    void moveCaretToEnd();

    int runDepth_ = 0;
};

} // namespace cellforge::app
