/*
 * Builds a high-resolution QPrinter on the system's default printer, owned by the caller and
 * already carrying its document name before a job starts.
 */
#include "printing/SystemSheetPrinterPort.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace halvista {

std::unique_ptr<QPrinter> SystemSheetPrinterPort::printer(const QString& docName)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(docName);
    return printer;
}

} // namespace halvista
