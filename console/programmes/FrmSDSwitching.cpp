#include "programmes/FrmSDSwitching.h"

#include "formats/NameLists.h"
#include "formats/ZoneFiles.h"

namespace halvista {

namespace {

constexpr std::uint8_t kInsertSource = 0xF7;

// The source byte's bits below the four unused ones: main power, CD, cassette deck, radio tuner.
constexpr int kMainPowerBit = 3;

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
    m_terminals.fill(false);
    m_zones = QList<bool>(m_zoneNames.size(), false);
    m_devices.fill(false);
    m_mainPower = true;
    m_source = kMainSource;
    m_insertMode = false;
}

std::set<int> FrmSDSwitching::zoneMembers(int zone) const
{
    std::set<int> members;
    if (zone < 0 || zone >= m_zoneMembers.size())
        return members;
    for (const QString& field : m_zoneMembers[zone].split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int terminal = field.trimmed().toInt(&ok);
        if (ok && terminal >= 0 && terminal < kTerminals)
            members.insert(terminal);
    }
    return members;
}

void FrmSDSwitching::selectAllTerminals(bool on)
{
    m_terminals.fill(on);
}

void FrmSDSwitching::setTerminal(int terminal, bool on)
{
    m_terminals.at(std::size_t(terminal)) = on;
}

void FrmSDSwitching::setZone(int zone, bool on)
{
    if (zone < 0 || zone >= m_zones.size())
        return;
    m_zones[zone] = on;
    for (const int terminal : zoneMembers(zone))
        m_terminals[std::size_t(terminal)] = on;
}

QString FrmSDSwitching::terminalLabel(int terminal)
{
    return QStringLiteral("第") + QString::number(terminal + 1) + QStringLiteral("号分机");
}

StateBytes FrmSDSwitching::switchOnImage() const
{
    StateBytes image = AllOffImage();
    std::array<bool, kTerminals> on = m_terminals;
    for (int zone = 0; zone < m_zones.size(); ++zone) {
        if (m_zones[zone]) {
            for (const int terminal : zoneMembers(zone))
                on[std::size_t(terminal)] = true;
        }
    }
    for (int j = 0; j < kTerminals; ++j) {
        if (on[std::size_t(j)])
            image[std::size_t(j / 8)] &= std::uint8_t(~(1u << (j % 8)));
    }
    for (int j = 0; j < kDevices; ++j) {
        if (m_devices[std::size_t(j)])
            image[std::size_t(32 + j / 8)] &= std::uint8_t(~(1u << (j % 8)));
    }
    // Manual control's own source byte: the four high bits are always 0 here, unlike the
    // scheduler's packing.
    std::uint8_t source = 0x0F;
    if (m_mainPower)
        source &= std::uint8_t(~(1u << kMainPowerBit));
    if (m_source >= 0 && m_source < kMainSource)
        source &= std::uint8_t(~(1u << m_source));
    image[kSourceByteIndex] = m_insertMode ? kInsertSource : source;
    return image;
}

FrameReport FrmSDSwitching::switchOn()
{
    StateImage() = switchOnImage();
    return m_sender.sendStateFrame();
}

FrameReport FrmSDSwitching::switchOff()
{
    StateImage() = AllOffImage();
    return m_sender.sendAllOff();
}

} // namespace halvista
