#include "app/editor/section_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <memory>

#include "app/clipboard/clipboard_input.h"
#include "app/editor/hidden_marks.h"
#include "app/look/wait_cursor.h"
#include "app/prompts/error_box.h"

namespace cellforge::app {

namespace {

// What the clipboard's keys, middle click and context menu do with an editor.
class EditorTarget final : public EditTarget {
public:
    explicit EditorTarget(SectionEditor* editor)
        : editor_(editor) {}

    bool readOnly() const override { return editor_->isReadOnly(); }
    bool hasSelection() const override { return editor_->textCursor().hasSelection(); }
    bool isEmpty() const override { return editor_->document()->isEmpty(); }
    bool undoAvailable() const override { return editor_->document()->isUndoAvailable(); }
    bool redoAvailable() const override { return editor_->document()->isRedoAvailable(); }
    void undo() override { editor_->undo(); }
    void redo() override { editor_->redo(); }
    void cut() override { editor_->cut(); }
    void copy() override { editor_->copy(); }
    void deleteSelection() override { editor_->deleteSelection(); }
    void selectAll() override { editor_->selectAll(); }
    // The editor receives the mouse in its viewport, in whose coordinates
    // cursorForPosition() reckons.
    void placeCaretAt(QPoint point) override {
        editor_->setTextCursor(editor_->cursorForPosition(point));
    }
    void insert(const QString& text) override { editor_->pasteText(text); }

private:
    SectionEditor* editor_;
};

// The document separates blocks with U+2029, a copy of its text with \n; the
// section's line break is CR LF. One pass into a string of the final size
// (replace() with a longer text moves the whole rest once per batch of matches).
bool isBlockBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == u'\n';
}

QString withCrLf(QStringView text) {
    const qsizetype breaks = std::count_if(text.cbegin(), text.cend(), isBlockBreak);
    if (breaks == 0)
        return text.toString();
    QString result(text.size() + breaks, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        if (isBlockBreak(c)) {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    return result;
}

// A piece of the document's text that starts at `from`, as the section has
// it: CR LF breaks, and each of its marks read back as its character.
QString sectionTextOf(const QTextDocument& document, QStringView raw, int from) {
    if (!raw.contains(QChar::ObjectReplacementCharacter))
        return withCrLf(raw);
    QString result;
    result.reserve(raw.size() + raw.size() / 16);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (isBlockBreak(raw[i]))
            result += u"\r\n";
        else if (raw[i] == QChar::ObjectReplacementCharacter)
            result += HiddenMarks::characterOf(document, from + static_cast<int>(i));
        else
            result += raw[i];
    }
    return result;
}

} // namespace

SectionEditor::SectionEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , marks_(new HiddenMarks(*this)) {
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    // Always-on scroll bars spare a whole re-layout after a long run.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    takeClipboardInput(this, std::make_unique<EditorTarget>(this));
    connect(document(), &QTextDocument::contentsChange, this, [this] { ++revision_; });
}

bool SectionEditor::endsWithLineBreak() const {
    if (run_ && run_->endKnown_)
        return run_->endsWithLineBreak_;
    // An empty last block is the empty rest after a line break.
    return document()->lastBlock().length() <= 1;
}

int SectionEditor::lineCount() const {
    const int pending = run_ ? run_->pendingBreaks_ : 0;
    return document()->blockCount() + pending - (endsWithLineBreak() ? 1 : 0);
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
        HiddenMarks::insertText(cursor, text);
    } else {
        HiddenMarks::insertText(cursor, text);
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
    // The document's whole text in one copy, its blocks apart as
    // sectionText() has them: far quicker than a string for each block.
    const QString text = document()->toRawText();
    if (text.contains(QChar::ObjectReplacementCharacter)) {
        // Its marks read back, a U+2029 among them: a block at a time.
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (!block.next().isValid() && block.length() <= 1)
                break;
            const QString line = HiddenMarks::readBack(
                *document(), QStringView(text).mid(block.position(), block.length() - 1),
                block.position());
            reader.line(std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()),
                                            static_cast<std::size_t>(line.size())));
        }
        return;
    }
    reader.paragraphs(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
}

QString SectionEditor::sectionText() const {
    return sectionTextOf(*document(), document()->toRawText(), 0);
}

void SectionEditor::setSectionText(const QString& text) {
    QPlainTextEdit::clear();
    QTextCursor cursor(document());
    HiddenMarks::insertText(cursor, text);
    moveCaretToEnd();
}

