#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace halvista {

// The zones chosen for a row: "," and then each zone's 0-based position followed by
// ",", in ascending order; "," alone for none. A zone z is in the list when ",z," is.
// The text is kept as read.
class GroupList
{
public:
    GroupList() = default; // no zones: ","
    static GroupList fromText(QStringView text) { return GroupList(text.toString()); }
    static GroupList fromZones(QList<int> zones);

    const QString& text() const { return m_text; }
    bool contains(int zone) const;
    // The zones the text names, ascending, each once; numbers that are not zones are
    // skipped.
    QList<int> zones() const;

    // Empty, or the written form above.
    bool isValid() const;

    // The list after zone `deleted` is removed from the zone list: that zone drops out
    // and every later one moves down by one, so the row keeps its loudspeakers.
    GroupList withoutZone(int deleted) const;

    friend bool operator==(const GroupList&, const GroupList&) = default;

private:
    explicit GroupList(QString text) : m_text(std::move(text)) {}

    QString m_text = QStringLiteral(",");
};

} // namespace halvista
