#include "tables/TableFolder.h"

#include "formats/AppPaths.h"
#include "formats/TableFiles.h"
#include "formats/TextChecks.h"

namespace halvista {

bool TableFolder::exists(const QString& name)
{
    for (const QString& listed : TableFiles::names()) {
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TableFolder::checkNewName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!");
    for (const QChar c : name) {
        if (QStringView(u"\\/:*?<>|\"").contains(c))
            return QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!");
    }
    const QString refusal = checkCurrentName(name);
    if (!refusal.isEmpty())
        return refusal;
    if (exists(name))
        return QStringLiteral("已有同名的作息表“%1”，请换一个名字!").arg(name);
    return {};
}

QString TableFolder::checkCurrentName(const QString& name)
{
    if (!IsPathSafeName(name))
        return QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!");
    // The current-table file is read up to the first "." and the first ",".
    if (name.contains(u'.') || name.contains(u','))
        return QStringLiteral("作息表名中不能有逗号(,)和句点(.)!");
    // The reader skips blanks before the name.
    if (name != name.trimmed())
        return QStringLiteral("作息表名前后不能有空格!");
    // It is also read as a quoted item, which would lose a double quote.
    if (name.contains(u'"'))
        return QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!");
    return CheckStorableText(name);
}

WriteResult TableFolder::makeCurrent(const QString& name)
{
    const QString refusal = checkCurrentName(name);
    if (!refusal.isEmpty())
        return WriteResult::refused(refusal);
    return TableFiles::writeCurrent(name);
}

} // namespace halvista
