#include "app/section_editor.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace cellforge::app {

namespace {

QString withCrLf(QString text) {
    // The document separates blocks with U+2029; a copy of the text has \n.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

SectionEditor::SectionEditor(QWidget* parent)
    : QPlainTextEdit(parent) {
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // Always-on scroll bars spare a whole re-layout after a long run.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

int SectionEditor::lineCount() const {
    const QTextDocument* doc = document();
    const bool lastEmpty = doc->lastBlock().length() <= 1;
    return doc->blockCount() - (lastEmpty ? 1 : 0);
}

void SectionEditor::appendLine(std::string_view line) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // An empty last block is the empty rest after a line break.
    if (document()->lastBlock().length() <= 1) {
        cursor.insertText(text);
        cursor.insertBlock();
    } else {
        cursor.insertBlock();
        cursor.insertText(text);
    }
    if (runDepth_ == 0)
        moveCaretToEnd();
}

void SectionEditor::clear() {
    QPlainTextEdit::clear();
}

QString SectionEditor::sectionText() const {
    return withCrLf(document()->toRawText());
}

void SectionEditor::setSectionText(const QString& text) {
    setPlainText(text);
    moveCaretToEnd();
}

void SectionEditor::moveCaretToEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* SectionEditor::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(withCrLf(textCursor().selectedText()));
    return data;
}

SectionEditor::RunScope::RunScope(SectionEditor& editor)
    : editor_(editor) {
    if (editor_.runDepth_++ == 0)
        QTextCursor(editor_.document()).beginEditBlock();
}

SectionEditor::RunScope::~RunScope() {
    if (--editor_.runDepth_ == 0) {
        QTextCursor(editor_.document()).endEditBlock();
        editor_.moveCaretToEnd();
    }
}

} // namespace cellforge::app
