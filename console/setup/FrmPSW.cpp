/*
 * Builds a dialog with two masked boxes and stores the text of the first once both agree. A
 * confirmation passes through several checks, and each one that fails leaves the dialog open; only
 * a successful write unloads it. Cancel, Escape and the window's close button all end in the same
 * Unload call, with nothing written.
 */
#include "setup/FrmPSW.h"

#include "formats/PasswordFile.h"
#include "services/DialogPrompts.h"
#include "services/PasswordCode.h"
#include "services/WindowRegistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvista {

FrmPSW::FrmPSW()
{
    setObjectName(QStringLiteral("FrmPSW"));
    setWindowTitle(QStringLiteral("修改密码"));
    Label1 = new QLabel(QStringLiteral("输入密码"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    T1 = new QLineEdit(this);
    T1->setObjectName(QStringLiteral("T1"));
    Label2 = new QLabel(QStringLiteral("再输入一次"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    T2 = new QLineEdit(this);
    T2->setObjectName(QStringLiteral("T2"));
    for (QLineEdit* box : {T1, T2}) {
        box->setEchoMode(QLineEdit::Password);
        // 42 is the character code of the asterisk, which the style sheet shows in place of each
        // typed character.
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Auto-default buttons of a QDialog answer Enter typed in a box; with that off, Enter in T1 or
    // T2 neither saves nor cancels.
    for (QPushButton* button : {Command1, Command2})
        button->setAutoDefault(false);

    auto* boxes = new QGridLayout;
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(T1, 0, 1);
    boxes->addWidget(Label2, 1, 0);
    boxes->addWidget(T2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &FrmPSW::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmPSW::Command2_Click);
}

void FrmPSW::Command1_Click()
{
    // An empty first box ends the click without a notice, even when T2 holds text, so no empty
    // password is stored from here.
    if (T1->text().isEmpty())
        return;
    if (T1->text() != T2->text()) {
        ConsolePrompts().notice(this, QStringLiteral("提示"), QStringLiteral("两次密码不一样......"),
                                QMessageBox::Warning);
        // Masked text does not show which entry was mistyped, so both are cleared and typing
        // restarts at T1.
        T1->clear();
        T2->clear();
        T1->setFocus();
        return;
    }
    const WriteResult saved = PasswordCode::save(PasswordFile::path(), T1->text());
    if (!saved) {
        // The dialog stays, so the operator can try again or cancel.
        ConsolePrompts().notice(this, QStringLiteral("提示"), saved.message, QMessageBox::Warning);
        return;
    }
    Unload<FrmPSW>();
}

void FrmPSW::Command2_Click()
{
    Unload<FrmPSW>();
}

void FrmPSW::reject()
{
    Unload<FrmPSW>();
}

void FrmPSW::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<FrmPSW>();
}

} // namespace halvista
