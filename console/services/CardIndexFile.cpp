/*
 * Keeps one integer in a file as a single quoted field, through the shared field reader and line
 * writer.
 */
#include "services/CardIndexFile.h"

#include "formats/FieldRead.h"
#include "formats/QuotedLine.h"
#include "services/ConsolePorts.h"

namespace halvista {

std::optional<std::int32_t> ReadCardIndex(const QString& path)
{
    FieldRead reader(LineForm::Quoted);
    std::int32_t index = 0;
    if (!reader.open(path) || !reader.read(index))
        return std::nullopt;
    return index;
}

WriteResult WriteCardIndex(const QString& path, std::int32_t index)
{
    QuotedLine line;
    line.integer(index, /*endsLine=*/true);
    // The write port is fetched at each save, so a replaced one takes effect.
    return line.save(path, ConsoleFileWrites());
}

} // namespace halvista
