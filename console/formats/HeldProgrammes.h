#pragma once

#include "formats/ProfileFile.h"

#include <QString>

namespace halvista {

// Both programme files, data/cyjm.dat and data/ListM.dat, each read once when this is
// made: a grid fill looks up every row's programme in that copy. Values are read as a
// reader with a buffer of that many bytes gets them (ProfileFile::kWhole reads them whole).
class HeldProgrammes
{
public:
    HeldProgrammes();

    // The common programme's stored value (its "keyval").
    QString commonValue(const QString& name, int valueBuffer) const;
    // The general programme's stored item count ("曲目数"), 0 when missing.
    int generalCount(const QString& name) const;
    // Its item k (from 1): "keyval" k.
    QString generalItem(const QString& name, int k, int itemBuffer) const;
    // Whether item k is there, without decoding it.
    bool hasGeneralItem(const QString& name, int k) const;

private:
    ProfileFile m_common;
    ProfileFile m_general;
};

} // namespace halvista
