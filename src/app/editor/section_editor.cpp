#include "app/editor/section_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

#include "app/clipboard/clipboard_input.h"
#include "app/editor/hidden_marks.h"
#include "app/editor/soft_breaks.h"
#include "app/windows/wait_cursor.h"

namespace cellforge::app {

namespace {

// The document separates blocks with U+2029, a copy of its text with \n; the
// section's line break is CR LF. One pass into a string of the final size
// (replace() with a longer text moves the whole rest once per batch of matches).
QString withCrLf(QStringView text) {
    const auto isBreak = [](QChar c) { return c == QChar::ParagraphSeparator || c == u'\n'; };
    const qsizetype breaks = std::count_if(text.cbegin(), text.cend(), isBreak);
    if (breaks == 0)
        return text.toString();
    QString result(text.size() + breaks, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        if (isBreak(c)) {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    return result;
}

} // namespace

SectionEditor::SectionEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , softBreaks_(new SoftBreaks(*this)) {
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // Always-on scroll bars spare a whole re-layout after a long run.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    takeClipboardInput(this);
    connect(document(), &QTextDocument::contentsChange, this, [this] { ++revision_; });
}

bool SectionEditor::endsWithLineBreak() const {
    if (run_ && run_->endKnown_)
        return run_->endsWithLineBreak_;
    // An empty last block is the empty rest after a line break, unless it is
    // an empty row that the next tidy takes out.
    const QTextBlock last = document()->lastBlock();
    return last.length() <= 1 && !SoftBreaks::startsRow(last);
}

int SectionEditor::lineCount() const {
    const int pending = run_ ? run_->pendingBreaks_ : 0;
    return document()->blockCount() + pending - softBreaks_->count() -
           (endsWithLineBreak() ? 1 : 0);
}

void SectionEditor::appendLine(std::string_view line) {
    const bool breakBefore = !endsWithLineBreak();
    if (run_ && run_->batch(line, breakBefore))
        return;
    if (run_)
        run_->flush();

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    if (breakBefore) {
        cursor.insertBlock();
        cursor.insertText(text);
    } else {
        cursor.insertText(text);
        cursor.insertBlock();
    }
    if (run_) {
        // Such a line may hold characters that the document takes as breaks.
        run_->endKnown_ = false;
        return;
    }
    moveCaretToEnd();
}

void SectionEditor::clear() {
    QPlainTextEdit::clear();
}

void SectionEditor::readLines(cellforge::LineReader& reader) const {
    if (softBreaks_->count() > 0) {
        // Rows of a long line are one line, as sectionText() has it.
        const QString text = sectionText();
        const auto whole = std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                               static_cast<std::size_t>(text.size()));
        for (std::size_t start = 0; start < whole.size();) {
            const std::size_t end = std::min(whole.find(u"\r\n", start), whole.size());
            reader.line(whole.substr(start, end - start));
            start = end + 2;
        }
        return;
    }
    // The document's whole text in one copy, its blocks apart as
    // sectionText() has them: far quicker than a string for each block.
    const QString text = document()->toRawText();
    reader.paragraphs(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
}

QString SectionEditor::sectionText() const {
    if (softBreaks_->count() > 0)
        return softBreaks_->text(0, document()->characterCount() - 1);
    return withCrLf(document()->toRawText());
}

void SectionEditor::setSectionText(const QString& text) {
    QPlainTextEdit::clear();
    QTextCursor cursor(document());
    softBreaks_->insert(cursor, text);
    moveCaretToEnd();
}

void SectionEditor::selectWholeText() {
    selectAll();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void SectionEditor::pasteText(const QString& text) {
    QMimeData data;
    data.setText(text);
    insertFromMimeData(&data);
}

void SectionEditor::moveCaretToEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void SectionEditor::keyPressEvent(QKeyEvent* event) {
    if (softBreaks_->stepOver(*event)) {
        event->accept();
        return;
    }
    handleKey(event);
    softBreaks_->tidyEdits();
}

void SectionEditor::handleKey(QKeyEvent* event) {
    // Qt writes U+2028 for Shift+Enter, which the document keeps inside the
    // block, and nothing for Ctrl+Enter; here each of them is the plain Enter,
    // a new block. (QPlainTextEdit on Qt 6.4.2 and 6.8.2 alike.)
    const Qt::KeyboardModifiers enterModifiers = Qt::ShiftModifier | Qt::ControlModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~(enterModifiers | Qt::KeypadModifier)) != 0) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent plainEnter(QEvent::KeyPress, event->key(), event->modifiers() & ~enterModifiers,
                         QStringLiteral("\r"), event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&plainEnter);
    event->setAccepted(plainEnter.isAccepted());
}

void SectionEditor::inputMethodEvent(QInputMethodEvent* event) {
    QPlainTextEdit::inputMethodEvent(event);
    softBreaks_->tidyEdits();
}

void SectionEditor::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const QRect area = event->rect();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
        if (place.top() > area.bottom())
            break;
        if (place.bottom() >= area.top())
            paintHiddenMarks(painter, block, place.topLeft());
    }
}

bool SectionEditor::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTextBlock block = cursorForPosition(help->pos()).block();
    const QPointF origin = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    if (const std::optional<QString> told = hiddenMarkAt(block, origin, help->pos()))
        QToolTip::showText(help->globalPos(), *told, viewport());
    else
        QToolTip::hideText();
    return true;
}

