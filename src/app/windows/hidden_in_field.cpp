#include "app/windows/hidden_in_field.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/editor/hidden_marks.h"
#include "app/guard.h"
#include "logic/hidden_characters.h"

namespace cellforge::app {

namespace {

// What such a field shows of a text.
struct FieldShowing {
    QString shown;
    // Where each place of the text, from 0 to its length, stands in `shown`.
    QList<qsizetype> places;
    // The written-out characters, as starts and lengths in `shown`.
    QList<std::pair<qsizetype, qsizetype>> marks;
};

FieldShowing fieldShowing(const QString& text) {
    FieldShowing showing;
    showing.shown.reserve(text.size());
    showing.places.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size();) {
        const auto [code, length] = codePointAt(text, i);
        for (qsizetype half = 0; half < length; ++half)
            showing.places.push_back(showing.shown.size());
        if (isMarkedCharacter(code)) {
            const QString mark = QString::fromStdString(cellforge::hiddenCharacterWrittenOut(code));
            showing.marks.push_back({showing.shown.size(), mark.size()});
            showing.shown += mark;
        } else {
            showing.shown += text.mid(i, length);
        }
        i += length;
    }
    showing.places.push_back(showing.shown.size());
    return showing;
}

// QLineEditPrivate::horizontalMargin: the room between the text area's edge
// and the text (Qt 6.4.2). With it, and scrolling as QLineEdit
// does, the text stands where the line edit's own would.
constexpr int kTextMargin = 2;

class WrittenOutField final : public QObject {
public:
    explicit WrittenOutField(QLineEdit* edit)
        : QObject(edit)
        , edit_(edit) {
        edit->installEventFilter(this);
        // The line edit repaints only where its own caret and selection were.
        const auto repaint = [this] {
            if (holdsHidden())
                edit_->update();
        };
        connectGuarded(edit, &QLineEdit::cursorPositionChanged, this, repaint);
        connectGuarded(edit, &QLineEdit::selectionChanged, this, repaint);
        connectGuarded(edit, &QLineEdit::textChanged, this, [this] { edit_->update(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || !holdsHidden())
            return false;
        bool handled = false;
        guarded([&] {
            switch (event->type()) {
            case QEvent::Paint:
                paint(*static_cast<QPaintEvent*>(event));
                handled = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::MouseButtonDblClick:
                handled = click(*static_cast<QMouseEvent*>(event));
                break;
            default:
                break;
            }
        });
        return handled;
    }

private:
    bool holdsHidden() const { return holdsMarkedCharacter(edit_->text()); }

    // Where the line edit draws its text: its contents less its text margins.
    QRect textArea() const {
        QStyleOptionFrame panel;
        panel.initFrom(edit_);
        panel.lineWidth =
            edit_->hasFrame()
                ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit_)
                : 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        if (edit_->isReadOnly())
            panel.state |= QStyle::State_ReadOnly;
        return edit_->style()
            ->subElementRect(QStyle::SE_LineEditContents, &panel, edit_)
            .marginsRemoved(edit_->textMargins());
    }

    // The shown text laid out, and where its line starts in the widget.
    struct Laid {
        FieldShowing showing;
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
        // The text's row across the text area: where the line edit's own text stands.
        QRect row;
    };

    Laid laidOut() {
        Laid laid{fieldShowing(edit_->text()), nullptr, {}, {}};
        laid.layout = std::make_unique<QTextLayout>(laid.showing.shown, edit_->font());
        QTextOption option;
        option.setTextDirection(edit_->layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        laid.layout->setTextOption(option);
        laid.layout->beginLayout();
        QTextLine line = laid.layout->createLine();
        laid.layout->endLayout();

        // As the line edit scrolls: the text at its start where it all
        // fits, else the caret kept in view.
        const QRect area = textArea();
        const QFontMetrics metrics(edit_->font());
        const QRect lineRect(area.x() + kTextMargin,
                             area.y() + (area.height() - metrics.height() + 1) / 2,
                             area.width() - 2 * kTextMargin, metrics.height());
        const int used = qRound(line.naturalTextWidth()) + 1;
        const int caret = qRound(line.cursorToX(laid.showing.places[edit_->cursorPosition()]));
        if (used <= lineRect.width())
            scroll_ = 0;
        else if (caret - scroll_ >= lineRect.width())
            scroll_ = caret - lineRect.width() + 1;
        else if (caret - scroll_ < 0 && scroll_ < used)
            scroll_ = caret;
        else if (used - scroll_ < lineRect.width())
            scroll_ = used - lineRect.width() + 1;
        else
            scroll_ = std::max(0, scroll_);
        laid.origin = QPointF(lineRect.x() - scroll_, lineRect.y());
        laid.row = QRect(area.x(), lineRect.y(), area.width(), lineRect.height());
        return laid;
    }

    void paint(QPaintEvent& event) {
        // The frame and the look of the focus come from the line edit itself;
        // its text is then painted over.
        static_cast<QObject*>(edit_)->event(&event);
        const Laid laid = laidOut();
        const QPalette& palette = edit_->palette();
        QPainter painter(edit_);
        painter.setClipRect(textArea(), Qt::IntersectClip);
        painter.fillRect(laid.row, palette.base());

        QList<QTextLayout::FormatRange> formats;
        for (const auto& [start, length] : laid.showing.marks) {
            QTextLayout::FormatRange mark{static_cast<int>(start), static_cast<int>(length), {}};
            mark.format.setForeground(kHiddenMarkColour);
            formats.push_back(mark);
        }
        if (edit_->hasSelectedText()) {
            const qsizetype from = laid.showing.places[edit_->selectionStart()];
            const qsizetype to = laid.showing.places[edit_->selectionEnd()];
            QTextLayout::FormatRange selection{
                static_cast<int>(from), static_cast<int>(to - from), {}};
            selection.format.setBackground(palette.highlight());
            selection.format.setForeground(palette.highlightedText());
            formats.push_back(selection);
        }
        painter.setPen(palette.text().color());
        laid.layout->draw(&painter, laid.origin, formats);
        if (edit_->hasFocus() && !edit_->isReadOnly())
            laid.layout->drawCursor(
                &painter, laid.origin,
                static_cast<int>(laid.showing.places[edit_->cursorPosition()]),
                edit_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit_));
    }

    // The place of the text at `x`: a written-out character is one place.
    int placeAt(const Laid& laid, qreal x) const {
        const int shownAt = laid.layout->lineAt(0).xToCursor(x - laid.origin.x());
        const QList<qsizetype>& places = laid.showing.places;
        const auto after = std::upper_bound(places.cbegin(), places.cend(), shownAt);
        int place = static_cast<int>(after - places.cbegin()) - 1;
        if (after != places.cend() && *after - shownAt < shownAt - places[place])
            ++place;
        return place;
    }

    // The left button places the caret, selects by dragging and with Shift,
    // and selects a word by a double click, in the text as it is drawn here.
    bool click(const QMouseEvent& event) {
        const bool drag = event.type() == QEvent::MouseMove;
        if ((drag ? event.buttons() : event.button()) != Qt::LeftButton)
            return false;
        const Laid laid = laidOut();
        const int place = placeAt(laid, event.position().x());
        if (event.type() == QEvent::MouseButtonDblClick) {
            QTextBoundaryFinder words(QTextBoundaryFinder::Word, edit_->text());
            words.setPosition(place);
            const int start = words.isAtBoundary() && place > 0
                                  ? place
                                  : static_cast<int>(words.toPreviousBoundary());
            words.setPosition(place);
            const int end = static_cast<int>(words.toNextBoundary());
            edit_->setSelection(std::max(start, 0), std::max(end, place) - std::max(start, 0));
            return true;
        }
        if (!drag && !(event.modifiers() & Qt::ShiftModifier))
            anchor_ = place;
        else if (!drag)
            anchor_ = edit_->hasSelectedText() && edit_->cursorPosition() == edit_->selectionStart()
                          ? edit_->selectionEnd()
                      : edit_->hasSelectedText() ? edit_->selectionStart()
                                                 : edit_->cursorPosition();
        if (place == anchor_)
            edit_->setCursorPosition(place);
        else
            edit_->setSelection(anchor_, place - anchor_);
        return true;
    }

    QLineEdit* edit_;
    int scroll_ = 0;
    int anchor_ = 0;
};

} // namespace

void writeHiddenCharactersOut(QLineEdit* edit) {
    new WrittenOutField(edit);
}

} // namespace cellforge::app
