// Set font: the chosen font reaches the tab strip and the four editors and
// nothing else, its colour only their text, the next opening offers the font
// last confirmed, and a cancelled choice changes nothing. The dialog's sample
// shows the colour, and a face that lacks the style shown offers its regular one.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "app/Unit5.h"
#include "app/Unit6.h"
#include "app/font_colour_dialog.h"
#include "app/font_selection.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "fake_prompts.h"
#include "modal_handler.h"

using namespace cellforge::app;

namespace {

QFont font(const char* family, int pointSize, int weight = QFont::Normal) {
    QFont chosen{QString::fromLatin1(family)};
    chosen.setPointSize(pointSize);
    chosen.setWeight(static_cast<QFont::Weight>(weight));
    return chosen;
}

// The controls that take the main window's font.
QList<QWidget*> fontTakers() {
    return {Form1->PageControl1->tabBar(), Form1->Memo1, Form1->Memo2, Form1->Memo3, Form1->Memo4};
}

// The controls whose font never changes: the dialogs, the About window and their fields.
QList<QWidget*> fontKeepers() {
    QList<QWidget*> keepers{Form2, Form3, Form4, Form5, Form6, Form3->Button1, Form3->Label1};
    for (QLineEdit* field : cellforge::testing::fieldsOf(Form4))
        keepers << field;
    return keepers;
}

// Face, size, style and colour as the user sees them on a control: the tab
// strip draws its captions in the window-text colour, an editor in the text colour.
QString looks(const QWidget* widget) {
    const QPalette::ColorRole textRole =
        qobject_cast<const QTabBar*>(widget) ? QPalette::WindowText : QPalette::Text;
    const QFont shown = widget->font();
    return QStringLiteral("%1 %2pt%3%4%5%6 %7")
        .arg(shown.family())
        .arg(shown.pointSize())
        .arg(shown.bold() ? " bold" : "")
        .arg(shown.italic() ? " italic" : "")
        .arg(shown.underline() ? " underline" : "")
        .arg(shown.strikeOut() ? " strike-out" : "")
        .arg(widget->palette().color(textRole).name());
}

QStringList looksOf(const QList<QWidget*>& widgets) {
    QStringList all;
    for (const QWidget* widget : widgets)
        all << widget->objectName() + ": " + looks(widget);
    return all;
}

// Whether any pixel of the control, as it paints itself, is clearly red.
bool showsRed(QWidget* control) {
    const QImage image = control->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 150 && pixel.green() < 110 && pixel.blue() < 110)
                return true;
        }
    return false;
}

bool isStartFont(const QFont& shown) {
    return shown.family() == cellforge::app::windowFace() && shown.pointSize() == 8 &&
           !shown.bold();
}

} // namespace

class FontTest : public cellforge::testing::FreshProgramTest {
    Q_OBJECT
private slots:
    void confirmedFontReachesTabsAndEditorsOnly();
    void colourReachesTheTextAndNotTheArrows();
    void cancelledChooserChangesNothing();
    void weightAboveNormalIsBold_data();
    void weightAboveNormalIsBold();
    void sampleShowsTheChosenColour();
    void choosingAFamilyPreselectsAStyleItHas_data();
    void choosingAFamilyPreselectsAStyleItHas();
    void screenChooser_data();
    void screenChooser();
};

void FontTest::confirmedFontReachesTabsAndEditorsOnly() {
    cellforge::testing::FakePrompts prompts;
    QFont chosen = font("DejaVu Serif", 12, QFont::Bold);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    prompts.fontAnswer = FontChoice{chosen, QColor(Qt::darkRed)};
    Form1->Memo2->setSectionText(QStringLiteral("[UNITS]\r\n0=a\r\n"));
    QTextCursor selection = Form1->Memo2->textCursor();
    selection.setPosition(2);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    Form1->Memo2->setTextCursor(selection);
    const QStringList keepers = looksOf(fontKeepers());
    const QFont menuFont = Form1->MainMenu1->font();

    Form1->Setfont1->trigger();

    QCOMPARE(prompts.fontsOffered.size(), 1);
    QVERIFY(isStartFont(prompts.fontsOffered[0].font));
    for (QWidget* taker : fontTakers()) {
        QCOMPARE(looks(taker), "DejaVu Serif 12pt bold italic underline strike-out #800000");
    }
    QCOMPARE(looksOf(fontKeepers()), keepers);
    QCOMPARE(Form1->MainMenu1->font(), menuFont);
    QCOMPARE(Form1->Memo2->sectionText(), QStringLiteral("[UNITS]\r\n0=a\r\n"));
    QCOMPARE(Form1->Memo2->textCursor().selectionStart(), 2);
    QCOMPARE(Form1->Memo2->textCursor().selectionEnd(), 5);

    // The next opening offers the font last confirmed.
    prompts.fontAnswer.reset();
    Form1->Setfont1->trigger();
    QCOMPARE(prompts.fontsOffered.size(), 2);
    QCOMPARE(prompts.fontsOffered[1], Form1->FontDialog1->font());
    QCOMPARE(prompts.fontsOffered[1].font.pointSize(), 12);
    QVERIFY(prompts.fontsOffered[1].font.bold());
    QCOMPARE(prompts.fontsOffered[1].colour, QColor(Qt::darkRed));
}

