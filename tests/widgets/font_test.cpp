// Set font: the chosen font reaches the tab strip and the four editors and
// nothing else, its colour only their text, the next opening offers the font
// last confirmed, and a cancelled choice changes nothing. The dialog shows the
// font it offers in every part, its sample shows the colour, a face that lacks
// the style shown offers its regular one, and the size follows the size field
// and the size list.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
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

#include "app/look/font_colour_dialog.h"
#include "app/look/font_selection.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "app/windows/Unit3.h"
#include "app/windows/Unit4.h"
#include "app/windows/Unit5.h"
#include "app/windows/Unit6.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "fake_clipboard.h"
#include "fake_font_chooser.h"
#include "fake_prompts.h"
#include "modal_handler.h"

using namespace cellforge::app;

using cellforge::testing::FakeClipboard;
Q_DECLARE_METATYPE(FakeClipboard::Owner)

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
    void offeredFontShowsInEveryPart_data();
    void offeredFontShowsInEveryPart();
    void sizeFollowsTheFieldAndTheList_data();
    void sizeFollowsTheFieldAndTheList();
    void fieldsPasteByTheClipboardRule_data();
    void fieldsPasteByTheClipboardRule();
    void screenChooser_data();
    void screenChooser();
};

void FontTest::confirmedFontReachesTabsAndEditorsOnly() {
    cellforge::testing::FakeFontChooser chooser;
    QFont chosen = font("DejaVu Serif", 12, QFont::Bold);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    chooser.answer = FontChoice{chosen, QColor(Qt::darkRed)};
    Form1->Memo2->setSectionText(QStringLiteral("[UNITS]\r\n0=a\r\n"));
    QTextCursor selection = Form1->Memo2->textCursor();
    selection.setPosition(2);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    Form1->Memo2->setTextCursor(selection);
    const QStringList keepers = looksOf(fontKeepers());
    const QFont menuFont = Form1->MainMenu1->font();

    Form1->Setfont1->trigger();

    QCOMPARE(chooser.offered.size(), 1);
    QVERIFY(isStartFont(chooser.offered[0].font));
    for (QWidget* taker : fontTakers()) {
        QCOMPARE(looks(taker), "DejaVu Serif 12pt bold italic underline strike-out #800000");
    }
    QCOMPARE(looksOf(fontKeepers()), keepers);
    QCOMPARE(Form1->MainMenu1->font(), menuFont);
    QCOMPARE(Form1->Memo2->sectionText(), QStringLiteral("[UNITS]\r\n0=a\r\n"));
    QCOMPARE(Form1->Memo2->textCursor().selectionStart(), 2);
    QCOMPARE(Form1->Memo2->textCursor().selectionEnd(), 5);

    // The next opening offers the font last confirmed.
    chooser.answer.reset();
    Form1->Setfont1->trigger();
    QCOMPARE(chooser.offered.size(), 2);
    QCOMPARE(chooser.offered[1], Form1->FontDialog1->font());
    QCOMPARE(chooser.offered[1].font.pointSize(), 12);
    QVERIFY(chooser.offered[1].font.bold());
    QCOMPARE(chooser.offered[1].colour, QColor(Qt::darkRed));
}

// The colour is the text's: the tab captions and the editors' text show it;
// the arrows of the scroll bars and of the tab strip's scroll buttons keep the
// system's colours.
void FontTest::colourReachesTheTextAndNotTheArrows() {
    cellforge::testing::FakeFontChooser chooser;
    // So large that the four tabs need the tab strip's scroll buttons.
    chooser.answer = FontChoice{font("DejaVu Sans", 48), QColor(Qt::red)};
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
    cellforge::testing::FakeFontChooser chooser;
    chooser.answer = FontChoice{font("DejaVu Sans", 14, QFont::Bold), QColor(Qt::blue)};
    Form1->Setfont1->trigger();
    const QStringList confirmed = looksOf(fontTakers());

    chooser.answer.reset();
    Form1->Setfont1->trigger();
    QCOMPARE(looksOf(fontTakers()), confirmed);
    Form1->Setfont1->trigger();
    QCOMPARE(chooser.offered.size(), 3);
    QCOMPARE(chooser.offered[2], chooser.offered[1]);
    QCOMPARE(chooser.offered[2].font.pointSize(), 14);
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
    cellforge::testing::FakeFontChooser chooser;
    chooser.answer = FontChoice{font("DejaVu Sans", 10, weight), QColor(Qt::black)};
    Form1->Setfont1->trigger();
    QCOMPARE(Form1->FontDialog1->font().font.bold(), bold);
    QCOMPARE(Form1->Memo1->font().bold(), bold);
    QCOMPARE(Form1->Memo1->font().weight(), bold ? QFont::Bold : QFont::Normal);
}

