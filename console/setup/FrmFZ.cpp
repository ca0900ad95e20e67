/*
 * Lets the operator group terminals into zones. m_setup holds the zones and their terminals, and
 * the two lists only show it: a click changes m_setup first, then the marks are drawn again from
 * it. The constructor builds the widgets empty, so Form_Load must follow to read the names and
 * zones. Nothing reaches the files until Command4_Click saves.
 */
#include "setup/FrmFZ.h"

#include "formats/NameLists.h"
#include "services/ClickMarkDelegate.h"
#include "services/DialogPrompts.h"
#include "services/ShownName.h"
#include "services/WindowRegistry.h"
#include "setup/ZoneStore.h"
#include "setup/ZoneTerminalList.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace halvista {

FrmFZ::FrmFZ()
{
    setObjectName(QStringLiteral("FrmFZ"));
    setWindowTitle(QStringLiteral("分区设置"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("分区设置"), this);
    frame->setObjectName(QStringLiteral("Frame1"));

    m_list2 = new QListWidget(frame);
    m_list2->setObjectName(QStringLiteral("List2"));
    m_list1 = new ZoneTerminalList(frame);
    m_list1->setObjectName(QStringLiteral("List1"));
    ClickMarkDelegate::install(m_list1);
    m_t1 = new QLineEdit(frame);
    m_t1->setObjectName(QStringLiteral("T1"));
    m_command1 = new QPushButton(QStringLiteral("新增"), frame);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(QStringLiteral("删除"), frame);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command4 = new QPushButton(QStringLiteral("保存"), this);
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command3 = new QPushButton(QStringLiteral("返回"), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_l1 = new QLabel(this);
    m_l1->setObjectName(QStringLiteral("L1"));
    // In a QDialog, push buttons are auto-default, so Enter in the name box would otherwise press
    // one of them.
    for (QPushButton* button : {m_command1, m_command2, m_command3, m_command4})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("区名称"), frame), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("区内容设置"), frame), 0, 1);
    grid->addWidget(m_list2, 1, 0);
    grid->addWidget(m_list1, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 4);
    auto* adding = new QHBoxLayout;
    adding->addWidget(new QLabel(QStringLiteral("新增区名称"), frame));
    adding->addWidget(m_t1, 1);
    adding->addWidget(m_command1);
    adding->addWidget(m_command2);
    grid->addLayout(adding, 2, 0, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_l1, 1);
    bottom->addWidget(m_command4);
    bottom->addWidget(m_command3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(760, 480);

    // Both signals are needed: currentRowChanged follows the keyboard, while itemClicked also
    // reports a click on the row that is already current. A click on a new row therefore runs the
    // slot twice, so it must bear being repeated; the same holds for List2_Click.
    connect(m_list1, &QListWidget::currentRowChanged, this, &FrmFZ::List1_Click);
    connect(m_list1, &QListWidget::itemClicked, this, &FrmFZ::List1_Click);
    // A mark changes only by a left click on the item or the space bar; marks set by the dialog
    // itself are made with the list's signals blocked.
    connect(m_list1, &QListWidget::itemChanged, this, &FrmFZ::List1_MouseUp);
    connect(m_list2, &QListWidget::currentRowChanged, this, &FrmFZ::List2_Click);
    connect(m_list2, &QListWidget::itemClicked, this, &FrmFZ::List2_Click);
    connect(m_command1, &QPushButton::clicked, this, &FrmFZ::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &FrmFZ::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &FrmFZ::Command3_Click);
    connect(m_command4, &QPushButton::clicked, this, &FrmFZ::Command4_Click);
}