void SectionEditor::selectWholeText() {
    selectAll();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void SectionEditor::pasteFrom(QClipboard::Mode mode) {
    EditorTarget target(this);
    pasteInto(target, mode);
}

void SectionEditor::pasteText(const QString& text) {
    if (allows(lineLengths({textCursor(), text}), Edit::Paste))
        insertText(textCursor(), text);
}

void SectionEditor::cut() {
    if (allows(lineLengths({textCursor(), QString()}), Edit::Cut))
        QPlainTextEdit::cut();
}

void SectionEditor::deleteSelection() {
    if (allows(lineLengths({textCursor(), QString()}), Edit::Delete))
        textCursor().removeSelectedText();
}

bool SectionEditor::allows(LineLengths lines, Edit edit) {
    if (!lines.tooLong())
        return true;
    const QString message = lineTooLongMessage(edit, lines.after);
    // A drop is answered to its source first, and a box inside it would hold
    // up both programs' drags.
    if (edit == Edit::Drop)
        postGuarded(this, [message] { showErrorBox(message); });
    else
        showErrorBox(message);
    return false;
}

void SectionEditor::insertText(QTextCursor cursor, const QString& text) {
    HiddenMarks::insertText(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void SectionEditor::moveCaretToEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void SectionEditor::keyPressEvent(QKeyEvent* event) {
    // Qt writes U+2028 for Shift+Enter, which the document keeps inside the
    // block, and nothing for Ctrl+Enter; here each of them is the plain Enter,
    // a new block. (QPlainTextEdit on Qt 6.4.2 and 6.8.2 alike.)
    const Qt::KeyboardModifiers enterModifiers = Qt::ShiftModifier | Qt::ControlModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool otherEnter = enter &&
                            (event->modifiers() & ~(enterModifiers | Qt::KeypadModifier)) == 0 &&
                            (event->modifiers() & enterModifiers) != 0;
    QKeyEvent plainEnter(QEvent::KeyPress, event->key(), event->modifiers() & ~enterModifiers,
                         QStringLiteral("\r"), event->isAutoRepeat(), event->count());
    QKeyEvent& key = otherEnter ? plainEnter : *event;
    if (const std::optional<Replacement> replacement = replacementByKey(key, textCursor());
        replacement && !allows(lineLengths(*replacement), Edit::Key)) {
        event->accept();
        return;
    }
    // A character that the document holds as a mark goes in as one, where a
    // key brings it: of those, the editor types what is printable (a line
    // separator, a variation selector) and none of the controls.
    if (const QString typed = key.text();
        !typed.isEmpty() && typed.front().isPrint() && holdsMarkedCharacter(typed)) {
        insertText(textCursor(), typed);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(&key);
    event->setAccepted(key.isAccepted());
}

void SectionEditor::inputMethodEvent(QInputMethodEvent* event) {
    if (const std::optional<Replacement> replacement = replacementByInput(*event, textCursor());
        replacement && !allows(lineLengths(*replacement), Edit::Input)) {
        // The commit is dropped; what the input method composes goes on.
        const bool composing = !event->preeditString().isEmpty() ||
                               !event->attributes().isEmpty() ||
                               !textCursor().block().layout()->preeditAreaText().isEmpty();
        if (composing) {
            QInputMethodEvent rest(event->preeditString(), event->attributes());
            QPlainTextEdit::inputMethodEvent(&rest);
        }
        event->accept();
        return;
    }
    if (holdsMarkedCharacter(event->commitString())) {
        // What the input method composes goes on; the commit goes in with its marks.
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        withoutCommit.setCommitString(QString(), event->replacementStart(),
                                      event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
        insertText(textCursor(), event->commitString());
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void SectionEditor::dropEvent(QDropEvent* event) {
    // A move within the editor takes the selection out and puts it in where
    // it was dropped: the line rule sees both, so that a refused move loses
    // nothing.
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasText() || isReadOnly()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    const QString text = data->text();
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    const bool move = event->dropAction() == Qt::MoveAction &&
                      (event->source() == this || event->source() == viewport());
    const LineLengths lines =
        move ? lineLengthsOfMove(textCursor(), at, text) : lineLengths({at, text});
    if (!allows(lines, Edit::Drop)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

bool SectionEditor::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const std::optional<QString> told = marks_->markAt(help->pos()))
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
    if (longSelection) {
        const QString whole = document()->toRawText();
        text = sectionTextOf(*document(), QStringView(whole).mid(start, length),
                             static_cast<int>(start));
    } else {
        text = sectionTextOf(*document(), selection.selectedText(), static_cast<int>(start));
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
    // A drop (the caret stands where it lands), or another insertion of Qt's
    // own: by the line rule too. The pastes of the program come by pasteText().
    const QString text = source->text();
    if (text.isNull()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    if (allows(lineLengths({textCursor(), text}), Edit::Drop))
        insertText(textCursor(), text);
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
    // is paid once for many lines. Only printable ASCII and the tab are
    // batched: the document breaks lines at CR, LF and some other characters,
    // and holds the other controls as marks (HiddenMarks).
    constexpr qsizetype kBatchCharacters = 4096;
    if (pending_.size() >= kBatchCharacters)
        flush();
    const qsizetype start = pending_.size();
    pending_.resize(start + static_cast<qsizetype>(line.size()) + 1);
    QChar* at = pending_.data() + start;
    if (breakBefore)
        *at++ = QLatin1Char('\n');
    for (const unsigned char c : line) {
        if (c >= 0x7F || (c < 0x20 && c != '\t')) {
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
