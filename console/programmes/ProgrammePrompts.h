#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace halvista {

// The message boxes and dialogs of the programme windows, so tests answer them.
class ProgrammePrompts
{
public:
    virtual ~ProgrammePrompts() = default;
    virtual void notice(QWidget* parent, const QString& title, const QString& text, bool exclamation) = 0;
    // The shared input dialog; nullopt when it was left without confirming.
    virtual std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& preset) = 0;
    // The open-file dialog; nullopt after a cancel.
    virtual std::optional<QString> chooseFile(QWidget* parent, const QString& filter) = 0;
};

// Real message boxes, the input dialog FrmInPT and the file dialog, which remembers the
// last name chosen.
class DialogProgrammePrompts final : public ProgrammePrompts
{
public:
    void notice(QWidget* parent, const QString& title, const QString& text, bool exclamation) override;
    std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& preset) override;
    std::optional<QString> chooseFile(QWidget* parent, const QString& filter) override;

private:
    QString m_lastFile;
};

} // namespace halvista
