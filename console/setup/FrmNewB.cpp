/*
 * Edits the automatic shutdown and lead time settings, and locks or unlocks the operating buttons.
 * Form_Load fills the boxes from the shared state; Command1_Click gathers them into a
 * SystemSettingsEntry and stores it through the host, which also owns the operator lock. The host
 * is looked up at each use and may be null. Every button ends by unloading the window, so one
 * opening serves one action.
 */
#include "setup/FrmNewB.h"

#include "formats/PasswordFile.h"
#include "formats/SystemSettings.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/FrmNewBHost.h"
#include "services/OperatorLock.h"
#include "services/SharedState.h"
#include "services/UpDown.h"
#include "services/WindowRegistry.h"
#include "setup/SystemSettingsEntry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace halvista {

namespace {

QString PasswordPath()
{
    return PasswordFile::path();
}

void Warn(QWidget* parent, const QString& text)
{
    ConsolePrompts().notice(parent, QStringLiteral("提示"), text, QMessageBox::Warning);
}

// Returns the pointer with its own type, so that a widget can be created, named and assigned in
// one expression.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

FrmNewBHost* FrmNewB::host()
{
    return Ports().settingsHost;
}

FrmNewB::FrmNewB()
{
    setObjectName(QStringLiteral("FrmNewB"));
    setWindowTitle(QStringLiteral("系统设置"));

    Option1[0] = Named(new QRadioButton(QStringLiteral("不启动自动关机功能"), this), "Option1_0");
    Option1[1] = Named(new QRadioButton(QStringLiteral("启动自动关机功能"), this), "Option1_1");
    // Checked before the signals are connected, so Option1_Click does not run during construction.
    Option1[1]->setChecked(true);
    L1 = Named(new QLabel(QStringLiteral("自动播完后"), this), "L1");
    Text1 = Named(new QLineEdit(this), "Text1");
    // The box must exist first, as the UpDown is given it. The limits 5 and 30 repeat what L2
    // tells the operator, as 1 and 600 do for Label4; change them together.
    UpDown1 = Named(new UpDown(5, 30, Text1, this), "UpDown1");
    L2 = Named(new QLabel(QStringLiteral("分钟关闭Windows(5-30分)"), this), "L2");
    Label3 = Named(new QLabel(QStringLiteral("主电源及广播点提前时间"), this), "Label3");
    Text2 = Named(new QLineEdit(this), "Text2");
    UpDown2 = Named(new UpDown(1, 600, Text2, this), "UpDown2");
    Label4 = Named(new QLabel(QStringLiteral("秒(1-600)"), this), "Label4");
    Command1 = Named(new QPushButton(QStringLiteral("确定(&K)"), this), "Command1");
    Command2 = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "Command2");

    Frame1 = Named(new QGroupBox(QStringLiteral("操作口令"), this), "Frame1");
    Label5 = Named(new QLabel(QStringLiteral("密码"), Frame1), "Label5");
    TxtPSW = Named(new QLineEdit(Frame1), "TxtPSW");
    TxtPSW->setEchoMode(QLineEdit::Password);
    // Qt's own mask character is a dot; the operators know the box by its stars.
    TxtPSW->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Command3 = Named(new QPushButton(QStringLiteral("确定"), Frame1), "Command3");
    Command4 = Named(new QPushButton(QStringLiteral("锁定操作按钮"), Frame1), "Command4");

