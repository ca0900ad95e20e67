#pragma once

#include "formats/TargetMask.h"
#include "services/FrameSender.h"
#include "services/StateImage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <set>

namespace halvista {

// Manual control's choices and its two switching commands, without the window: the 256
// zone terminals, the zones (each selects its member terminals), the 16 external devices,
// main power, the source and insert mode, packed into the controller's state image.
class FrmSDSwitching
{
public:
    static constexpr int kTerminals = TargetMask::kTerminals;
    static constexpr int kDevices = TargetMask::kDevices;
    static constexpr int kSources = TargetMask::kSources + 1; // radio tuner, cassette deck, CD, the main source
    static constexpr int kMainSource = TargetMask::kSources;

    explicit FrmSDSwitching(FrameSender& sender);

    // Loading: the names of the terminals, devices and insert devices and the zones with their
    // members, every list read whole; the choices go back to the design state (nothing chosen,
    // main power on, the main source, insert mode off).
    void load();

    const QStringList& terminalNames() const { return m_terminalNames; }
    const QStringList& deviceNames() const { return m_deviceNames; }
    const QStringList& sourceNames() const { return m_sourceNames; }
    const QStringList& zoneNames() const { return m_zoneNames; }
    // A zone's member terminals, as its member list names them whole (",1," never matches 17).
    std::set<int> zoneMembers(int zone) const;

    // "全选": every terminal chosen or cleared; zones and devices stay.
    void selectAllTerminals(bool on);
    void setTerminal(int terminal, bool on);
    bool terminal(int terminal) const { return m_chosen.terminal(terminal); }
    // A zone chosen or cleared chooses or clears its members, also members another zone or
    // the operator had chosen.
    void setZone(int zone, bool on);
    bool zone(int zone) const { return m_zones.value(zone); }
    void setDevice(int device, bool on) { m_chosen.setDevice(device, on); }
    bool device(int device) const { return m_chosen.device(device); }
    void setMainPower(bool on) { m_mainPower = on; }
    void setSource(int source) { m_source = source; }
    int source() const { return m_source; }
    void setInsertMode(bool on) { m_insertMode = on; }

    // "第" + number + "号分机" for the terminal clicked last (0-based).
    static QString terminalLabel(int terminal);

    // The image "开启(&O)" sends (active-low: a chosen output's bit is 0).
    StateBytes switchOnImage() const;
    // "开启(&O)": the image becomes the controller's state and is sent as one state frame.
    FrameReport switchOn();
    // "关闭(&C)": everything off; the state image is all off as well, so a repeat after a
    // failure reply can never switch the zones back on.
    FrameReport switchOff();

private:
    FrameSender& m_sender;
    QStringList m_terminalNames;
    QStringList m_deviceNames;
    QStringList m_sourceNames;
    QStringList m_zoneNames;
    QStringList m_zoneMembers;
    // The terminals and devices chosen one by one (or by a zone's own choice).
    TargetMask m_chosen;
    QList<bool> m_zones;
    bool m_mainPower = true;
    int m_source = kMainSource;
    bool m_insertMode = false;
};

} // namespace halvista
