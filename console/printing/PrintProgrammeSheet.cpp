#include "printing/PrintProgrammeSheet.h"

#include "services/ConsolePorts.h"

#include <QPrinter>
#include <QPrinterInfo>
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

bool PrintProgrammeSheetOnDefaultPrinter(const ProgrammeSheet& sheet, PromptsPort& prompts, QWidget* owner)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    std::unique_ptr<QPrinter> printer;
    if (!info.isNull()) {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setDocName(sheet.layout().title);
    }
    return PrintProgrammeSheet(sheet, printer.get(), prompts, owner);
}

bool PrintProgrammeSheetOnConsolePrinter(const ProgrammeSheet& sheet, PromptsPort& prompts, QWidget* owner)
{
    const QString pdf = Ports().sheetPdfFile;
    if (pdf.isEmpty())
        return PrintProgrammeSheetOnDefaultPrinter(sheet, prompts, owner);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setDocName(sheet.layout().title);
    return PrintProgrammeSheet(sheet, &printer, prompts, owner);
}

} // namespace halvista