    // No default button: Enter in the password box unlocks and must not store the settings.
    for (QPushButton* button : {Command1, Command2, Command3, Command4}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    for (QLineEdit* box : {Text1, Text2})
        box->setFixedWidth(48);
    auto* numbers = new QGridLayout;
    numbers->addWidget(L1, 0, 0);
    numbers->addWidget(Text1, 0, 1);
    numbers->addWidget(UpDown1, 0, 2);
    numbers->addWidget(L2, 0, 3);
    numbers->addWidget(Label3, 1, 0);
    numbers->addWidget(Text2, 1, 1);
    numbers->addWidget(UpDown2, 1, 2);
    numbers->addWidget(Label4, 1, 3);
    numbers->setColumnStretch(4, 1);

    auto* lockRow = new QHBoxLayout(Frame1);
    lockRow->addWidget(Label5);
    lockRow->addWidget(TxtPSW, 1);
    lockRow->addWidget(Command3);
    lockRow->addWidget(Command4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Option1[0]);
    layout->addWidget(Option1[1]);
    layout->addLayout(numbers);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    for (int index = 0; index < 2; ++index) {
        // One choice makes both radio buttons emit toggled: picking Option1[0] sends true from it
        // and false from Option1[1]. Acting on true alone gives a single call, with the index of
        // the button now chosen.
        connect(Option1[index], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                Option1_Click(index);
        });
    }
    connect(Command1, &QPushButton::clicked, this, &FrmNewB::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmNewB::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmNewB::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmNewB::Command4_Click);
    connect(TxtPSW, &QLineEdit::returnPressed, this, &FrmNewB::Command3_Click);
}

void FrmNewB::Form_Load()
{
    const SystemSettingsEntry entry = SystemSettingsEntry::fromShared(Module1());
    Text2->setText(entry.leadText);
    Text1->setText(entry.minutesText);
    Option1[entry.powerOffOn ? 1 : 0]->setChecked(true);
    // setChecked() emits nothing when the button is already checked, as Option1[1] is from the
    // constructor on. The direct call sets the enabled state in either case.
    Option1_Click(entry.powerOffOn ? 1 : 0);
    TxtPSW->clear();
}

void FrmNewB::Option1_Click(int index)
{
    const bool on = index == 1;
    // The casts give the braced list one common element type, without which it could not be
    // deduced. The lead time controls are left out, since they apply whether or not the shutdown
    // is on.
    for (QWidget* control : {static_cast<QWidget*>(L1), static_cast<QWidget*>(L2), static_cast<QWidget*>(Text1),
                             static_cast<QWidget*>(UpDown1)})
        control->setEnabled(on);
}

void FrmNewB::Command1_Click()
{
    // The texts go in just as typed, including the minutes while their box is disabled.
    const SystemSettingsEntry entry{Option1[1]->isChecked(), Text1->text(), Text2->text()};
    if (FrmNewBHost* mainSide = host()) {
        // A failed store is reported while the dialog is still there to be the notice's parent;
        // the window then closes all the same. With no host nothing is stored.
        const WriteResult saved = entry.store(Module1(), *mainSide, SystemSettings::path());
        if (!saved)
            Warn(this, saved.message);
    }
    Unload<FrmNewB>();
}

void FrmNewB::Command2_Click()
{
    Unload<FrmNewB>();
}

void FrmNewB::Command3_Click()
{
    const QString entered = TxtPSW->text();
    // Cleared at once, so that the password does not stay in the box while a notice is open.
    TxtPSW->clear();
    FrmNewBHost* mainSide = host();
    // Without a host there is no lock to open, and the attempt counts as refused. A wrong password
    // closes the window too, so another try means opening it again.
    const OperatorLock::Unlock result =
        mainSide ? mainSide->operatorLock().unlock(entered, PasswordPath()) : OperatorLock::Unlock::Refused;
    if (result == OperatorLock::Unlock::Refused)
        Warn(this, QStringLiteral("密码错误........."));
    else if (result == OperatorLock::Unlock::UnlockedOldFormKept)
        Warn(this, QString::fromUtf16(kSaveFailedNotice));
    Unload<FrmNewB>();
}

void FrmNewB::Command4_Click()
{
    if (FrmNewBHost* mainSide = host())
        mainSide->operatorLock().lock();
    Unload<FrmNewB>();
}

void FrmNewB::reject()
{
    // Escape arrives here; unloading replaces QDialog's plain hiding, and nothing typed is stored.
    Unload<FrmNewB>();
}

void FrmNewB::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<FrmNewB>();
}

} // namespace halvista
