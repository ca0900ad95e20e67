/*
 * Keeps zone names and member texts in two parallel lists, so adding and deleting touch both at
 * the same index. Selecting a zone derives the check marks from its member text, and a changed
 * mark is written back to that text at once, unless the operator declines. Deletions are also
 * recorded in m_renumbering, which maps the zones of the last load or save to their present places
 * until markSaved() starts it afresh.
 */
#include "setup/ZoneSetup.h"

#include "formats/ProfileFile.h"
#include "formats/TextChecks.h"

#include <algorithm>

namespace halvista {

void ZoneSetup::load(const QStringList& names, const QStringList& members)
{
    m_names = names.mid(0, kMaxZones);
    m_members.clear();
    for (int i = 0; i < m_names.size(); ++i) {
        // A value cut at the reader's limit may end inside a number; appending to it would
        // make a different terminal, so the list ends at its last whole member.
        QString list = members.value(i);
        // ",3,1" becomes ",3,". With no comma at all lastIndexOf gives -1, the length becomes 0,
        // and the next line puts "," in its place.
        list.truncate(list.lastIndexOf(QLatin1Char(',')) + 1);
        m_members.append(list.isEmpty() ? QStringLiteral(",") : list);
    }
    m_current.reset();
    m_ticks.fill(false);
    // Sizes the renumbering to the loaded zones, so it must follow the filling of m_names.
    markSaved();
    if (!m_names.isEmpty())
        selectZone(0);
}

bool ZoneSetup::isTicked(int terminal) const
{
    return terminal >= 0 && terminal < kTerminals && m_ticks[static_cast<std::size_t>(terminal)];
}

void ZoneSetup::selectZone(int zone)
{
    if (zone < 0 || zone >= zoneCount())
        return;
    m_current = zone;
    m_ticks = ZoneMemberList::ticks(m_members.at(zone));
}

int ZoneSetup::findName(const QString& name) const
{
    // Profile keys match without regard to case, so such names would share one member list.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ZoneSetup::nameRefusal(const QString& name)
{
    // The profile key check comes first, and its reason is the one shown when both checks refuse.
    const QString refusal = ProfileFile::checkName(name);
    return refusal.isEmpty() ? CheckQuotedText(name) : refusal;
}

ZoneSetup::AddResult ZoneSetup::addZone(const QString& text)
{
    // The order decides the answer when several reasons apply: an existing name reports Exists
    // even when the list is full.
    if (text.isEmpty())
        return AddResult::Empty;
    if (findName(text) >= 0)
        return AddResult::Exists;
    if (!nameRefusal(text).isEmpty())
        return AddResult::Refused;
    if (zoneCount() >= kMaxZones)
        return AddResult::Full;
    m_names.append(text);
    // A lone comma is the empty member list; appended() needs it as the opening comma of the first
    // member.
    m_members.append(QStringLiteral(","));
    return AddResult::Added;
}

ZoneSetup::DeleteResult ZoneSetup::deleteCurrent(bool editorsOpen)
{
    if (!m_current)
        return DeleteResult::NoneSelected;
    if (editorsOpen)
        return DeleteResult::EditorsOpen;
    const int k = *m_current;
    m_names.removeAt(k);
    m_members.removeAt(k);
    // Deleting zone 1 of four turns {0, 1, 2, 3} into {0, -1, 1, 2}; deleting the new zone 1 then
    // gives {0, -1, -1, 1}. Entries already at -1 match neither case, as k is never negative.
    // Zones added since the last save have no entry here.
    for (int& to : m_renumbering) {
        if (to == k)
            to = -1;
        else if (to > k)
            --to;
    }
    m_current.reset();
    return DeleteResult::Deleted;
}

void ZoneSetup::terminalReleased(int terminal, bool ticked, PromptsPort& prompts, QWidget* owner)
{
    if (!m_current || terminal < 0 || terminal >= kTerminals)
        return;
    const int c = *m_current;
    auto& mark = m_ticks[static_cast<std::size_t>(terminal)];
    mark = ticked;
    QString& own = m_members[c];

    if (ticked) {
        // Looks for the first other zone that lists the terminal; only that one is named in the
        // question, even if more hold it.
        int holder = -1;
        for (int j = 0; j < zoneCount() && holder < 0; ++j)
            if (j != c && ZoneMemberList::contains(m_members.at(j), terminal))
                holder = j;
        if (holder >= 0) {
            const QString question =
                QStringLiteral("该分机已属") + m_names.at(holder) + QStringLiteral(",确定加入本组吗？");
            if (!prompts.confirm(owner, question)) {
                mark = false;
                return;
            }
        }
        // A terminal is listed once per zone, whatever the answer to the question was.
        if (!ZoneMemberList::contains(own, terminal))
            own = ZoneMemberList::appended(own, terminal);
        return;
    }

    // A terminal the zone does not list has nothing to leave, so the mark goes off without a
    // question.
    if (!ZoneMemberList::contains(own, terminal))
        return;
    const QString question = QStringLiteral("确定要从") + m_names.at(c) + QStringLiteral("中退出本分机吗？");
    if (prompts.confirm(owner, question))
        own = ZoneMemberList::removedFirst(own, terminal);
    else
        mark = true;
}

bool ZoneSetup::hasDeletions() const
{
    // A deleted zone's entry is -1 and later ones have moved down, so any deletion of a loaded or
    // saved zone shows as a difference. Added zones alone do not count.
    for (std::size_t i = 0; i < m_renumbering.size(); ++i)
        if (m_renumbering[i] != static_cast<int>(i))
            return true;
    return false;
}

void ZoneSetup::markSaved()
{
    m_renumbering.resize(static_cast<std::size_t>(zoneCount()));
    for (std::size_t i = 0; i < m_renumbering.size(); ++i)
        m_renumbering[i] = static_cast<int>(i);
}

} // namespace halvista
