#pragma once

// The main window as the benchmarks use it: started afresh, the infantry tab in
// front, and the two ways of filling its editor that are compared.

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/editor/section_editor.h"
#include "app/startup.h"
#include "app/windows/Unit1.h"
#include "logic/generator.h"
#include "logic/kind_traits.h"
#include "logic/section_text.h"
#include "offscreen.h"

namespace cellforge::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One pass of the event loop: what runs before the user can act again.
inline void eventPass() {
    QCoreApplication::processEvents();
}

// One key: the press, the release and the event pass that follows.
inline double secondsForKey(QWidget& target, Qt::Key key, const QString& text = QString(),
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    const auto start = Clock::now();
    QCoreApplication::sendEvent(&target, &press);
    QCoreApplication::sendEvent(&target, &release);
    eventPass();
    return secondsSince(start);
}

// The size of the main window as start-up shows it, for the toolkit's own
// editor to stand in.
inline QSize mainWindowSize() {
    app::startUp();
    const QSize size = Form1->size();
    app::tearDown();
    return size;
}

// Starts the program with the infantry tab shown, so that its editor is on
// the screen and has been painted once; returns that editor.
inline app::SectionEditor& startWithInfantryShown() {
    app::startUp();
    Form1->PageControl1->setCurrentWidget(Form1->TabSheet4);
    if (!QTest::qWaitForWindowExposed(Form1))
        std::abort();
    eventPass();
    return *Form1->Memo4;
}

// The placement road as Ok takes it, without the dialog.
inline void runPlacement(app::SectionEditor& editor, const PlacementRequest& request) {
    app::SectionEditor::RunScope scope(editor);
    generate(request, editor);
}

// The whole text a run leaves in a fresh infantry editor, as the document
// takes it.
inline QString textAfterRun(const PlacementRequest& request) {
    SectionText model;
    loadHeader(model, kindTraits(Kind::Infantry).sectionHeader);
    generate(request, model);
    // Every CR the run writes starts a CR LF; the document breaks at the LF.
    std::string text = model.text();
    std::erase(text, '\r');
    return QString::fromStdString(text);
}

// The toolkit's own limit: all of `text` in one insertion into the emptied
// editor, the caret left at the end.
inline void bulkInsert(app::SectionEditor& editor, const QString& text) {
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    editor.setTextCursor(cursor);
}

} // namespace cellforge::bench
