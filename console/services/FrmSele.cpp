/*
 * Lets the operator pick a sound card from the audio library's device list and stores the chosen
 * row number in the card index file. Form_Load reads the stored number, fills the combo box and
 * selects the matching row; Command1_Click writes the selection back. The number is a position in
 * the list, so rows must stay in the library's order. Cancel, Esc and the close button unload the
 * dialog without writing.
 */
#include "services/FrmSele.h"

#include "formats/AppPaths.h"
#include "formats/CardIndexFile.h"
#include "services/AmbrelBinding.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cstring>
#include <vector>

namespace halvista {

FrmSele::FrmSele()
{
    setObjectName(QStringLiteral("FrmSele"));
    setWindowTitle(QStringLiteral("声卡选择"));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(300);
    Label3 = new QLabel(QStringLiteral("注："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(QStringLiteral("更改声卡后必须重新启动"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("本软件。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command1 = new QPushButton(QStringLiteral("确定(&K)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("取消(&C)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* note = new QGridLayout;
    note->addWidget(Label3, 0, 0);
    note->addWidget(Label1, 0, 1);
    note->addWidget(Label2, 1, 1);
    note->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Combo1);
    layout->addLayout(note);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &FrmSele::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [] { Unload<FrmSele>(); });
}

QString FrmSele::cardIndexPath()
{
    return halvista::CardIndexPath(AppDir());
}

// Splits at each CR LF and drops text after the last one. For "A\r\nB\r\n" the first end is 1 and
// gives "A", from becomes 3, the next end is 4 and gives "B", then the search from 6 finds
// nothing. An empty line still becomes a row, so the rows after it keep their positions.
QStringList FrmSele::deviceLines(const QByteArray& listText)
{
    QStringList lines;
    qsizetype from = 0;
    for (qsizetype end = listText.indexOf("\r\n"); end >= 0; end = listText.indexOf("\r\n", from)) {
        lines << QString::fromUtf8(listText.mid(from, end - from));
        from = end + 2;
    }
    return lines;
}

void FrmSele::Form_Load()
{
    const std::optional<std::int32_t> stored = ReadCardIndex(cardIndexPath());

    std::vector<char> buffer(DeviceListBytes, '\0');
    AE_GetDeviceList(buffer.data());
    // The library promises the NUL; the bound keeps a broken list from reading past the buffer.
    const auto length = static_cast<qsizetype>(strnlen(buffer.data(), buffer.size()));
    Combo1->addItems(deviceLines(QByteArray(buffer.data(), length)));

    // With three rows, a stored 2 selects the last one, while 3, a negative number or an
    // unreadable file selects none. The explicit -1 is needed because filling an empty combo box
    // selects its first row, which OK would then save as if chosen.
    const bool listed = stored && *stored >= 0 && *stored < Combo1->count();
    Combo1->setCurrentIndex(listed ? *stored : -1);
}

void FrmSele::Command1_Click()
{
    const int chosen = Combo1->currentIndex();
    // With no row selected nothing is written, and the dialog just closes.
    if (chosen >= 0) {
        const WriteResult saved = WriteCardIndex(cardIndexPath(), chosen, ConsoleFileWrites());
        if (!saved) {
            ConsolePrompts().notice(this, QStringLiteral("提示"), saved.message, QMessageBox::Warning);
            return; // the stored choice stays; the operator may try again or cancel
        }
    }
    Unload<FrmSele>();
}

void FrmSele::reject()
{
    Unload<FrmSele>();
}

void FrmSele::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<FrmSele>();
}

} // namespace halvista
