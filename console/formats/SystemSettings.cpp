/*
 * Loads and saves the settings as bare integers that carry no names, so read and save must keep
 * the same order.
 */
#include "formats/SystemSettings.h"

#include "formats/AppPaths.h"
#include "formats/FieldRead.h"
#include "formats/QuotedLine.h"

namespace halvista {

QString SystemSettings::path()
{
    return DataPath(QStringLiteral("xtsz.dat"));
}

std::optional<SystemSettings> SystemSettings::read(const QString& path)
{
    FieldRead file(LineForm::Quoted);
    if (!file.open(path))
        return std::nullopt;
    SystemSettings settings;
    // Read as a number, not as a bool: a 5 turns the flag on, and the next save writes it as 1.
    std::int16_t autoOff = 0;
    file.read(autoOff);
    settings.AutoOff = autoOff != 0;
    file.read(settings.OffMinutes);
    file.read(settings.LeadSeconds);
    return settings;
}

WriteResult SystemSettings::save(const QString& path, FileWritePort& files) const
{
    QuotedLine line;
    line.integer(AutoOff ? 1 : 0);
    line.integer(OffMinutes);
    // The last item ends the line; the two before it are followed by commas.
    line.integer(LeadSeconds, true);
    return line.save(path, files);
}

} // namespace halvista
