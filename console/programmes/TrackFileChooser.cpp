/*
 * Runs Qt's open-file dialog and keeps the chosen path to pick the next starting folder.
 */
#include "programmes/TrackFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace halvista {

std::optional<QString> DialogTrackFileChooser::chooseFile(QWidget* parent, const QString& filter)
{
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QFileInfo(m_lastFile).path(), filter);
    if (chosen.isEmpty())
        return std::nullopt;
    // A cancel returns earlier, so the previous folder stays.
    m_lastFile = chosen;
    return chosen;
}

} // namespace halvista
