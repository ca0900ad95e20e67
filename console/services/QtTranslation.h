#pragma once

#include <QString>

namespace halvista {

// Puts Qt's own Chinese texts (the buttons of questions and notices, the file dialog) in place
// of its English ones, from "qtbase_zh_CN" in the folder given, by default Qt's translations
// folder, and the few words of the file dialog that file lacks (the type "文件夹"). Loading
// again replaces the earlier translation. A missing file leaves Qt's English texts and is no
// error: false says so.
bool LoadQtTranslation(const QString& folder = {});

} // namespace halvista
