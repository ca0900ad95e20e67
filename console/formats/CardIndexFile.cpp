/*
 * Keeps one 32-bit number in a small text file. The reader expects the quoted form that the writer
 * produces, so the two must change together; the path always comes from the caller.
 */
#include "formats/CardIndexFile.h"

#include "formats/FieldRead.h"
#include "formats/QuotedLine.h"

namespace halvista {

QString CardIndexPath(const QString& appDir)
{
    return appDir + QStringLiteral("/data/whichone.txt");
}

std::optional<std::int32_t> ReadCardIndex(const QString& path)
{
    FieldRead reader(LineForm::Quoted);
    std::int32_t index = 0;
    if (!reader.open(path) || !reader.read(index))
        return std::nullopt;
    return index;
}

WriteResult WriteCardIndex(const QString& path, std::int32_t index, FileWritePort& files)
{
    QuotedLine line;
    line.integer(index, /*endsLine=*/true);
    return line.save(path, files);
}

} // namespace halvista
