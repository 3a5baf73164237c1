#include "app/Unit1.h"

#include <QApplication>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "app/Unit5.h"
#include "app/Unit6.h"
#include "app/error_box.h"
#include "app/window_switch.h"

cellforge::app::TForm1* Form1 = nullptr;

namespace cellforge::app {

TForm1::TForm1() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Cellforge"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);

    const struct {
        QWidget** sheet;
        SectionEditor** memo;
        const char* caption;
        Kind kind;
    } pages[] = {
        {&TabSheet1, &Memo1, "Structures", Kind::Buildings},
        {&TabSheet2, &Memo2, "Units", Kind::Units},
        {&TabSheet3, &Memo3, "Ships", Kind::Ships},
        {&TabSheet4, &Memo4, "Infantry", Kind::Infantry},
    };
    int number = 1;
    for (const auto& page : pages) {
        *page.sheet = new QWidget;
        (*page.sheet)->setObjectName(QStringLiteral("TabSheet%1").arg(number));
        *page.memo = new SectionEditor(*page.sheet);
        (*page.memo)->setObjectName(QStringLiteral("Memo%1").arg(number));
        auto* layout = new QVBoxLayout(*page.sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(*page.memo);
        PageControl1->addTab(*page.sheet, QString::fromLatin1(page.caption));
        loadHeader(**page.memo, sectionHeader(page.kind));
        ++number;
    }

    auto* create = menuBar()->addMenu(QStringLiteral("&Create"));
    create->setObjectName(QStringLiteral("Byggnader1"));
    const struct {
        const char* name;
        const char* caption;
        void (TForm1::*handler)();
    } creates[] = {
        {"Skapabyggnader1", "&Buildings", &TForm1::Skapabyggnader1Click},
        {"Units1", "&Units", &TForm1::Units1Click},
        {"Ships1", "&Ships", &TForm1::Ships1Click},
        {"Infantry1", "&Infantry", &TForm1::Infantry1Click},
    };
    for (const auto& item : creates) {
        QAction* action = create->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, [this, handler = item.handler] {
            guarded([this, handler] { (this->*handler)(); });
        });
    }
}

SectionEditor& TForm1::editorFor(Kind kind) const {
    return *editors()[static_cast<std::size_t>(kind)];
}

void TForm1::Nytt1Click() {
    for (Kind kind : kAllKinds)
        loadHeader(editorFor(kind), sectionHeader(kind));
}

void TForm1::Avsluta1Click() {
    close();
}

void TForm1::Skapabyggnader1Click() {
    Form2->open();
}
void TForm1::Units1Click() {
    Form4->open();
}
void TForm1::Ships1Click() {
    Form5->open();
}
void TForm1::Infantry1Click() {
    Form6->open();
}
void TForm1::About1Click() {
    switchWindow(this, Form3);
}

} // namespace cellforge::app
