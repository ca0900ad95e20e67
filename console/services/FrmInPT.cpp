#include "services/FrmInPT.h"

#include "services/SharedState.h"
#include "services/ShownName.h"
#include "services/WindowRegistry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvista {

FrmInPT::FrmInPT()
{
    setObjectName(QStringLiteral("FrmInPT"));
    setWindowTitle(QStringLiteral("输入信息"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Every caller checks the answer against the bound of its own file.
    TakeWholeNames(Text1);
    Command1 = new QPushButton(QStringLiteral("保存"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("退出"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Enter in the box must not confirm by itself: only the buttons decide.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(Command1, &QPushButton::clicked, this, &FrmInPT::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmInPT::Command2_Click);
}

void FrmInPT::Form_Load()
{
    // InptText is left alone: it keeps the answer of the last confirmation.
    Module1().InptOK = 0;
}

void FrmInPT::Command1_Click()
{
    Module1().InptText = Text1->text();
    Module1().InptOK = 1;
    Unload<FrmInPT>();
}

void FrmInPT::Command2_Click()
{
    Unload<FrmInPT>();
}

void FrmInPT::reject()
{
    Unload<FrmInPT>();
}

void FrmInPT::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<FrmInPT>();
}

} // namespace halvista
