/*
 * Serves the new-table command through the console's prompts and the window registry. The typed
 * name comes back as a value, whereas the chooser's pick is left in the shared state, where the
 * command reads it.
 */
#include "tables/NewTableWindowsPort.h"

#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/WindowRegistry.h"
#include "tables/FrmAllFile.h"

#include <QApplication>

namespace halvista {

std::optional<QString> NewTableWindowsPort::askName()
{
    const PromptsPort::TextAnswer answer =
        ConsolePrompts().inputText(QApplication::activeWindow(), QStringLiteral("请输入作息表名"), QString());
    // Only 1 counts as confirmed; with another value the text is ignored.
    if (answer.inptOk != 1)
        return std::nullopt;
    return answer.inptText;
}

void NewTableWindowsPort::refuseName(const QString& notice)
{
    ConsolePrompts().notice(QApplication::activeWindow(), QStringLiteral("输入"), notice, QMessageBox::NoIcon);
}

void NewTableWindowsPort::pickSource()
{
    // A chooser open for another purpose makes way: the pick must come from its own showing.
    Unload<FrmAllFile>();
    // Has to precede ShowModal, which returns only after the chooser has closed.
    Form<FrmAllFile>().setCopySourceMode();
    ShowModal<FrmAllFile>();
}

void NewTableWindowsPort::reportFailure(const QString& notice)
{
    ConsolePrompts().notice(QApplication::activeWindow(), QStringLiteral("提示"), notice, QMessageBox::Warning);
}

void NewTableWindowsPort::openRowEditor()
{
    // The opener may be unset; the table then exists, but no editor opens on it.
    if (Ports().windows.openRowEditor)
        Ports().windows.openRowEditor();
}

} // namespace halvista
