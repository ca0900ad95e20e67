#pragma once

#include <QApplication>

#include <memory>

namespace halvista {

// The console's application object, made in the Chinese locale whatever the session's
// language, so Qt's own dialogs show dates, sizes and file types in Chinese. Qt takes the
// system locale from LC_ALL and LANG once, as the object is made; the session's values are
// given back right after, so programs started later (by the console or by a test) keep the
// session's locale. The program's main and the tests' main both make it here, so windows
// tested in-process see what the operator sees.
std::unique_ptr<QApplication> MakeConsoleApplication(int& argc, char** argv);

} // namespace halvista