// The colour is the text's: the tab captions and the editors' text show it;
// the arrows of the scroll bars and of the tab strip's scroll buttons keep the
// system's colours.
void FontTest::colourReachesTheTextAndNotTheArrows() {
    cellforge::testing::FakePrompts prompts;
    // So large that the four tabs need the tab strip's scroll buttons.
    prompts.fontAnswer = FontChoice{font("DejaVu Sans", 48), QColor(Qt::red)};
    QStringList lines(60, QStringLiteral("0=MULTI1,E1,256,1000,0,Guard,None"));
    Form1->Memo1->setSectionText(QStringLiteral("[STRUCTURES]\r\n") + lines.join("\r\n"));
    QScrollBar* scrollBar = Form1->Memo1->verticalScrollBar();
    QTRY_VERIFY(scrollBar->isVisible());
    QVERIFY(!showsRed(scrollBar));

    Form1->Setfont1->trigger();

    QVERIFY(showsRed(Form1->PageControl1->tabBar()));
    QVERIFY(showsRed(Form1->Memo1->viewport()));
    QList<QWidget*> arrowed{scrollBar, Form1->Memo1->horizontalScrollBar()};
    for (QAbstractButton* button : Form1->PageControl1->tabBar()->findChildren<QAbstractButton*>())
        if (button->isVisible())
            arrowed << button;
    QCOMPARE(arrowed.size(), 4);
    for (QWidget* part : arrowed)
        QVERIFY2(!showsRed(part), part->metaObject()->className());
}

void FontTest::cancelledChooserChangesNothing() {
    cellforge::testing::FakePrompts prompts;
    prompts.fontAnswer = FontChoice{font("DejaVu Sans", 14, QFont::Bold), QColor(Qt::blue)};
    Form1->Setfont1->trigger();
    const QStringList confirmed = looksOf(fontTakers());

    prompts.fontAnswer.reset();
    Form1->Setfont1->trigger();
    QCOMPARE(looksOf(fontTakers()), confirmed);
    Form1->Setfont1->trigger();
    QCOMPARE(prompts.fontsOffered.size(), 3);
    QCOMPARE(prompts.fontsOffered[2], prompts.fontsOffered[1]);
    QCOMPARE(prompts.fontsOffered[2].font.pointSize(), 14);
}

void FontTest::weightAboveNormalIsBold_data() {
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");
    QTest::newRow("odd light weight 383") << 383 << false;
    QTest::newRow("normal 400") << 400 << false;
    QTest::newRow("medium 500") << 500 << true;
    QTest::newRow("demibold 600") << 600 << true;
    QTest::newRow("bold 700") << 700 << true;
}

void FontTest::weightAboveNormalIsBold() {
    QFETCH(int, weight);
    QFETCH(bool, bold);
    cellforge::testing::FakePrompts prompts;
    prompts.fontAnswer = FontChoice{font("DejaVu Sans", 10, weight), QColor(Qt::black)};
    Form1->Setfont1->trigger();
    QCOMPARE(Form1->FontDialog1->font().font.bold(), bold);
    QCOMPARE(Form1->Memo1->font().bold(), bold);
    QCOMPARE(Form1->Memo1->font().weight(), bold ? QFont::Bold : QFont::Normal);
}

void FontTest::sampleShowsTheChosenColour() {
    FontColourDialog dialog(FontChoice{font("DejaVu Sans", 20), QColor(Qt::red)});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* sample = dialog.fontPart()->findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
    QVERIFY(sample);
    QVERIFY(showsRed(sample));

    dialog.colourPart()->setCurrentIndex(dialog.colourPart()->findText("Blue"));
    QVERIFY(!showsRed(sample));
    QCOMPARE(sample->palette().color(QPalette::Text), QColor(Qt::blue));
    dialog.colourPart()->setCurrentIndex(dialog.colourPart()->findText("Red"));
    QVERIFY(showsRed(sample));
}

