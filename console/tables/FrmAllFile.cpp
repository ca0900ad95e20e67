/*
 * Shows the names TableFiles returns and acts on the chosen one. The constructor builds and wires
 * the widgets, and Form_Load fills the list. The confirm button and a double click both end in
 * Command1_Click, which reads its mode from the state in Module1() and leaves its result there or
 * passes it to TableFolder or FrmW. Deleting works on the files first and on the list entry
 * afterwards. The return button, Esc and the window's close box all lead to Unload.
 */
#include "tables/FrmAllFile.h"

#include "formats/TableFiles.h"
#include "formats/WriteResult.h"
#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/SecondaryWindow.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "tables/FrmW.h"
#include "tables/TableFolder.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvista {

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression. The name is read as Latin-1, so it must not hold Chinese text.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

FrmAllFile::FrmAllFile()
{
    setObjectName(QStringLiteral("FrmAllFile"));
    setWindowTitle(QStringLiteral("作息表选择"));
    Label1 = Named(new QLabel(QStringLiteral("请选择作息表"), this), "Label1");
    List1 = Named(new QListWidget(this), "List1");
    Command1 = Named(new QPushButton(QStringLiteral("确定所选表(&S)"), this), "Command1");
    Command2 = Named(new QPushButton(QStringLiteral("返回(&R)"), this), "Command2");
    Command3 = Named(new QPushButton(QStringLiteral("删除所选表(&D)"), this), "Command3");
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press one of them, the delete button included.
    for (QPushButton* button : {Command1, Command2, Command3})
        button->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto* body = new QHBoxLayout;
    body->addWidget(List1, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    resize(420, 300);

    connect(Command1, &QPushButton::clicked, this, &FrmAllFile::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmAllFile::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmAllFile::Command3_Click);
    // The viewport, not the list widget itself, receives the mouse events of an item view, so the
    // filter has to sit there.
    List1->viewport()->installEventFilter(this);
}

bool FrmAllFile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != List1->viewport() || event->type() != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    // A left double click on a name picks it and confirms, as the button would; other buttons
    // and the blank below the names do nothing.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The event was sent to the viewport, so its position is already in the coordinates itemAt
    // expects.
    QListWidgetItem* item = List1->itemAt(mouse->position().toPoint());
    if (mouse->button() != Qt::LeftButton || !item)
        return QDialog::eventFilter(watched, event);
    // Command1_Click reads the current item, so it has to be set before the call.
    List1->setCurrentItem(item);
    Command1_Click();
    // The event stops here: Command1_Click may just have unloaded this dialog, and the list must
    // not go on handling the click.
    return true;
}

void FrmAllFile::Form_Load()
{
    // Emptied first, so that a second load does not list the names twice.
    List1->clear();
    List1->addItems(TableFiles::names());
}

// Changes only what the dialog shows. Command1_Click takes its copy branch because PickDone is
// false, so the caller has to see to that flag as well.
void FrmAllFile::setCopySourceMode()
{
    Command3->setEnabled(false);
    Label1->setText(QStringLiteral("请选择与哪一表相同"));
    Command2->setText(QStringLiteral("不复制"));
}

void FrmAllFile::Command1_Click()
{
    // An entry can be current without being selected, for instance after a Ctrl+click has
    // deselected it; both are required here.
    QListWidgetItem* selected = List1->currentItem();
    if (!selected || !selected->isSelected())
        return;
    const QString name = selected->text();
    SharedState& shared = Module1();
    if (!shared.PickDone) {
        // Setting PickDone reports that a choice was made. Closing the dialog any other way leaves
        // it false and the CopySrc fields untouched.
        shared.PickDone = true;
        shared.CopySrcFile = TableFiles::markerPath(name);
        shared.CopySrcDays = TableFiles::dayPrefix(name);
    } else if (shared.PickDefault) {
        // Three outcomes: a refusal shows its message and keeps the dialog open, any other failure
        // warns but carries on, and success is silent. The last two refresh the main window and
        // close the chooser.
        const WriteResult written = TableFolder::makeCurrent(name);
        if (written.kind == WriteResult::Kind::Refused) {
            // Picked, not taken: the chooser stays open for another choice.
            ConsolePrompts().notice(this, QStringLiteral("输入"), written.message, QMessageBox::NoIcon);
            return;
        }
        if (!written)
            ConsolePrompts().notice(this, QStringLiteral("提示"), written.message, QMessageBox::Warning);
        if (MainWindowPort* mainWindow = Ports().mainWindow)
            mainWindow->restegrid();
    } else {
        // Stored before the window is shown; FrmGrid::Form_Load reads its table name from the same
        // field.
        shared.EditTable = name;
        // One week view, one table: a view open on another table makes way.
        Unload<FrmW>();
        ShowAboveMain<FrmW>();
    }
    Unload<FrmAllFile>();
}

void FrmAllFile::Command2_Click()
{
    Unload<FrmAllFile>();
}

void FrmAllFile::Command3_Click()
{
    QListWidgetItem* selected = List1->currentItem();
    if (!selected || !selected->isSelected())
        return;
    if (!ConsolePrompts().confirm(this, QStringLiteral("确实要删除本作息项吗？")))
        return;
    const QString name = selected->text();
    // The result holds the paths that could not be deleted. The entry goes only if the marker file
    // is not among them: with just a day file left over, the name disappears and the warning lists
    // that file. takeItem gives up ownership, hence the delete.
    const QStringList left = TableFiles::remove(name);
    if (!left.contains(TableFiles::markerPath(name)))
        delete List1->takeItem(List1->row(selected));
    if (!left.isEmpty())
        ConsolePrompts().notice(this, QStringLiteral("提示"), QStringLiteral("以下文件未能删除:\n") + left.join(u'\n'),
                                QMessageBox::Warning);
}

// Esc arrives here. QDialog's own reject would only hide the dialog, keeping its changed texts for
// the next showing.
void FrmAllFile::reject()
{
    Unload<FrmAllFile>();
}

void FrmAllFile::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload<FrmAllFile>();
}

} // namespace halvista
