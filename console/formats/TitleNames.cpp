/*
 * Reads and writes the three title texts in array order, so an item's index fixes its place on the
 * line.
 */
#include "formats/TitleNames.h"

#include "formats/AppPaths.h"
#include "formats/FieldRead.h"
#include "formats/QuotedLine.h"

namespace halvista {

QString TitleNames::path()
{
    return DataPath(QStringLiteral("name.dat"));
}

TitleNames TitleNames::read(const QString& path)
{
    TitleNames names;
    FieldRead file(LineForm::Quoted);
    if (!file.open(path))
        return names;
    for (QString& item : names.items) {
        if (!file.read(item))
            break;
    }
    return names;
}

WriteResult TitleNames::save(const QString& path, FileWritePort& files) const
{
    QuotedLine line;
    // The flag is true for the last item only. What text() returns is not looked at; the caller
    // learns the outcome from line.save().
    for (int i = 0; i < kItems; ++i)
        line.text(items[i], i == kItems - 1);
    return line.save(path, files);
}

} // namespace halvista
