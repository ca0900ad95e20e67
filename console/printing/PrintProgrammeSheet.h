#pragma once

#include "printing/ProgrammeSheet.h"

#include <QString>
#include <functional>

class QPrinter;

namespace halvista {

// Tells the operator why nothing was printed.
using PrintNotice = std::function<void(const QString& message)>;

inline const QString kNoPrinterMessage = QStringLiteral("没有可用的打印机，节目单未打印。");
inline const QString kPrintFailedMessage = QStringLiteral("打印失败，节目单未能送到打印机。");

// Shows a notice in a warning box titled "提示".
void ShowPrintNotice(const QString& message);

// Prints `sheet` on `printer` (none when nullptr) without a dialog; on no printer or a failed
// job, `notice` gets the reason and the result is false.
bool PrintProgrammeSheet(const ProgrammeSheet& sheet, QPrinter* printer, const PrintNotice& notice = ShowPrintNotice);

// What the print menu entries call: the sheet on the system's default printer, no dialog.
bool PrintProgrammeSheetOnDefaultPrinter(const ProgrammeSheet& sheet, const PrintNotice& notice = ShowPrintNotice);

} // namespace halvista
