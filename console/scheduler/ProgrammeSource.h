#pragma once

#include "formats/PlayItem.h"

#include <QList>
#include <QString>

namespace halvista {

// Stored programmes, read afresh at every call so a programme saved before its row starts plays as saved.
// Values are read whole. A missing programme, an unknown play order or a missing item gives an empty
// list: the row then closes as an empty playlist does.
class ProgrammeSource
{
public:
    virtual ~ProgrammeSource() = default;
    // The items of CommonProgramme `name` in play order.
    virtual QList<PlayItem> commonProgramme(const QString& name) = 0;
    // The items of GeneralProgramme `name`, inserts included.
    virtual QList<PlayItem> generalProgramme(const QString& name) = 0;
};

} // namespace halvista
