#pragma once

#include <QString>

#include <memory>

class QPrinter;

namespace halvista {

// Where the print commands send a programme sheet: a printer made for the sheet's title, or none
// when there is no printer to send it to.
class SheetPrinterPort
{
public:
    virtual ~SheetPrinterPort() = default;
    virtual std::unique_ptr<QPrinter> printer(const QString& docName) = 0;
};

} // namespace halvista