void SectionEditor::resizeEvent(QResizeEvent* event) {
    // For a new width the base lays out every block again and gives each one
    // a layout object of its own, though no line wraps here: after a long run
    // a pause when the tab is first shown or the window resized. (The base is
    // QPlainTextEdit; Qt 6.4.2 and 6.8.2 alike, bench_editor ShowTabAfterRun.)
    QResizeEvent sameWidth(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QPlainTextEdit::resizeEvent(&sameWidth);
}

QMimeData* SectionEditor::createMimeDataFromSelection() const {
    // Every copy, cut and drag comes here. A long selection (a whole long
    // section) shows the wait cursor, and its text is cut from the document's
    // whole text, which comes in one copy of the right size: the cursor's own
    // selected text grows fragment by fragment, several times slower.
    constexpr qsizetype kLongSelection = 1 << 20;
    const QTextCursor selection = textCursor();
    const qsizetype start = selection.selectionStart();
    const qsizetype length = selection.selectionEnd() - start;
    const bool longSelection = length >= kLongSelection;
    const WaitCursor wait(longSelection);
    QString text;
    if (softBreaks_->count() > 0) {
        text = softBreaks_->text(static_cast<int>(start), static_cast<int>(start + length));
    } else if (longSelection) {
        const QString whole = document()->toRawText();
        text = withCrLf(QStringView(whole).mid(start, length));
    } else {
        text = withCrLf(selection.selectedText());
    }
    // Kept as the UTF-8 bytes that other programs ask for: QMimeData (Qt 6.4.2
    // and 6.8.2) hands a text kept as a QString out as a fresh conversion for
    // each of them (under X11 each request the toolkit serves, held until that
    // reader has all of it), and bytes as one buffer that all of them share.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), text.toUtf8());
    return data;
}

void SectionEditor::insertFromMimeData(const QMimeData* source) {
    // A paste, a drop or a middle click: the text goes in where Qt's own
    // paste would put it, its long lines as rows.
    const QString text = source->text();
    if (text.isNull()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    softBreaks_->insert(cursor, text);
    setTextCursor(cursor);
    softBreaks_->tidyEdits();
    ensureCursorVisible();
}

SectionEditor::RunScope::RunScope(SectionEditor& editor)
    : editor_(editor)
    , outermost_(!editor.run_) {
    if (!outermost_)
        return;
    end_ = QTextCursor(editor_.document());
    end_.movePosition(QTextCursor::End);
    format_ = end_.charFormat();
    format_.clearProperty(QTextFormat::ObjectType); // as a plain insertText takes it
    end_.beginEditBlock();
    editor_.run_ = this;
}

SectionEditor::RunScope::~RunScope() {
    if (!outermost_)
        return;
    // The document's layout keeps the widest line it has laid out, for the
    // horizontal scroll bar. When that line narrows, it lays out every line
    // of the section to find the next widest: after a long run, a pause of a
    // quarter of a second at the first key that shortens a line. As the edit
    // ends, the lines are laid out from the last one up, and of lines as wide
    // the first one laid out is the widest: the last line, where the user goes
    // on. So the last line goes in after the edit. (QPlainTextDocumentLayout on
    // Qt 6.4.2 and 6.8.2 alike, bench_editor BackspaceInLastLineAfterRun.)
    const QString lastLine = pending_.mid(lastPieceStart_);
    pending_.truncate(lastPieceStart_);
    flush();
    editor_.run_ = nullptr;
    end_.endEditBlock();
    if (!lastLine.isEmpty()) {
        end_.movePosition(QTextCursor::End);
        end_.insertText(lastLine, format_);
    }
    editor_.moveCaretToEnd();
}

bool SectionEditor::RunScope::batch(std::string_view line, bool breakBefore) {
    // Each insertion looks up its block in the document; in batches that cost
    // is paid once for many lines. Only ASCII without CR or LF is batched: the
    // document breaks lines at those and at some other characters.
    constexpr qsizetype kBatchCharacters = 4096;
    if (pending_.size() >= kBatchCharacters)
        flush();
    const qsizetype start = pending_.size();
    pending_.resize(start + static_cast<qsizetype>(line.size()) + 1);
    QChar* at = pending_.data() + start;
    if (breakBefore)
        *at++ = QLatin1Char('\n');
    for (const unsigned char c : line) {
        if (c >= 0x80 || c == '\r' || c == '\n') {
            pending_.resize(start);
            return false;
        }
        *at++ = QLatin1Char(static_cast<char>(c));
    }
    if (!breakBefore)
        *at = QLatin1Char('\n');
    ++pendingBreaks_;
    lastPieceStart_ = start;
    endKnown_ = true;
    endsWithLineBreak_ = !breakBefore || line.empty();
    return true;
}

void SectionEditor::RunScope::flush() {
    if (pending_.isEmpty())
        return;
    if (!end_.atEnd())
        end_.movePosition(QTextCursor::End);
    end_.insertText(pending_, format_);
    pending_.resize(0);
    pendingBreaks_ = 0;
    lastPieceStart_ = 0;
}

} // namespace cellforge::app
