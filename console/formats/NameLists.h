#pragma once

#include "formats/WriteResult.h"

#include <QString>
#include <QStringList>

namespace halvista {

// The terminal names (data/fenji.dat, 256 lines) and the external-device names
// (data/dianyuan.dat, 16 lines): one plain line per name, in order.
class NameLists
{
public:
    static constexpr int kTerminalNames = 256;
    static constexpr int kDeviceNames = 16;

    static QString terminalNamesPath();
    static QString deviceNamesPath();

    // Exactly `count` names, each one whole line; lines the file does not have (or a missing
    // file) give empty names, never a copy of an earlier one.
    static QStringList read(const QString& path, int count);
    static QStringList readTerminalNames() { return read(terminalNamesPath(), kTerminalNames); }
    static QStringList readDeviceNames() { return read(deviceNamesPath(), kDeviceNames); }

    // Replaces the file whole with one line per name.
    static WriteResult write(const QString& path, const QStringList& names);
};

} // namespace halvista