void FontTest::sampleShowsTheChosenColour() {
    FontColourDialog dialog(FontChoice{font("DejaVu Sans", 20), QColor(Qt::red)});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* sample = dialog.sample();
    QVERIFY(showsRed(sample));

    dialog.colourList()->setCurrentIndex(dialog.colourList()->findText("Blue"));
    QVERIFY(!showsRed(sample));
    QCOMPARE(sample->palette().color(QPalette::Text), QColor(Qt::blue));
    dialog.colourList()->setCurrentIndex(dialog.colourList()->findText("Red"));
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
    QVERIFY2(QFontDatabase::hasFamily(QString::fromLatin1(kStandInFace)),
             "the start font's stand-in is not installed (script/bootstrap installs it)");
    FontColourDialog dialog(Form1->FontDialog1->font());
    QListView* families = dialog.familyList();
    QListView* styles = dialog.styleList();
    for (const QString& pick : picks) {
        QListView* list = pick.startsWith("family:") ? families : styles;
        const QString name = pick.section(':', 1);
        const QModelIndexList found = list->model()->match(
            list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchFixedString);
        QVERIFY2(!found.isEmpty(),
                 qPrintable(pick + " is not installed (script/bootstrap installs it)"));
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

void FontTest::offeredFontShowsInEveryPart_data() {
    QTest::addColumn<QFont>("offered");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("listedSize"); // the size list's pick; empty for none
    QFont effects = font("DejaVu Serif", 48, QFont::Bold);
    effects.setItalic(true);
    effects.setUnderline(true);
    effects.setStrikeOut(true);
    QTest::newRow("48 points bold italic, underlined and struck out") << effects << "Bold Italic"
                                                                      << "48";
    QTest::newRow("72 points, the last size listed") << font("DejaVu Sans", 72) << "Book"
                                                     << "72";
    QTest::newRow("13 points, which no list offers") << font("DejaVu Sans", 13) << "Book"
                                                     << "";
}

// Each list shows the offered font's part, in sight, the size field and the
// effects show the rest, and the sample and the choice are that font.
void FontTest::offeredFontShowsInEveryPart() {
    QFETCH(QFont, offered);
    QFETCH(QString, style);
    QFETCH(QString, listedSize);
    QVERIFY2(QFontDatabase::hasFamily(offered.family()),
             "the offered face is not installed (script/bootstrap installs it)");
    FontColourDialog dialog(FontChoice{offered, QColor(Qt::black)});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.familyList()->currentIndex().data().toString(), offered.family());
    QCOMPARE(dialog.styleList()->currentIndex().data().toString(), style);
    QCOMPARE(dialog.sizeList()->currentIndex().data().toString(), listedSize);
    QCOMPARE(dialog.sizeField()->text(), QString::number(offered.pointSize()));
    QCOMPARE(dialog.underlineBox()->isChecked(), offered.underline());
    QCOMPARE(dialog.strikeOutBox()->isChecked(), offered.strikeOut());
    for (QListView* list : {dialog.familyList(), dialog.styleList(), dialog.sizeList()}) {
        if (!list->currentIndex().isValid())
            continue;
        QVERIFY2(list->viewport()->rect().contains(list->visualRect(list->currentIndex())),
                 qPrintable(list->accessibleName() + " shows its pick out of sight"));
    }
    const QFont chosen = dialog.choice().font;
    QCOMPARE(dialog.sample()->font(), chosen);
    QCOMPARE(chosen.family(), offered.family());
    QCOMPARE(chosen.pointSize(), offered.pointSize());
    QCOMPARE(chosen.bold(), offered.bold());
    QCOMPARE(chosen.italic(), offered.italic());
    QCOMPARE(chosen.underline(), offered.underline());
    QCOMPARE(chosen.strikeOut(), offered.strikeOut());
}

void FontTest::sizeFollowsTheFieldAndTheList_data() {
    // What the user does, in order, from the start font's 8 points: "pick:" a
    // size in the list, "type:" into the emptied size field, "key:" in it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("listedSize");
    QTest::newRow("picked in the list") << QStringList{"pick:14"} << 14 << "14"
                                        << "14";
    QTest::newRow("typed, a size the list offers") << QStringList{"type:12"} << 12 << "12"
                                                   << "12";
    QTest::newRow("typed, a size the list lacks") << QStringList{"type:13"} << 13 << "13"
                                                  << "";
    QTest::newRow("typed, the largest size") << QStringList{"type:512"} << 512 << "512"
                                             << "";
    QTest::newRow("typed, the smallest size") << QStringList{"type:1"} << 1 << "1"
                                              << "";
    QTest::newRow("typed past the largest: the last size in range stands")
        << QStringList{"type:513"} << 51 << "513"
        << "";
    QTest::newRow("typed 0: the last size stands") << QStringList{"type:0"} << 8 << "0"
                                                   << "8";
    QTest::newRow("field emptied: the last size stands")
        << QStringList{"type:13", "type:"} << 13 << ""
        << "";
    QTest::newRow("Down in the field: the next size listed") << QStringList{"key:Down"} << 9 << "9"
                                                             << "9";
    QTest::newRow("picked after a typed one") << QStringList{"type:13", "pick:20"} << 20 << "20"
                                              << "20";
}

void FontTest::sizeFollowsTheFieldAndTheList() {
    QFETCH(QStringList, steps);
    QFETCH(int, size);
    QFETCH(QString, field);
    QFETCH(QString, listedSize);
    FontColourDialog dialog(Form1->FontDialog1->font());
    QListView* sizes = dialog.sizeList();
    QLineEdit* sizeField = dialog.sizeField();
    for (const QString& step : steps) {
        const QString value = step.section(':', 1);
        if (step.startsWith("pick:")) {
            const QModelIndexList found = sizes->model()->match(
                sizes->model()->index(0, 0), Qt::DisplayRole, value, 1, Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            sizes->setCurrentIndex(found.first());
        } else if (step.startsWith("type:")) {
            sizeField->selectAll();
            QTest::keyClick(sizeField, Qt::Key_Backspace);
            QTest::keyClicks(sizeField, value);
        } else {
            QTest::keyClick(sizeField, QKeySequence(value)[0].key());
        }
    }
    QCOMPARE(dialog.choice().font.pointSize(), size);
    QCOMPARE(dialog.sample()->font().pointSize(), size);
    QCOMPARE(sizeField->text(), field);
    QCOMPARE(sizes->currentIndex().data().toString(), listedSize);
}

void FontTest::fieldsPasteByTheClipboardRule_data() {
    QTest::addColumn<bool>("inSizeField");
    QTest::addColumn<FakeClipboard::Owner>("owner");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    using Owner = FakeClipboard::Owner;
    QTest::newRow("size field, owner with text") << true << Owner::Text << "14" << 0;
    QTest::newRow("size field, silent owner") << true << Owner::Silent << "" << 1;
    QTest::newRow("sample, owner with text") << false << Owner::Text << "14" << 0;
    QTest::newRow("sample, TARGETS-only owner") << false << Owner::TargetsOnly << "" << 1;
}

// The dialog's fields paste as every field does: an owner that does not hand
// its text over within the second is given up with a beep.
void FontTest::fieldsPasteByTheClipboardRule() {
    QFETCH(bool, inSizeField);
    QFETCH(FakeClipboard::Owner, owner);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    cellforge::testing::FakePrompts prompts;
    FakeClipboard clipboard;
    clipboard.clipboard = {owner, QStringLiteral("14"), {}};
    FontColourDialog dialog(Form1->FontDialog1->font());
    QLineEdit* field = inSizeField ? dialog.sizeField() : dialog.sample();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    field->setFocus();
    field->selectAll();
    const QString before = field->text();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), text.isEmpty() ? before : text);
    QCOMPARE(prompts.beeps, beeps);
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
        offeredFamily = QFontInfo(dialog->choice().font).family();
        offeredSize = dialog->choice().font.pointSize();
        offeredColour = dialog->choice().colour;
        dialog->setCurrentFont(font("DejaVu Serif", 16, QFont::Bold));
        dialog->colourList()->setCurrentIndex(dialog->colourList()->findText("Blue"));
        if (ending == "Escape" || ending == "Enter") {
            QTest::keyClick(dialog->familyList(),
                            ending == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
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
}

QTEST_MAIN(FontTest)
#include "font_test.moc"
