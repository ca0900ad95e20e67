/*
 * Edits a list of names in memory and writes it back as a whole. Form_Load fills the list, and
 * renaming changes just the selected entry. Only Command2_Click touches the file, so leaving
 * through Command3 drops the edits made since loading.
 */
#include "programmes/FrmCB.h"

#include "formats/NameLists.h"
#include "formats/TextChecks.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/ShownName.h"
#include "services/WindowRegistry.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace halvista {

FrmCB::FrmCB()
{
    setObjectName(QStringLiteral("FrmCB"));
    setWindowTitle(QStringLiteral("插播设备名称修改"));
    auto* grid = new QGridLayout(this);
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    Command1 = new QPushButton(QStringLiteral("修改名称(&T)"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("保存返回(&S)"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("取消返回(&E)"));
    Command3->setObjectName(QStringLiteral("Command3"));
    grid->addWidget(List1, 0, 0, 3, 1);
    grid->addWidget(Command1, 0, 1);
    grid->addWidget(Command2, 1, 1);
    grid->addWidget(Command3, 2, 1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // The double-clicked row is already the current one here, so this and the button rename the
    // same entry.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [] { Unload<FrmCB>(); });
}

void FrmCB::Form_Load()
{
    List1->clear();
    // Each entry shows its name's head and holds the whole name, which is what is saved.
    for (const QString& name : NameLists::readInsertDeviceNames()) {
        auto* item = new QListWidgetItem(ShownName(name), List1);
        item->setData(Qt::UserRole, name);
    }
}

void FrmCB::Command1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    // An empty list has no current item, and a current item can be unselected, for instance after
    // a Ctrl+click; neither starts a rename.
    if (!item || !item->isSelected())
        return;
    PromptsPort& prompts = ConsolePrompts();
    // One NameBoxText serves both the text put into the box and the answer taken from it, so both
    // calls must use the same object.
    NameBoxText preset;
    const PromptsPort::TextAnswer answer =
        prompts.inputText(this, QStringLiteral("修改标题"), preset.show(item->data(Qt::UserRole).toString()));
    const QString name = answer.inptOk == 1 ? preset.edit(answer.inptText) : QString();
    // A cancelled box and an emptied one end alike: the old name stays.
    if (name.isEmpty())
        return;
    // A name must come back from its line as it was typed, whole.
    if (const QString refusal = CheckLineItemText(name); !refusal.isEmpty()) {
        prompts.notice(this, QStringLiteral("修改标题"), refusal, QMessageBox::NoIcon);
        return;
    }
    // Text and data change together; otherwise the list would show one name and save another.
    item->setText(ShownName(name));
    item->setData(Qt::UserRole, name);
}

void FrmCB::Command2_Click()
{
    QStringList names;
    // Names are collected in list order from the stored data, since the visible text may be
    // shortened.
    for (int i = 0; i < List1->count(); ++i)
        names << List1->item(i)->data(Qt::UserRole).toString();
    const WriteResult result = NameLists::write(NameLists::insertDeviceNamesPath(), names, ConsoleFileWrites());
    if (!result) {
        // The names stay in the dialog for another try.
        ConsolePrompts().notice(this, QStringLiteral("提示"), result.message, QMessageBox::Warning);
        return;
    }
    // Reached only after a successful write.
    Unload<FrmCB>();
}

} // namespace halvista
