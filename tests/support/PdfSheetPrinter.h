#pragma once
// Only for tests that link console/printing (Qt's print support).

#include "services/SheetPrinterPort.h"

#include <QPrinter>

namespace halvista::test {

// The console's sheet printer as a PDF file at `path`, for a test to read back.
class PdfSheetPrinter final : public SheetPrinterPort
{
public:
    explicit PdfSheetPrinter(QString path) : m_path(std::move(path)) {}
    std::unique_ptr<QPrinter> printer(const QString& docName) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_path);
        printer->setDocName(docName);
        return printer;
    }

private:
    QString m_path;
};

} // namespace halvista::test
