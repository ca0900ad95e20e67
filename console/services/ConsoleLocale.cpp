#include "services/ConsoleLocale.h"

#include <QLocale>

#include <clocale>
#include <optional>

namespace halvista {

namespace {

// One environment variable set for a while, then given back as it was.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QByteArray& value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_was = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_was)
            qputenv(m_name, *m_was);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_was;
};

} // namespace

std::unique_ptr<QApplication> MakeConsoleApplication(int& argc, char** argv)
{
    const ScopedVariable all("LC_ALL", "zh_CN.UTF-8");
    const ScopedVariable lang("LANG", "zh_CN.UTF-8");
    const ScopedVariable language("LANGUAGE", "zh_CN");
    // Qt reads the names above whether or not the C library has that locale; where it has not,
    // a UTF-8 C locale stands in (the application object keeps it, as its own set-up from the
    // environment then fails), which Qt would otherwise switch to with a warning.
    if (!std::setlocale(LC_ALL, ""))
        std::setlocale(LC_ALL, "C.UTF-8");
    // The default locale names the file types (and anything else a widget words).
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace halvista
