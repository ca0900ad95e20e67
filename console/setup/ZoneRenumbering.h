#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace halvista {

// Rows choose zones by number, so deleting a zone must renumber every stored choice: the deleted
// zone is dropped and the later ones move down, and each row keeps its loudspeakers.
class ZoneRenumbering
{
public:
    // map[old] is the zone's new number, or -1 when it was deleted.
    explicit ZoneRenumbering(std::vector<int> map);

    bool changesAnything() const;

    // The list renumbered (in the list's own form: ascending, each zone once), or nothing when
    // the text is no zone list: such a text is left as it stands. A list whose zones do not
    // move comes back as it was; numbers that named no zone stay.
    std::optional<QString> groupList(const QString& list) const;

    // A stored row with its zone list renumbered; nothing when the row has no zone list in the
    // row form or its list does not change.
    std::optional<QString> row(const QString& row) const;

private:
    std::vector<int> m_map;
};

} // namespace halvista
