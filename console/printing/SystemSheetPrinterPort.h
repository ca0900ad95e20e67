#pragma once

#include "services/SheetPrinterPort.h"

namespace halvista {

// The system's default printer, without a dialog; none when the system has no printer.
class SystemSheetPrinterPort final : public SheetPrinterPort
{
public:
    std::unique_ptr<QPrinter> printer(const QString& docName) override;
};

} // namespace halvista