void FontTest::choosingAFamilyPreselectsAStyleItHas_data() {
    // What the user picks, in order: "family:" a face, "style:" a style of it.
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("style");
    QTest::newRow("the start font as offered") << QStringList{} << "Regular";
    QTest::newRow("DejaVu Serif after the start font")
        << QStringList{"family:DejaVu Serif"} << "Book";
    QTest::newRow("DejaVu Sans after the start font")
        << QStringList{"family:DejaVu Sans"} << "Book";
    QTest::newRow("Bold kept in another family")
        << QStringList{"style:Bold", "family:DejaVu Serif"} << "Bold";
    QTest::newRow("Italic as the Oblique of a family that has no Italic")
        << QStringList{"style:Italic", "family:DejaVu Sans"} << "Oblique";
    QTest::newRow("Condensed Bold in a family without it")
        << QStringList{"family:DejaVu Sans", "style:Condensed Bold", "family:Liberation Sans"}
        << "Regular";
    QTest::newRow("a family's own style after a family that lacked it")
        << QStringList{"family:Liberation Sans", "family:DejaVu Serif", "style:Condensed",
                       "family:DejaVu Sans"}
        << "Condensed";
}

// Where the family cannot keep the style, its regular one is preselected, and
// the sample shows it.
void FontTest::choosingAFamilyPreselectsAStyleItHas() {
    QFETCH(QStringList, picks);
    QFETCH(QString, style);
    if (!QFontDatabase::hasFamily(QString::fromLatin1(kStandInFace)))
        QSKIP("the start font's stand-in is not installed (script/bootstrap installs it)");
    FontColourDialog dialog(Form1->FontDialog1->font());
    const QList<QListView*> lists =
        dialog.fontPart()->findChildren<QListView*>(Qt::FindDirectChildrenOnly);
    QVERIFY(lists.size() >= 2);
    QListView* families = lists[0];
    QListView* styles = lists[1];
    for (const QString& pick : picks) {
        QListView* list = pick.startsWith("family:") ? families : styles;
        const QString name = pick.section(':', 1);
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchFixedString);
        if (found.isEmpty())
            QSKIP(qPrintable(pick + " is not installed (script/bootstrap installs it)"));
        list->setCurrentIndex(found.first());
    }
    QCOMPARE(styles->currentIndex().data().toString(), style);
    const QString family = families->currentIndex().data().toString();
    const QFont sample = dialog.choice().font;
    QCOMPARE(sample.family(), family);
    const QFont styled = QFontDatabase::font(family, style, sample.pointSize());
    QCOMPARE(sample.italic(), styled.italic());
    QCOMPARE(sample.weight(), styled.weight());
}

void FontTest::screenChooser_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("other choices tried, then Cancel") << "Cancel" << false;
    QTest::newRow("other choices tried, then Escape in the face list") << "Escape" << false;
    QTest::newRow("other choices confirmed with OK") << "OK" << true;
    QTest::newRow("other choices confirmed with Enter in the face list") << "Enter" << true;
}

// The real prompts: it opens modally with the font it is offered; what the
// user tries in it counts only when confirmed.
void FontTest::screenChooser() {
    QFETCH(QString, ending);
    QFETCH(bool, confirm);
    const QStringList before = looksOf(fontTakers());
    const FontChoice start = Form1->FontDialog1->font();
    QString offeredFamily;
    int offeredSize = 0;
    QColor offeredColour;
    bool modal = false;
    QPoint offCentre;
    cellforge::testing::ModalHandler handler([&](QWidget* shown) {
        auto* dialog = qobject_cast<FontColourDialog*>(shown);
        QVERIFY(dialog);
        modal = dialog->windowModality() == Qt::ApplicationModal;
        offCentre = dialog->frameGeometry().center() -
                    QGuiApplication::primaryScreen()->geometry().center();
        // A face that is not installed is offered as the one that stands in for it.
        offeredFamily = QFontInfo(dialog->fontPart()->currentFont()).family();
        offeredSize = dialog->fontPart()->currentFont().pointSize();
        offeredColour = dialog->choice().colour;
        dialog->setCurrentFont(font("DejaVu Serif", 16, QFont::Bold));
        dialog->colourPart()->setCurrentIndex(dialog->colourPart()->findText("Blue"));
        if (ending == "Escape" || ending == "Enter") {
            auto* faces = dialog->fontPart()->findChild<QListView*>();
            QVERIFY(faces);
            QTest::keyClick(faces, ending == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
        } else {
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        }
        // The whole dialog is gone, not only a part of it.
        QVERIFY(dialog->isHidden());
    });
    Form1->Setfont1->trigger();
    QVERIFY(handler.handled());
    QVERIFY(modal);
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QString::number(offCentre.manhattanLength())));
    QCOMPARE(offeredFamily, QFontInfo(start.font).family());
    QCOMPARE(offeredSize, 8);
    QCOMPARE(offeredColour, start.colour);

    if (confirm) {
        for (QWidget* taker : fontTakers())
            QCOMPARE(looks(taker), "DejaVu Serif 16pt bold #0000ff");
    } else {
        QCOMPARE(looksOf(fontTakers()), before);
        QCOMPARE(Form1->FontDialog1->font(), start);
    }
    QTRY_VERIFY(QApplication::activeWindow() == Form1);
}

QTEST_MAIN(FontTest)
#include "font_test.moc"
