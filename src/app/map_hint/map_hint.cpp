#include "app/map_hint/map_hint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "app/guard.h"
#include "app/input/application_input.h"
#include "app/platform/platform.h"
#include "app/prompts/breakable_text.h"
#include "logic/map_square.h"
#include "logic/square_picker.h"

namespace cellforge::app {

namespace {

// To a screen reader the hint is a tooltip, named by its text; the picker
// is named by its square, and described by its keys.
class MapHintAccessible final : public QAccessibleWidget {
public:
    explicit MapHintAccessible(MapHint* hint)
        : QAccessibleWidget(hint, QAccessible::ToolTip) {}

    QString text(QAccessible::Text which) const override {
        const auto* hint = static_cast<const MapHint*>(widget());
        if (which == QAccessible::Name)
            return hint->picking() ? hint->pickedSquare() : hint->text();
        if (which == QAccessible::Description && hint->picking())
            return hint->text();
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface* mapHintAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(MapHint::staticMetaObject.className()))
        if (auto* hint = qobject_cast<MapHint*>(object))
            return new MapHintAccessible(hint);
    return nullptr;
}

bool asksForHelp(const QKeyEvent* key) {
    return key->key() == Qt::Key_F1 &&
           (key->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Alt+Down or F4, as a drop-down list opens (a window manager may take
// Alt+Down for itself: jwm's own configuration switches desktops with it).
bool asksForPicker(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
           (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
}

std::optional<cellforge::PickerKey> pickerKey(const QKeyEvent* key) {
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    switch (key->key()) {
    case Qt::Key_Left:
        return cellforge::PickerKey::Left;
    case Qt::Key_Right:
        return cellforge::PickerKey::Right;
    case Qt::Key_Up:
        return cellforge::PickerKey::Up;
    case Qt::Key_Down:
        return cellforge::PickerKey::Down;
    case Qt::Key_PageUp:
        return cellforge::PickerKey::PageUp;
    case Qt::Key_PageDown:
        return cellforge::PickerKey::PageDown;
    case Qt::Key_Home:
        return cellforge::PickerKey::Home;
    case Qt::Key_End:
        return cellforge::PickerKey::End;
    default:
        return std::nullopt;
    }
}

bool isPosition(cellforge::Role role) {
    return role == cellforge::Role::FirstPosition || role == cellforge::Role::LastPosition;
}

bool isClick(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// On Wayland a window does not learn where it stands on the screen, so the
// screen's room says nothing of where the hint would go. Qt (6.4.2 and 6.8.2)
// makes the hint a popup placed relative to the dialog and asks the
// compositor to slide it within the output, which weston 10 ignores.
bool screenPlacesTooltips() {
    return !platform().windowsKnowTheirPlace();
}

} // namespace

namespace {

constexpr int kHintGap = 2;

// Slides a place along `room`, on one axis or both, as far as it goes.
QRect within(const QRect& room, QRect place, bool across, bool down) {
    if (across)
        place.moveLeft(
            std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    if (down)
        place.moveTop(
            std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
}

QRect below(QSize size, const QRect& keepClear, int nearX) {
    return {QPoint(nearX, keepClear.bottom() + 1 + kHintGap), size};
}

QRect above(QSize size, const QRect& keepClear, int nearX) {
    return {QPoint(nearX, keepClear.top() - kHintGap - size.height()), size};
}

} // namespace

QPoint placeBelow(QSize size, const QRect& keepClear, int nearX) {
    return below(size, keepClear, nearX).topLeft();
}

std::optional<QPoint> placeHint(QSize size, const QRect& keepClear, const QRect& room, int nearX) {
    const QRect places[] = {
        within(room, below(size, keepClear, nearX), true, false),
        within(room, above(size, keepClear, nearX), true, false),
        within(room, QRect(QPoint(keepClear.right() + 1 + kHintGap, keepClear.top()), size), false,
               true),
        within(room,
               QRect(QPoint(keepClear.left() - kHintGap - size.width(), keepClear.top()), size),
               false, true),
    };
    for (const QRect& place : places)
        if (room.contains(place) && !place.intersects(keepClear))
            return place.topLeft();
    return std::nullopt;
}

HintPlace placeForm(const std::function<QSize(HintForm)>& sizeOf, const QRect& keepClear,
                    const QRect& room, int nearX) {
    for (HintForm form : kHintForms)
        if (const std::optional<QPoint> at = placeHint(sizeOf(form), keepClear, room, nearX))
            return {form, *at, true};
    return {HintForm::Words, placeClearOfFields(sizeOf(HintForm::Words), keepClear, room, nearX),
            false};
}

HintForm formForAnyPlace(const std::function<QSize(HintForm)>& sizeOf, QSize screen, QSize dialog) {
    if (screen.isEmpty())
        return HintForm::Full;
    for (HintForm form : kHintForms) {
        const QSize size = sizeOf(form);
        if (size.width() <= screen.width() && size.height() + dialog.height() <= screen.height())
            return form;
    }
    return HintForm::Words;
}

QPoint placeClearOfFields(QSize size, const QRect& keepClear, const QRect& room, int nearX) {
    const bool roomBelow = room.bottom() - keepClear.bottom() >= keepClear.top() - room.top();
    return within(room, roomBelow ? below(size, keepClear, nearX) : above(size, keepClear, nearX),
                  true, false)
        .topLeft();
}

MapHint::MapHint(QWidget* dialog, const cellforge::DialogLogic& logic, Sections sections)
    : QFrame(dialog, Qt::ToolTip)
    , dialog_(dialog)
    , logic_(logic)
    , sections_(std::move(sections)) {
    static const bool accessibleAsTooltip = [] {
        QAccessible::installFactory(mapHintAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsTooltip);
    setObjectName(QStringLiteral("MapHint"));
    // Showing it leaves the focus where it is. A click on it goes no further
    // (takeInput()): what it covers, the user cannot see.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setForegroundRole(QPalette::ToolTipText);
    picture_ = new QLabel(this);
    picture_->setAccessibleName(QStringLiteral("Map of the run"));
    // The picker's square follows the pointer.
    picture_->setMouseTracking(true);
    square_ = new QLabel(this);
    square_->setTextFormat(Qt::PlainText);
    square_->setForegroundRole(QPalette::ToolTipText);
    square_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(text_);
    layout->addWidget(picture_);
    layout->addWidget(square_);
    // What the window system lists it by; a screen reader reads its text.
    // Set once the text exists: Qt 6.8.2 tells a screen reader of the new
    // title at once, and its interface asks for the text (6.4.2 does not).
    setWindowTitle(QStringLiteral("Map of the run"));
    dialog_->installEventFilter(this);
}

void MapHint::serve(QLineEdit* edit, cellforge::Role role) {
    edit->installEventFilter(this);
    served_.insert(edit, role);
    fieldsChanged();
}

QString MapHint::text() const {
    return text_->text().remove(QChar(0x200B));
}

const cellforge::HeldSquares& MapHint::held(std::span<const cellforge::Kind> wanted) {
    return cache_.read(sections_ ? sections_() : cellforge::HeldSquaresCache::Sections{}, wanted);
}

namespace {

QString joined(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines)
        joined << QString::fromStdString(line);
    return joined.join(QLatin1Char('\n'));
}

} // namespace

cellforge::TargetSection MapHint::target(const cellforge::RunOnMap& run, cellforge::Kind kind) {
    const cellforge::Section* section =
        sections_ ? sections_()[static_cast<std::size_t>(kind)] : nullptr;
    if (!section || run.verdict.lines == 0)
        return {};
    return {section->lineCount(), cache_.indices(kind)};
}

void MapHint::fieldsChanged() {
    const cellforge::PlacementRequest request = logic_.request();
    const cellforge::RunOnMap run = cellforge::runOnMap(request);
    // The descriptions count the run's own section's objects and the
    // buildings on the run's squares, and tell the indices of its own that
    // Ok would write again: only those sections are read, and none while Ok
    // would write nothing (as at the dialog's opening).
    const cellforge::Kind counted[] = {request.kind, cellforge::Kind::Buildings};
    const std::span<const cellforge::Kind> wanted(counted, run.marked.any()    ? 2
                                                           : run.verdict.lines ? 1
                                                                               : 0);
    const cellforge::HeldSquares& squares = held(wanted);
    const cellforge::TargetSection section = target(run, request.kind);
    for (auto served = served_.cbegin(); served != served_.cend(); ++served)
        served.key()->setAccessibleDescription(
            joined(cellforge::describeHint(served.value(), request, run, squares, section)));
    if (isVisible())
        refresh(request, run);
}

void MapHint::refresh(const cellforge::PlacementRequest& request, const cellforge::RunOnMap& run) {
    if (!shownFor_)
        return;
    const cellforge::Role role = served_.value(shownFor_);
    shownHeld_ = &held();
    shownRun_ = run;
    shownKind_ = request.kind;
    if (picker_) {
        text_->setText(QStringLiteral("Pick the square of the %1: the arrow keys, Page Up, Page "
                                      "Down, Home and End move it; Enter or a click puts its "
                                      "position into the field, Escape leaves the field as it was.")
                           .arg(QString::fromLatin1(cellforge::fieldName(role))));
    } else {
        text_->setText(breakableAnywhere(joined(
            cellforge::describeHint(role, request, run, *shownHeld_, target(run, request.kind)))));
        shownSquare_ = role == cellforge::Role::FirstPosition  ? run.firstSquare
                       : role == cellforge::Role::LastPosition ? run.lastSquare
                                                               : std::nullopt;
    }
    if (isVisible())
        place();
    else
        showForm(form_);
    tellScreenReader();
}

void MapHint::tellScreenReader() {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void MapHint::showForm(HintForm form) {
    form_ = form;
    // The picker always shows its map: the whole map alone where its words
    // alone would be.
    const bool words = form == HintForm::Words && !picker_;
    const PictureForm picture = form == HintForm::Full ? PictureForm::Full : PictureForm::WholeMap;
    // The words alone fit within a dialog's width.
    constexpr int kWordsWidth = 280;
    text_->setFixedWidth(words ? kWordsWidth : pictureWidth(picture));
    picture_->setVisible(!words);
    square_->setVisible(picker_.has_value());
    std::optional<MapView> view;
    if (picker_) {
        shownSquare_ = picker_->position();
        square_->setText(pickedSquare());
        if (picture == PictureForm::Full)
            view = MapView{picker_->viewCorner().column, picker_->viewCorner().row,
                           cellforge::SquarePicker::kViewSide};
    }
    if (!words && shownRun_)
        picture_->setPixmap(QPixmap::fromImage(mapPicture(
            {*shownRun_, shownSquare_, *shownHeld_, shownKind_, picture,
             dialog_->devicePixelRatioF(), view,
             picker_ ? QStringLiteral("The square picked") : QStringLiteral("This field's square")},
            palette(), font())));
    pictureView_ = view.value_or(viewOf(picture, *shownRun_, shownSquare_));
    adjustSize();
}

QString MapHint::pickedSquare() const {
    return picker_ ? QString::fromStdString(picker_->describe()) : QString();
}

void MapHint::place() {
    QRect keepClear(shownFor_->mapToGlobal(QPoint(0, 0)), shownFor_->size());
    if (auto* caret = qobject_cast<QLineEdit*>(dialog_->focusWidget()))
        keepClear |= QRect(caret->mapToGlobal(QPoint(0, 0)), caret->size());
    const int nearX = shownByKey_ ? keepClear.left() : nearX_;
    const QScreen* screen = QGuiApplication::screenAt(keepClear.center());
    if (!screen)
        screen = shownFor_->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // (move() places the frame, which some platforms draw even around a tooltip.)
    const auto sizeOf = [this](HintForm form) {
        showForm(form);
        return frameGeometry().size();
    };
    if (screenPlacesTooltips() || room.isEmpty()) {
        // The dialog stands on the screen, wherever that is: within its
        // rectangle the hint does too, where a form keeps clear of the
        // fields there. Else below the field in the first form that the
        // screen holds beside a dialog wherever it stands.
        const QRect dialog(dialog_->mapToGlobal(QPoint(0, 0)), dialog_->size());
        if (const HintPlace inDialog = placeForm(sizeOf, keepClear, dialog, nearX);
            inDialog.whole) {
            move(inDialog.at);
            return;
        }
        const HintForm form = formForAnyPlace(sizeOf, room.size(), dialog_->frameGeometry().size());
        move(placeBelow(sizeOf(form), keepClear, nearX));
        return;
    }
    // The form tried last is the one placed.
    move(placeForm(sizeOf, keepClear, room, nearX).at);
}

void MapHint::showFor(QLineEdit* edit, std::optional<int> pointerX) {
    shownFor_ = edit;
    shownByKey_ = !pointerX;
    nearX_ = pointerX.value_or(0);
    dialogGeometry_ = dialog_->geometry();
    const cellforge::PlacementRequest request = logic_.request();
    refresh(request, cellforge::runOnMap(request));
    place();
    show();
}

void MapHint::showPicker(QLineEdit* edit) {
    picker_.emplace(edit->text().toStdString());
    showFor(edit, std::nullopt);
}

void MapHint::movePicker(const std::function<void(cellforge::SquarePicker&)>& move) {
    const int before = picker_->position();
    move(*picker_);
    if (picker_->position() == before)
        return;
    showForm(form_);
    tellScreenReader();
}

void MapHint::pick() {
    const QString position = QString::fromStdString(picker_->positionText());
    QPointer<QLineEdit> field = shownFor_;
    hide();
    // Through the field's own set-text, so that its filled flag follows.
    if (field)
        field->setText(position);
}

void MapHint::showEvent(QShowEvent* event) {
    // While it shows, clicks (and the picker's keys and pointer) come to
    // takeInput() before anything else of the application sees them.
    ApplicationInput::instance().add(
        InputRule::CloseTheMapHint, *this,
        [this](QObject* watched, QEvent* event) { return takeInput(watched, event); });
    QFrame::showEvent(event);
    // Placed again now that its frame, where a platform draws one, is known,
    // and its size as shown: it shows 4 pixels wider and taller than it
    // measured before (Qt 6.4.2 and 6.8.2, offscreen platform), which ran it
    // past the screen's edge. (Made any earlier with winId(), the window showed with
    // Qt 6.4.2's xcb plug-in sending the field a Leave, which closed a hint
    // that the pointer had asked for.)
    if (shownFor_)
        place();
}

void MapHint::hideEvent(QHideEvent* event) {
    ApplicationInput::instance().remove(InputRule::CloseTheMapHint, *this);
    picker_.reset();
    QFrame::hideEvent(event);
}

bool MapHint::onTheHint(const QObject* watched) const {
    if (windowHandle() && watched == static_cast<const QObject*>(windowHandle()))
        return true;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && (widget == this || isAncestorOf(widget));
}

bool MapHint::inTheDialog(const QObject* watched) const {
    if (dialog_->windowHandle() && watched == static_cast<const QObject*>(dialog_->windowHandle()))
        return true;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && widget->window() == dialog_;
}

std::optional<PointedSquare> MapHint::pointedSquare(QPointF global) const {
    if (!picture_->isVisible())
        return std::nullopt;
    return squareAt(pictureView_, picture_->mapFromGlobal(global.toPoint()));
}

bool MapHint::takeInput(QObject* watched, QEvent* event) {
    if (!isVisible())
        return false;
    const QEvent::Type type = event->type();
    if (picker_ && type == QEvent::KeyPress && inTheDialog(watched))
        return takePickerKey(static_cast<QKeyEvent*>(event));
    if (picker_ && type == QEvent::MouseMove && onTheHint(watched)) {
        if (const auto square = pointedSquare(static_cast<QMouseEvent*>(event)->globalPosition()))
            movePicker([&](cellforge::SquarePicker& p) { p.moveTo(square->column, square->row); });
        return true;
    }
    if (!isClick(type))
        return false;
    if (!onTheHint(watched)) {
        // A click beside it closes it, and goes on to what it was aimed at.
        hide();
        return false;
    }
    // A click on it closes it and goes no further; on the picker's map it
    // picks the square under the pointer.
    if (picker_ && type == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (const auto square = pointedSquare(static_cast<QMouseEvent*>(event)->globalPosition())) {
            picker_->moveTo(square->column, square->row);
            pick();
            return true;
        }
    }
    hide();
    return true;
}

bool MapHint::takePickerKey(const QKeyEvent* key) {
    if (const std::optional<cellforge::PickerKey> move = pickerKey(key)) {
        movePicker([&](cellforge::SquarePicker& p) { p.press(*move); });
        return true;
    }
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        pick();
        return true;
    }
    if (plain && key->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    // Any other key closes the picker, the field as it was, and goes on.
    hide();
    return false;
}

bool MapHint::dialogEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Escape closes the hint alone, not the dialog behind it.
        if (isVisible() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        if (isVisible() && dialog_->geometry() != dialogGeometry_)
            hide();
        return false;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        hide();
        return false;
    default:
        return false;
    }
}

bool MapHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_)
        return dialogEvent(event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || !served_.contains(edit))
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        // The pointer resting on a field leaves an open picker as it is.
        if (!picker_)
            guarded([&] { showFor(edit, static_cast<QHelpEvent*>(event)->globalPos().x()); });
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (asksForPicker(key) && isPosition(served_.value(edit))) {
            guarded([&] { showPicker(edit); });
            return true;
        }
        if (!asksForHelp(key))
            return false;
        guarded([&] { showFor(edit, std::nullopt); });
        return true;
    }
    case QEvent::Leave:
        if (shownFor_ == edit && !shownByKey_)
            hide();
        return false;
    case QEvent::FocusOut:
        if (shownFor_ == edit && shownByKey_)
            hide();
        return false;
    default:
        return false;
    }
}

} // namespace cellforge::app
