#pragma once

#include "scheduler/ProgrammeSource.h"

namespace halvista {

// The programmes as the editors store them under the program folder, read whole at each call.
class StoredProgrammes final : public ProgrammeSource
{
public:
    QList<PlayItem> commonProgramme(const QString& name) override;
    QList<PlayItem> generalProgramme(const QString& name) override;
};

} // namespace halvista
