#pragma once

#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

#include <string_view>

#include "app/editor/line_limit.h"
#include "logic/section_text.h"

namespace cellforge::app {

class HiddenMarks;

// A section editor on the screen: a plain text editor that counts, appends and
// clears by the same rules as the text model. Its document keeps blocks; as a
// text its line breaks are CR LF. No edit of the user's leaves a line longer
// than kLongestLine: one that would is refused with the error box, and
// nothing changes.
class SectionEditor final : public QPlainTextEdit, public cellforge::Section {
    Q_OBJECT
public:
    explicit SectionEditor(QWidget* parent = nullptr);

    int lineCount() const override;
    void appendLine(std::string_view line) override;
    void clear() override;
    void readLines(cellforge::LineReader& reader) const override;
    std::uint64_t revision() const override { return revision_; }

    // The whole text with CR LF line breaks, as the user would copy it.
    QString sectionText() const;

    // Replaces the whole text (CR LF or LF breaks), whatever its lines hold:
    // a text loaded whole, not the user's edit.
    void setSectionText(const QString& text);

    // Selects the whole text, as Ctrl+A typed into a Qt editor does: where the
    // system keeps a selection besides the clipboard (X11's PRIMARY), the
    // text goes there too, as it does for a selection made with the mouse or
    // Shift. (QPlainTextEdit::selectAll() leaves that selection as it was;
    // Qt 6.4.2 and 6.8.2 set it only in their key handler.)
    void selectWholeText();

    // Replaces the selection by the text, as a paste of it does. The editor
    // reads the clipboard only through the paste rule, which comes here.
    void pasteText(const QString& text);
    // Pastes the clipboard or the X11 selection by the paste rule.
    void pasteFrom(QClipboard::Mode mode);

    // Cut and the context menu's Delete of the selection, by the line rule.
    // (cut() hides QPlainTextEdit's, so that the Edit menu's Cut and the
    // context menu's come here; Qt's own keys come through keyPressEvent.)
    void cut();
    void deleteSelection();

    // Holds the editor for one run of appended lines: one edit block, and the
    // caret moved and scrolled to once, at the end, also when the run stops on
    // an error. While it lasts, only lineCount() and appendLine() may touch the
    // editor: the lines reach the document in batches, all of them by the end
    // of the scope.
    class RunScope {
    public:
        explicit RunScope(SectionEditor& editor);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        friend class SectionEditor;
        // Adds a line and its break to the batch; false for a line that must
        // go to the document by itself.
        bool batch(std::string_view line, bool breakBefore);
        void flush();

        SectionEditor& editor_;
        bool outermost_;
        // The insertions go through a cursor kept at the end, in the format
        // that the first would have taken.
        QTextCursor end_;
        QTextCharFormat format_;
        QString pending_;
        int pendingBreaks_ = 0;
        // Where the batch's last line starts in it.
        qsizetype lastPieceStart_ = 0;
        // Whether the text (batch included) ends with a line break, when known.
        bool endKnown_ = false;
        bool endsWithLineBreak_ = false;
    };

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void moveCaretToEnd();
    bool endsWithLineBreak() const;
    // The one check of the longest line, for every edit of the user's: true
    // unless the edit makes a line too long (LineLengths::tooLong). Then the
    // error box names the limit (for a drop once the drop is through), and
    // the caller changes nothing.
    bool allows(LineLengths lines, Edit edit);
    // Replaces the selection of `cursor` by `text` (a paste, a drop).
    void insertText(QTextCursor cursor, const QString& text);

    HiddenMarks* marks_;
    RunScope* run_ = nullptr; // the outermost scope while a run lasts
    std::uint64_t revision_ = 0;
};

} // namespace cellforge::app
