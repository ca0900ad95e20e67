/*
 * Decides whether operator input can be stored and words the notice when it cannot. The text
 * checks are chained: a stricter one tests its own characters first and then hands the text to a
 * more general one, so the first refusal met is the one returned. Volume and play length are
 * judged as numbers instead, and PlayLengthSeconds returns a value rather than a notice, its
 * wording coming from PlayLengthRefusal.
 */
#include "formats/TextChecks.h"

#include "formats/FieldRead.h"
#include "formats/GbkCodec.h"
#include "formats/NumericText.h"
#include "formats/ProfileFile.h"

#include <algorithm>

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
    // Encodability comes first, so the byte count below is taken of text that GBK can carry.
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
    // Only a leading "^" is refused; "a^b" passes.
    if (path.startsWith(u'^'))
        return QStringLiteral("文件名及路径不能以^开头!");
    return CheckStorableText(path);
}

QString CheckProgrammeName(QStringView name)
{
    for (const QChar c : name) {
        if (QStringView(u",{}<>").contains(c))
            return QStringLiteral("节目名称中不能有,{}<>等字符!");
    }
    // The characters above matter to the scheduler; the profile file's own rules for a section
    // name are applied last.
    return ProfileFile::checkName(name);
}

QString CheckNameLength(QStringView name)
{
    // Two bytes a character at most: a shorter text needs no encoding.
    if (name.size() * 2 > ProfileFile::kWholeBytes && GbkCodec::encode(name).size() > ProfileFile::kWholeBytes)
        return QStringLiteral("名称太长，无法保存!");
    return {};
}

QString CheckTableName(QStringView name)
{
    const QString notice = QStringLiteral("作息表名不能为空及\\/:*?<>|,.等字符!");
    if (name.isEmpty())
        return notice;
    for (const QChar c : name) {
        if (QStringView(u"\\/:*?<>|\",.").contains(c) || c == u'\0')
            return notice;
    }
    // trimmed() strips tabs and other white space as well as blanks, so these are refused at
    // either end too.
    if (name != name.trimmed())
        return QStringLiteral("作息表名前后不能有空格!");
    return CheckStorableText(name);
}

QString CheckVolume(QStringView text)
{
    // toInt() alone would also take a sign or surrounding blanks. Three digits at most rule out
    // overflow: "007" passes as 7, "101" fails the range test below.
    const bool digits = !text.isEmpty() && text.size() <= 3
                        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || text.toInt() > 100)
        return QStringLiteral("音量须为0到100的整数!");
    return {};
}

std::optional<std::int32_t> PlayLengthSeconds(QStringView minutes, QStringView seconds)
{
    // "1e400" or "inf" would otherwise read as 0 and store a length nobody typed.
    if (!LeadingNumberIsFinite(minutes) || !LeadingNumberIsFinite(seconds))
        return std::nullopt;
    // The sum is rounded once, not each box: "0.5" minutes and "0.5" seconds make 30.5, which goes
    // to the even 30. A sum that does not fit 32 bits gives no value and is refused below.
    const std::optional<std::int32_t> total =
        FittingInt<std::int32_t>(RoundHalfEven(LeadingNumber(minutes) * 60.0 + LeadingNumber(seconds)));
    if (!total || *total < 0 || *total > 32767)
        return std::nullopt;
    return total;
}

QString PlayLengthRefusal()
{
    return QStringLiteral("播放时长须在0到32767秒之间!");
}

} // namespace halvista
