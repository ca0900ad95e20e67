#pragma once

#include "services/PromptsPort.h"
#include "setup/ZoneMemberList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace halvista {

// The zone dialog's working copy: zone names with their member lists, the current zone and
// the terminal list's check marks. Nothing here touches a file; the dialog loads it from
// the zone files and saves it back.
class ZoneSetup
{
public:
    static constexpr int kMaxZones = 101;
    static constexpr int kTerminals = ZoneMemberList::kTerminals;

    enum class AddResult {
        Added,
        Empty,
        Exists,
        Refused,
        Full
    };
    enum class DeleteResult {
        Deleted,
        NoneSelected,
        EditorsOpen
    };

    // Names beyond kMaxZones are dropped; a missing or empty member list becomes ",".
    void load(const QStringList& names, const QStringList& members);

    int zoneCount() const { return static_cast<int>(m_names.size()); }
    QString zoneName(int zone) const { return m_names.value(zone); }
    QString zoneMember(int zone) const { return m_members.value(zone); }
    const QStringList& zoneNames() const { return m_names; }
    const QStringList& zoneMembers() const { return m_members; }

    std::optional<int> currentZone() const { return m_current; }
    bool isTicked(int terminal) const;
    const std::array<bool, kTerminals>& ticks() const { return m_ticks; }

    // Makes a zone current and ticks exactly its members; an index outside the list does nothing.
    void selectZone(int zone);

    AddResult addZone(const QString& text);

    // Deletes the current zone; later zones move up. No zone is current afterwards and the
    // check marks stay as they were. Refused while windows that hold zone numbers are open.
    DeleteResult deleteCurrent(bool editorsOpen);

    // The operator changed the check mark of terminal t, which is now `ticked`:
    // join or leave the current zone, asking (owned by `owner`) where the terminal is shared or
    // leaves. A No puts the check mark back.
    void terminalReleased(int terminal, bool ticked, PromptsPort& prompts, QWidget* owner);

    // Where each zone of the last load or save now stands: old number -> new number, -1 when deleted.
    const std::vector<int>& renumbering() const { return m_renumbering; }
    bool hasDeletions() const;
    // After a save the working copy is what the files hold.
    void markSaved();

    // Why a name cannot stand in the quoted zone list and be a profile key of its own, as a
    // notice for the operator; empty when it can.
    static QString nameRefusal(const QString& name);

private:
    int findName(const QString& name) const;

    QStringList m_names;
    QStringList m_members;
    std::optional<int> m_current;
    std::array<bool, kTerminals> m_ticks{};
    std::vector<int> m_renumbering;
};

} // namespace halvista
