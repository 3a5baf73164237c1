#include "app/input/accessible_focus.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace cellforge::app {

namespace {

// A widget whose focus goes on to another: focused only if it is itself the
// focus widget, which it never is.
class FocusForwarder final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }
};

// A caption without the & that marks its access key (&& stands for &).
QString withoutAccessKeyMark(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

QString tabName(const QTabBar& strip, int index) {
    const QString name = strip.accessibleTabName(index);
    return name.isEmpty() ? withoutAccessKeyMark(strip.tabText(index)) : name;
}

// One tab of a tab strip. It has no object of its own: the strip draws it.
class PageTab final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTab(QTabBar& strip, int index)
        : strip_(&strip)
        , index_(index) {}

    int index() const { return index_; }

    bool isValid() const override { return strip_ && index_ < strip_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override {
        if (!isValid()) {
            QAccessible::State state;
            state.invalid = true;
            return state;
        }
        // The strip's own state, but for what is the tab's alone.
        QAccessible::State state = parent()->state();
        const bool current = index_ == strip_->currentIndex();
        state.focused = current && strip_->hasFocus();
        state.selectable = true;
        state.selected = current;
        state.disabled = state.disabled || !strip_->isTabEnabled(index_);
        state.invisible = state.invisible || !strip_->isTabVisible(index_);
        return state;
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect tab = strip_->tabRect(index_);
        return QRect(strip_->mapToGlobal(tab.topLeft()), tab.size());
    }

    QString text(QAccessible::Text which) const override {
        if (!isValid())
            return {};
        switch (which) {
        case QAccessible::Name:
            return tabName(*strip_, index_);
        case QAccessible::Description:
            return strip_->tabToolTip(index_);
        case QAccessible::Help:
            return strip_->tabWhatsThis(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(strip_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (isValid() && action == pressAction())
            strip_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> strip_;
    int index_;
};

// A tab strip: its tabs, then its own buttons (the scroll buttons), as Qt
// lists them, so that the child numbers in Qt's events of the strip hold.
class TabStrip final : public QAccessibleWidget {
public:
    explicit TabStrip(QTabBar* strip)
        : QAccessibleWidget(strip, QAccessible::PageTabList) {}

    ~TabStrip() override {
        for (const QAccessible::Id id : tabs_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }
    TabStrip(const TabStrip&) = delete;
    TabStrip& operator=(const TabStrip&) = delete;

    int childCount() const override {
        return strip()->count() + static_cast<int>(buttons().size());
    }

    QAccessibleInterface* child(int index) const override {
        const int tabs = strip()->count();
        if (index < 0)
            return nullptr;
        if (index >= tabs) {
            const QList<QAbstractButton*> own = buttons();
            return index - tabs < own.size()
                       ? QAccessible::queryAccessibleInterface(own[index - tabs])
                       : nullptr;
        }
        if (tabs_.size() < static_cast<std::size_t>(tabs))
            tabs_.resize(tabs, 0);
        if (tabs_[index] == 0)
            tabs_[index] = QAccessible::registerAccessibleInterface(new PageTab(*strip(), index));
        return QAccessible::accessibleInterface(tabs_[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->role() == QAccessible::PageTab && child->parent() == this)
            return static_cast<const PageTab*>(child)->index();
        const int button = static_cast<int>(buttons().indexOf(child->object()));
        return button < 0 ? -1 : strip()->count() + button;
    }

    // The strip goes by the name of its current tab.
    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name && strip()->currentIndex() >= 0)
            return tabName(*strip(), strip()->currentIndex());
        return QAccessibleWidget::text(which);
    }

private:
    QTabBar* strip() const { return static_cast<QTabBar*>(widget()); }
    QList<QAbstractButton*> buttons() const {
        return strip()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    }

    mutable std::vector<QAccessible::Id> tabs_;
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QTabBar") && qobject_cast<QTabWidget*>(widget->parentWidget()))
        return new TabStrip(static_cast<QTabBar*>(widget));
    // Qt gives these two a plain interface too, which reports the focus of
    // the widget they pass it on to. (An editor's viewport is a QWidget.)
    if ((className == QLatin1String("QTabWidget") || className == QLatin1String("QWidget")) &&
        widget->focusProxy())
        return new FocusForwarder(widget);
    return nullptr;
}

} // namespace

void reportOnlyTheFocusedControl() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

} // namespace cellforge::app
