/*
 * Keeps the manual choices and turns them into the controller's state image. load() reads the
 * names and resets the choices, the setters change them, and switchOn() packs them into the
 * sender's shared image before sending it. Member lists are cached per zone, in the same order as
 * the zone names.
 */
#include "programmes/FrmSDSwitching.h"

#include "formats/NameLists.h"
#include "formats/ZoneFiles.h"

namespace halvista {

namespace {

constexpr std::uint8_t kInsertSource = 0xF7;

// Manual control's own source byte keeps the four high bits 0, unlike the scheduler's packing.
constexpr std::uint8_t kManualHighBits = 0x00;

} // namespace

FrmSDSwitching::FrmSDSwitching(FrameSender& sender) : m_sender(sender)
{
}

void FrmSDSwitching::load()
{
    m_sourceNames = NameLists::readInsertDeviceNames();
    m_terminalNames = NameLists::readTerminalNames();
    m_deviceNames = NameLists::readDeviceNames();
    m_zoneNames = ZoneFiles::readZoneList();
    m_zoneMembers.clear();
    // Each zone's members by its own name: one without a member key has none, and the zones
    // after it keep theirs.
    for (const QString& name : m_zoneNames)
        m_zoneMembers.append(ZoneFiles::readMemberList(name));
    m_chosen = TargetMask();
    m_zones = QList<bool>(m_zoneNames.size(), false);
    m_mainPower = true;
    m_source = kMainSource;
    m_insertMode = false;
}

std::set<int> FrmSDSwitching::zoneMembers(int zone) const
{
    if (zone < 0 || zone >= m_zoneMembers.size())
        return {};
    const QList<int> members = ZoneFiles::members(m_zoneMembers[zone]);
    return std::set<int>(members.begin(), members.end());
}

void FrmSDSwitching::selectAllTerminals(bool on)
{
    for (int t = 0; t < kTerminals; ++t)
        m_chosen.setTerminal(t, on);
}

void FrmSDSwitching::setTerminal(int terminal, bool on)
{
    m_chosen.setTerminal(terminal, on);
}

// Acts on the members at once, so clearing a zone also clears a terminal it shares with another
// zone.
void FrmSDSwitching::setZone(int zone, bool on)
{
    if (zone < 0 || zone >= m_zones.size())
        return;
    m_zones[zone] = on;
    for (const int terminal : zoneMembers(zone))
        m_chosen.setTerminal(terminal, on);
}

QString FrmSDSwitching::terminalLabel(int terminal)
{
    return QStringLiteral("第") + QString::number(terminal + 1) + QStringLiteral("号分机");
}

StateBytes FrmSDSwitching::switchOnImage() const
{
    // Works on a copy, so the single choices stay unchanged. Members of chosen zones are added
    // again: if zones A and B share terminal 5 and B is cleared, A still switches 5 on.
    TargetMask on = m_chosen;
    for (int zone = 0; zone < m_zones.size(); ++zone) {
        if (m_zones[zone]) {
            for (const int terminal : zoneMembers(zone))
                on.setTerminal(terminal, true);
        }
    }
    // Sources below kMainSource map by offset, so 0 is Radio and 2 is two places after it; the
    // main source sets none.
    if (m_source >= 0 && m_source < kMainSource)
        on.setSource(TargetMask::Source(int(TargetMask::Source::Radio) + m_source));
    StateBytes image = on.pack(kManualHighBits, m_mainPower);
    // Done after packing, so insert mode replaces whatever pack() put in that byte.
    if (m_insertMode)
        image[kSourceByteIndex] = kInsertSource;
    return image;
}

FrameReport FrmSDSwitching::switchOn()
{
    m_sender.image() = switchOnImage();
    return m_sender.sendStateFrame();
}

FrameReport FrmSDSwitching::switchOff()
{
    m_sender.image() = AllOffImage();
    return m_sender.sendAllOff();
}

} // namespace halvista
