#pragma once

#include "printing/ProgrammeSheet.h"
#include "services/PromptsPort.h"

#include <QString>

class QPrinter;

namespace halvista {

inline const QString kNoPrinterMessage = QStringLiteral("没有可用的打印机，节目单未打印。");
inline const QString kPrintFailedMessage = QStringLiteral("打印失败，节目单未能送到打印机。");

// Prints `sheet` on `printer` (none when nullptr) without a dialog; on no printer or a failed
// job the operator is told why in a warning titled "提示", owned by `owner`, and the result
// is false.
bool PrintProgrammeSheet(const ProgrammeSheet& sheet, QPrinter* printer, PromptsPort& prompts, QWidget* owner);

// What the print commands call: the sheet on the console's printer (Ports().sheetPrinter), no
// dialog.
bool PrintProgrammeSheetOnConsolePrinter(const ProgrammeSheet& sheet, PromptsPort& prompts, QWidget* owner);

} // namespace halvista
