/*
 * Answers programme lookups from two profile files that the constructor holds, so one object gives
 * a consistent view during a long fill.
 */
#include "formats/HeldProgrammes.h"

#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"

namespace halvista {

HeldProgrammes::HeldProgrammes() : m_common(CommonProgramme::path()), m_general(GeneralProgramme::path())
{
    // Both are held before any lookup; later changes to the files show only in a new object.
    m_common.hold();
    m_general.hold();
}

QString HeldProgrammes::commonValue(const QString& name, int valueBuffer) const
{
    return m_common.readString(name, u"keyval", valueBuffer);
}

int HeldProgrammes::generalCount(const QString& name) const
{
    return m_general.readInt(name, u"曲目数", 0);
}

QString HeldProgrammes::generalItem(const QString& name, int k, int itemBuffer) const
{
    // The same key form GeneralProgramme writes: k = 1 asks for "keyval1".
    return m_general.readString(name, QStringLiteral("keyval") + QString::number(k), itemBuffer);
}

bool HeldProgrammes::hasGeneralItem(const QString& name, int k) const
{
    return m_general.hasValue(name, QStringLiteral("keyval") + QString::number(k));
}

} // namespace halvista
