#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace halvista {

// The programme editors' open-file dialog, so tests choose in the operator's place.
class TrackFileChooser
{
public:
    virtual ~TrackFileChooser() = default;
    // nullopt after a cancel.
    virtual std::optional<QString> chooseFile(QWidget* parent, const QString& filter) = 0;
};

// The real dialog; it opens where the last chosen file was.
class DialogTrackFileChooser final : public TrackFileChooser
{
public:
    std::optional<QString> chooseFile(QWidget* parent, const QString& filter) override;

private:
    QString m_lastFile;
};

} // namespace halvista
