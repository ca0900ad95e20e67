/*
 * Runs a sheet's print job and turns a failure into one warning and a false result. The console
 * variant fetches a printer under the sheet's title and passes it on, null or not, so the missing
 * printer is reported in one place.
 */
#include "printing/PrintProgrammeSheet.h"

#include "services/ConsolePorts.h"
#include "services/SheetPrinterPort.h"

#include <QPrinter>
#include <memory>

namespace halvista {

namespace {

void Tell(PromptsPort& prompts, QWidget* owner, const QString& message)
{
    prompts.notice(owner, QStringLiteral("提示"), message, QMessageBox::Warning);
}

} // namespace

bool PrintProgrammeSheet(const ProgrammeSheet& sheet, QPrinter* printer, PromptsPort& prompts, QWidget* owner)
{
    // A sheet that silently never comes out of the printer would leave the operator waiting.
    if (!printer) {
        Tell(prompts, owner, kNoPrinterMessage);
        return false;
    }
    if (!sheet.print(*printer)) {
        Tell(prompts, owner, kPrintFailedMessage);
        return false;
    }
    return true;
}

bool PrintProgrammeSheetOnConsolePrinter(const ProgrammeSheet& sheet, PromptsPort& prompts, QWidget* owner)
{
    // Owned here until the job has ended; the call below only borrows the pointer.
    const std::unique_ptr<QPrinter> printer = Ports().sheetPrinter->printer(sheet.layout().title);
    return PrintProgrammeSheet(sheet, printer.get(), prompts, owner);
}

} // namespace halvista
