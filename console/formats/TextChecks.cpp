#include "formats/TextChecks.h"

#include "formats/FieldRead.h"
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

QString CheckLineItemText(QStringView text)
{
    const QString refusal = CheckStorableText(text);
    if (!refusal.isEmpty())
        return refusal;
    // Longer, it would come back cut.
    if (GbkCodec::encode(text).size() > FieldRead::kItemBytes)
        return QStringLiteral("文字太长，最多%1个字节（一个汉字占两个字节）!").arg(FieldRead::kItemBytes);
    return {};
}

QString CheckQuotedText(QStringView text)
{
    if (text.contains(u'"'))
        return QStringLiteral("文字中不能有双引号(\")!");
    return CheckLineItemText(text);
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
