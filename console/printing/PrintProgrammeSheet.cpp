#include "printing/PrintProgrammeSheet.h"

#include "services/DialogPrompts.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace halvista {

void ShowPrintNotice(const QString& message)
{
    ConsolePrompts().notice(QApplication::activeWindow(), QStringLiteral("提示"), message, QMessageBox::Warning);
}

bool PrintProgrammeSheet(const ProgrammeSheet& sheet, QPrinter* printer, const PrintNotice& notice)
{
    // A sheet that silently never comes out of the printer would leave the operator waiting.
    if (!printer) {
        if (notice)
            notice(kNoPrinterMessage);
        return false;
    }
    if (!sheet.print(*printer)) {
        if (notice)
            notice(kPrintFailedMessage);
        return false;
    }
    return true;
}

bool PrintProgrammeSheetOnDefaultPrinter(const ProgrammeSheet& sheet, const PrintNotice& notice)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    std::unique_ptr<QPrinter> printer;
    if (!info.isNull()) {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setDocName(sheet.layout().title);
    }
    return PrintProgrammeSheet(sheet, printer.get(), notice);
}

} // namespace halvista
