#pragma once

#include "formats/ScheduleItem.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace halvista {

// A file item of a programme: TrackPath "|" PlayMode WholeTrack PlaySecs "<" ItemVolume ">",
// e.g. "/srv/ring/bell.wav|A060<80>" (start at once, not whole, 60 s, volume 80).
// Nothing is escaped: the first "|", "<" and ">" delimit the fields.
struct ProgrammeItem
{
    QString trackPath;
    QString playMode = QStringLiteral("A");   // "A" start at once, "M" load only
    QString wholeTrack = QStringLiteral("1"); // "1" whole file, "0" playSecs only
    QString playSecs = QStringLiteral("0");   // decimal seconds
    QString itemVolume = QStringLiteral("100");

    QString text() const;

    // nullopt when the delimiters are missing or out of order (no "|", no "<" after the
    // two flag characters, no ">" after the "<"). Text after the ">" is ignored.
    static std::optional<ProgrammeItem> parse(QStringView text);

    // The play mode as a value; an insert's DeviceCode, kept in this field by the general
    // editor, reads as PlayMode::Other.
    PlayMode mode() const { return ReadPlayMode(playMode); }
    // The numbers as the editors hold them: the decimal number at the start, 0 when none.
    std::int32_t playSeconds() const;
    std::int16_t wholeTrackValue() const;

    // Empty when the item reads back as written, else the operator's notice.
    QString check() const;

    friend bool operator==(const ProgrammeItem&, const ProgrammeItem&) = default;
};

} // namespace halvista
