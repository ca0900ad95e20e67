#pragma once

#include "formats/ComPortsFile.h"

#include <QString>
#include <array>

namespace halvista {

// Which device path stands for COM1 to COM16.
class ComPortMap
{
public:
    static constexpr int kPortCount = ComPortsFile::kPorts;

    // COM1-4 /dev/ttyS0-3, COM5-12 /dev/ttyUSB0-7, COM13-16 /dev/ttyACM0-3.
    static ComPortMap defaultMap();
    // The ports file under appDir (ComPortsFile) when it exists: the ports it lists are the
    // only ports there are, and an absent or relative value is no port. Else the default map.
    static ComPortMap load(const QString& appDir);
    // The same for the running program's folder.
    static ComPortMap load();

    // The device path of COMn, or an empty text when there is no such port.
    QString path(int portNumber) const;
    void setPath(int portNumber, const QString& devicePath);

private:
    std::array<QString, kPortCount> m_paths;
};

} // namespace halvista
