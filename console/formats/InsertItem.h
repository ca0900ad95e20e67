#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace halvista {

// An insert item of a general programme: for PlaySecs seconds the zone controller plays
// an external source instead of a file. "^" InsertTitle "|" DeviceCode digit PlaySecs,
// e.g. "^Morning|0110300": the CD for 300 s. It has no volume.
struct InsertItem
{
    // One character per source in the order CD, cassette deck, radio tuner; "0" marks
    // the chosen one.
    static constexpr char16_t kCd[] = u"011";
    static constexpr char16_t kCassette[] = u"101";
    static constexpr char16_t kRadio[] = u"110";
    // No source chosen: what an editor writes before any insert item chose one.
    static constexpr char16_t kNone[] = u"111";

    QString insertTitle;
    QString deviceCode = QString::fromUtf16(kCd);
    QString digit = QStringLiteral("0"); // stored, read by no one
    QString playSecs = QStringLiteral("0");

    QString text() const;
    // The text before the "|": "^" and the title, as lists show it.
    QString listText() const { return u'^' + insertTitle; }

    // nullopt unless the text starts with "^" and has a "|" followed by at least the
    // DeviceCode and the digit.
    static std::optional<InsertItem> parse(QStringView text);
    static bool isInsert(QStringView itemText) { return itemText.startsWith(u'^'); }

    std::int32_t playSeconds() const;
    // The stored digit as the editor's whole-track flag: 1 for "1", else 0.
    int digitFlag() const { return digit == u"1" ? 1 : 0; }
    // Whether source `index` (0 CD, 1 cassette deck, 2 radio tuner) is off in a DeviceCode.
    static bool sourceOff(QStringView deviceCode, int index) { return deviceCode.mid(index, 1) == u"1"; }

    QString check() const;

    friend bool operator==(const InsertItem&, const InsertItem&) = default;
};

} // namespace halvista
