/*
 * Puts the new-table command's questions and notices into modal windows. The dialogs return
 * nothing directly: the typed name is read from InptOK and InptText after the input form closes,
 * and the chooser's pick stays in the shared state for the command.
 */
#include "tables/NewTableWindows.h"

#include "services/FrmInPT.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "tables/FrmAllFile.h"
#include "tables/TablesHost.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace halvista {

std::optional<QString> NewTableWindows::askName()
{
    // Any earlier input form is dropped first, so the label is set on the very form that ShowModal
    // then shows.
    Unload<FrmInPT>();
    Form<FrmInPT>().Label1->setText(QStringLiteral("请输入作息表名"));
    ShowModal<FrmInPT>();
    if (Module1().InptOK != 1)
        return std::nullopt;
    return Module1().InptText;
}

void NewTableWindows::refuseName(const QString& notice)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("输入"), notice, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void NewTableWindows::pickSource()
{
    // A chooser open for another purpose makes way: the pick must come from its own showing.
    Unload<FrmAllFile>();
    Form<FrmAllFile>().setCopySourceMode();
    ShowModal<FrmAllFile>();
}

void NewTableWindows::reportFailure(const QString& notice)
{
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("提示"), notice);
}

void NewTableWindows::openRowEditor()
{
    // With no host set the request is dropped, and the table just made stays without an editor.
    if (TablesHost* host = TablesHost::current())
        host->openRowEditor();
}

} // namespace halvista
