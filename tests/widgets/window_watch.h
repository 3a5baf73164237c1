#pragma once

// Watches the program's six windows show and hide: a window that shows while
// another of them is still visible is a breach of the one-visible-window rule.

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "app/windows/Unit3.h"
#include "app/windows/Unit4.h"
#include "app/windows/Unit5.h"
#include "app/windows/Unit6.h"

namespace cellforge::testing {

inline QList<QWidget*> programWindows() {
    return {Form1, Form2, Form3, Form4, Form5, Form6};
}

inline QList<QWidget*> visibleProgramWindows() {
    QList<QWidget*> visible;
    for (QWidget* window : programWindows()) {
        if (window->isVisible())
            visible << window;
    }
    return visible;
}

// Records every show and hide of the six windows from its construction on, in
// order, and each moment two of them were visible at once. Qt marks a window
// visible before it delivers the window's show event, so a switch that shows
// the target before hiding the window it leaves is caught at that event.
class OneVisibleWindowWatch final : public QObject {
public:
    OneVisibleWindowWatch() { qApp->installEventFilter(this); }
    ~OneVisibleWindowWatch() override { qApp->removeEventFilter(this); }
    OneVisibleWindowWatch(const OneVisibleWindowWatch&) = delete;
    OneVisibleWindowWatch& operator=(const OneVisibleWindowWatch&) = delete;

    // "shown Form3", "hidden Form1", ... in the order they happened.
    QStringList steps;
    // One line for each show that found another window visible.
    QStringList breaches;

    // The breaches, a line each, for QVERIFY2.
    QByteArray breachReport() const { return breaches.join(QLatin1Char('\n')).toUtf8(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool shown = event->type() == QEvent::Show;
        if ((!shown && event->type() != QEvent::Hide) || event->spontaneous())
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !programWindows().contains(window))
            return false;
        steps << (shown ? "shown " : "hidden ") + window->objectName();
        if (shown && visibleProgramWindows().size() > 1) {
            QStringList visible;
            for (const QWidget* each : visibleProgramWindows())
                visible << each->objectName();
            breaches << window->objectName() + " shown while " + visible.join(", ") +
                            " were visible, after: " + steps.join(", ");
        }
        return false;
    }
};

} // namespace cellforge::testing
