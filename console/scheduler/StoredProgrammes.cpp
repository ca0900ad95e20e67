#include "scheduler/StoredProgrammes.h"

#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"

namespace halvista {

QList<PlayItem> StoredProgrammes::commonProgramme(const QString& name)
{
    // A cut value would switch or play the wrong thing, so the scheduler never reads one.
    const auto programme = CommonProgramme::read(CommonProgramme::path(), name, CommonProgramme::kWhole);
    return programme ? programme->playItems() : QList<PlayItem>{};
}

QList<PlayItem> StoredProgrammes::generalProgramme(const QString& name)
{
    return GeneralProgramme::playItems(GeneralProgramme::path(), name).value_or(QList<PlayItem>{});
}

} // namespace halvista
