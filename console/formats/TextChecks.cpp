#include "formats/TextChecks.h"

#include "formats/GbkCodec.h"

namespace halvista {

QString CheckStorableText(QStringView text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return QStringLiteral("文字中不能有换行等控制字符!");
    }
    const QString bad = GbkCodec::unencodable(text);
    if (!bad.isEmpty())
        return QStringLiteral("文字中的字符“%1”无法保存，请改用其他字符!").arg(bad);
    return {};
}

QString CheckQuotedText(QStringView text)
{
    if (text.contains(u'"'))
        return QStringLiteral("文字中不能有双引号(\")!");
    return CheckStorableText(text);
}

QString CheckStoredPath(QStringView path)
{
    for (const QChar c : path) {
        if (QStringView(u"|<>,*{}").contains(c))
            return QStringLiteral("文件名及路径中不能有|<>,*{}等字符!");
    }
    if (path.startsWith(u'^'))
        return QStringLiteral("文件名及路径不能以^开头!");
    return CheckStorableText(path);
}

} // namespace halvista