void FrmFZ::Form_Load()
{
    const QStringList terminalNames = NameLists::readTerminalNames();
    // Inserting items and setting their flags and marks would emit itemChanged and run
    // List1_MouseUp as if the operator had clicked. The block silences the list widget, not its
    // model, so the view still updates.
    const QSignalBlocker terminals(m_list1);
    m_list1->clear();
    for (const QString& name : terminalNames) {
        auto* item = new QListWidgetItem(ShownName(name), m_list1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    // Loaded before the zone list and the marks are filled, since both are read from m_setup.
    ZoneStore::load(m_setup);
    // Setting the current row below must not run List2_Click, which would select the zone again;
    // the marks are shown by the direct call at the end instead.
    const QSignalBlocker blocker(m_list2);
    m_list2->clear();
    m_list2->addItems(ShownNames(m_setup.zoneNames()));
    if (m_setup.currentZone())
        m_list2->setCurrentRow(*m_setup.currentZone());
    showTicks();
}

void FrmFZ::showTicks()
{
    // When called from Form_Load the list is already blocked. QSignalBlocker restores the state it
    // found, so the list stays blocked after this one ends.
    const QSignalBlocker blocker(m_list1);
    for (int t = 0; t < m_list1->count(); ++t)
        m_list1->item(t)->setCheckState(m_setup.isTicked(t) ? Qt::Checked : Qt::Unchecked);
}

void FrmFZ::List1_Click()
{
    // Rows count from 0 and terminals from 1, so row 0 shows as number 1. With no current row the
    // label keeps its text.
    const int row = m_list1->currentRow();
    if (row >= 0)
        m_l1->setText(QStringLiteral("第%1号分机").arg(row + 1));
}

void FrmFZ::List1_MouseUp(QListWidgetItem* item)
{
    const int t = m_list1->row(item);
    if (t < 0)
        return;
    // The item already carries its new mark here. m_setup decides what becomes of it, and the box
    // is then set from isTicked(), so it shows what the zone really holds rather than what was
    // clicked.
    m_setup.terminalReleased(t, item->checkState() == Qt::Checked, ConsolePrompts(), this);
    if (m_setup.currentZone()) {
        // Without the block, setting the mark would emit itemChanged and enter this slot again.
        const QSignalBlocker blocker(m_list1);
        item->setCheckState(m_setup.isTicked(t) ? Qt::Checked : Qt::Unchecked);
    }
}

void FrmFZ::List2_Click()
{
    const int row = m_list2->currentRow();
    // A row can be current without being selected, for instance after a Ctrl-click on the selected
    // one; the zone in force then stays.
    if (row < 0 || !m_list2->item(row)->isSelected())
        return;
    // A List2 row is used directly as the zone's number, so adding and deleting must keep the list
    // and m_setup in the same order.
    m_setup.selectZone(row);
    showTicks();
}

void FrmFZ::Command1_Click()
{
    const QString text = m_t1->text();
    switch (m_setup.addZone(text)) {
    case ZoneSetup::AddResult::Added:
        m_list2->addItem(ShownName(text));
        break;
    case ZoneSetup::AddResult::Empty:
        break;
    case ZoneSetup::AddResult::Exists:
        ConsolePrompts().notice(this, QCoreApplication::applicationName(),
                                ShownName(text) + QStringLiteral("已存在于列表中!"), QMessageBox::NoIcon);
        break;
    case ZoneSetup::AddResult::Refused:
        ConsolePrompts().notice(this, QStringLiteral("输入"), ZoneSetup::nameRefusal(text), QMessageBox::NoIcon);
        break;
    case ZoneSetup::AddResult::Full:
        ConsolePrompts().notice(this, QStringLiteral("提示"),
                                QStringLiteral("最多只能设置%1个分区!").arg(ZoneSetup::kMaxZones),
                                QMessageBox::Warning);
        break;
    }
}

void FrmFZ::Command2_Click()
{
    if (!m_setup.currentZone() || !m_list2->currentItem() || !m_list2->currentItem()->isSelected())
        return;
    // Taken before deleteCurrent(), as the current zone may no longer be this one afterwards, and
    // the row to remove is found by it.
    const int k = *m_setup.currentZone();
    switch (m_setup.deleteCurrent(ZoneStore::zoneHoldersOpen(Ports().windows))) {
    case ZoneSetup::DeleteResult::Deleted: {
        // Taking out the current item moves the current row to a neighbour. Unblocked, that would
        // run List2_Click and select a zone nobody chose.
        const QSignalBlocker blocker(m_list2);
        // takeItem() hands the item over to the caller, so it must be deleted here.
        delete m_list2->takeItem(k);
        m_list2->setCurrentRow(-1);
        m_list2->clearSelection();
        break;
    }
    case ZoneSetup::DeleteResult::EditorsOpen:
        ConsolePrompts().notice(this, QStringLiteral("提示"),
                                QStringLiteral("请先关闭作息表编辑和周视图窗口，再删除分区!"), QMessageBox::Warning);
        break;
    case ZoneSetup::DeleteResult::NoneSelected:
        break;
    }
}

void FrmFZ::Command4_Click()
{
    if (m_setup.zoneCount() == 0)
        return;
    // Asked again although Command2_Click has already asked: an editor may have been opened
    // between the deletion and the save.
    if (m_setup.hasDeletions() && ZoneStore::zoneHoldersOpen(Ports().windows)) {
        ConsolePrompts().notice(this, QStringLiteral("提示"),
                                QStringLiteral("请先关闭作息表编辑和周视图窗口，再保存分区!"), QMessageBox::Warning);
        return;
    }
    const ZoneStore::SaveReport report = ZoneStore::save(m_setup);
    if (report.ok())
        ConsolePrompts().notice(this, QStringLiteral("提示"), QStringLiteral("数据已保存"), QMessageBox::Warning);
    else
        ConsolePrompts().notice(this, QStringLiteral("提示"), report.failure, QMessageBox::Warning);
}

void FrmFZ::Command3_Click()
{
    unload();
}

void FrmFZ::unload()
{
    // closeEvent() calls this too, so a close raised while unloading ends here. The flag is never
    // reset, and one dialog unloads once.
    if (m_unloading)
        return;
    m_unloading = true;
    Unload<FrmFZ>();
}

void FrmFZ::closeEvent(QCloseEvent* event)
{
    unload();
    event->accept();
}

void FrmFZ::reject()
{
    // Escape reaches a dialog as reject(), which in QDialog merely hides it; here it has to unload
    // the window as the other exits do.
    unload();
}

} // namespace halvista
