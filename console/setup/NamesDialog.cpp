/*
 * Takes a list of names through reading, renaming and saving. Form_Load fills the working list
 * m_names and the visible rows in the same order, and the other methods rely on that, since one
 * row number indexes both. A rename changes m_names first and then the row's text; the file is
 * written only when Command2_Click runs. Saving, cancelling, Escape and the close button all end
 * in the subclass's unload(), with m_unloading marking that it has begun.
 */
#include "setup/NamesDialog.h"

#include "formats/NameLists.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/ShownName.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvista {

NamesDialog::NamesDialog(const Design& design) : m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    setModal(true);

    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setToolTip(design.listToolTip);
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);

    m_command1 = new QPushButton(QStringLiteral("修改名称(&T)"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(QStringLiteral("保存返回(&S)"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command3 = new QPushButton(QStringLiteral("取消返回(&E)"), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* button : {m_command1, m_command2, m_command3})
        button->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    // Without numbering m_l1 stays null, which List1_Click checks before it sets the text.
    if (design.numbered) {
        m_l1 = new QLabel(this);
        m_l1->setObjectName(QStringLiteral("L1"));
        buttons->addWidget(m_l1);
    }
    buttons->addWidget(m_command1);
    buttons->addStretch();
    buttons->addWidget(m_command2);
    buttons->addWidget(m_command3);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list1, 1);
    layout->addLayout(buttons);
    resize(design.count > 16 ? QSize(360, 420) : QSize(320, 340));

    connect(m_command1, &QPushButton::clicked, this, &NamesDialog::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &NamesDialog::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &NamesDialog::Command3_Click);
    // The slots take none of the signals' arguments; they read the list's current item themselves.
    connect(m_list1, &QListWidget::itemDoubleClicked, this, &NamesDialog::Command1_Click);
    connect(m_list1, &QListWidget::itemClicked, this, &NamesDialog::List1_Click);
    // Covers moves by keyboard, which send no click. A click that changes the row may run the slot
    // twice, to the same effect.
    connect(m_list1, &QListWidget::currentRowChanged, this, &NamesDialog::List1_Click);
}

void NamesDialog::Form_Load()
{
    // Replaces any earlier working list, so unsaved renames are dropped on a reload. This must
    // have run before Command2_Click or names(), which read m_names without checking that it is
    // set.
    m_names.emplace(NameLists::read(filePath(), m_design.count), m_design.count);
    m_list1->clear();
    m_list1->addItems(ShownNames(m_names->names()));
}

void NamesDialog::List1_Click()
{
    // The row is 0-based and the label 1-based, so row 0 shows 第1点分机. With no current item the row
    // is -1 and the label keeps its text.
    const int row = m_list1->currentRow();
    if (m_l1 && row >= 0)
        m_l1->setText(QStringLiteral("第%1点分机").arg(row + 1));
}

void NamesDialog::Command1_Click()
{
    // An item can be current without being selected, so both are checked before a rename starts.
    QListWidgetItem* item = m_list1->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = m_list1->row(item);
    // The dialog's box shows a long name's head; its "…" stands for the rest.
    NameBoxText preset;
    const PromptsPort::TextAnswer answer =
        ConsolePrompts().inputText(this, m_design.prompt, preset.show(m_names->name(row)));
    const QString name = preset.edit(answer.inptText);
    switch (m_names->rename(row, answer.inptOk, name)) {
    case NameList::RenameResult::Renamed:
        // The row gets the display form, while m_names keeps the full name for the file.
        item->setText(ShownName(m_names->name(row)));
        break;
    case NameList::RenameResult::Refused:
        ConsolePrompts().notice(this, QStringLiteral("输入"), NameList::nameRefusal(name), QMessageBox::NoIcon);
        break;
    case NameList::RenameResult::Unchanged:
        break;
    }
}

void NamesDialog::Command2_Click()
{
    const WriteResult result = NameLists::write(filePath(), m_names->names(), ConsoleFileWrites());
    // A refused write gets the general save-failed line in front of its reason; other failures
    // show their own message alone.
    if (!result) {
        // The names stay in the dialog, so the operator can try again or cancel.
        const QString notice = result.kind == WriteResult::Kind::Refused
                                   ? QString::fromUtf16(kSaveFailedNotice) + QLatin1Char('\n') + result.message
                                   : result.message;
        ConsolePrompts().notice(this, QStringLiteral("提示"), notice, QMessageBox::Warning);
        return;
    }
    // Set before unload(), so a close event that arrives during the unloading does not call it a
    // second time.
    m_unloading = true;
    unload();
}

void NamesDialog::Command3_Click()
{
    m_unloading = true;
    unload();
}

void NamesDialog::closeEvent(QCloseEvent* event)
{
    if (!m_unloading) {
        m_unloading = true;
        unload();
    }
    event->accept();
}

void NamesDialog::reject()
{
    // Escape reaches a QDialog through reject(); taking the cancel path makes it unload the window
    // rather than only hide it.
    Command3_Click();
}

} // namespace halvista
