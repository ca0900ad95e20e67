#pragma once

#include <QString>
#include <array>
#include <optional>

namespace halvista {

// data/comports.ini: which device path stands for each of COM1 to COM16, in section
// "ports", keys "COM1" to "COM16".
class ComPortsFile
{
public:
    static constexpr int kPorts = 16;

    // The file under the program folder appDir.
    static QString path(const QString& appDir);
    // Each port's value as stored, read whole, COM1 first; nothing when there is no file.
    static std::optional<std::array<QString, kPorts>> read(const QString& path);
};

} // namespace halvista
