#pragma once

#include "formats/FileWritePort.h"
#include "formats/WriteResult.h"

#include <QString>
#include <QStringList>

namespace halvista {

// The terminal names (data/fenji.dat, 256 lines), the external-device names
// (data/dianyuan.dat, 16 lines) and the insert-device names (data/cbsb.dat: radio tuner,
// cassette deck, CD): one plain line per name, in order.
class NameLists
{
public:
    static constexpr int kTerminalNames = 256;
    static constexpr int kDeviceNames = 16;
    static constexpr int kInsertDeviceNames = 3;

    static QString terminalNamesPath();
    static QString deviceNamesPath();
    static QString insertDeviceNamesPath();

    // Exactly `count` names, each one whole line; lines the file does not have (or a missing
    // file) give empty names, never a copy of an earlier one.
    static QStringList read(const QString& path, int count);
    static QStringList readTerminalNames() { return read(terminalNamesPath(), kTerminalNames); }
    static QStringList readDeviceNames() { return read(deviceNamesPath(), kDeviceNames); }
    static QStringList readInsertDeviceNames() { return read(insertDeviceNamesPath(), kInsertDeviceNames); }

    // Replaces the file whole with one line per name.
    static WriteResult write(const QString& path, const QStringList& names, FileWritePort& files = SystemFileWrites());
};

} // namespace halvista
