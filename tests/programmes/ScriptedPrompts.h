/*
 * Stands in for the dialogs and the track measurement of the programme windows, so that tests run
 * without a user or real sound files. A test fills the answers, files and lengths beforehand and
 * afterwards reads what was shown, asked and measured.
 */
#pragma once

#include "programmes/ProgrammePrompts.h"
#include "programmes/TrackMeasure.h"

#include <QMap>
#include <QStringList>

namespace halvista::test {

// Answers the programme windows' dialogs from a script and records the notices.
class ScriptedPrompts final : public ProgrammePrompts
{
public:
    void notice(QWidget*, const QString& title, const QString& text, bool exclamation) override
    {
        notices << title + u'|' + text + (exclamation ? QStringLiteral("|!") : QString());
    }
    std::optional<QString> askText(QWidget*, const QString& prompt, const QString& preset) override
    {
        asked << prompt + u'|' + preset;
        // The question is recorded even when no answer is left. A script that has run out gives
        // the same result as a scripted nullopt.
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
    std::optional<QString> chooseFile(QWidget*, const QString&) override
    {
        if (files.isEmpty())
            return std::nullopt;
        // Answers are used up from the front, one for each call.
        return files.takeFirst();
    }

    QStringList notices;
    QStringList asked;
    QList<std::optional<QString>> answers;
    QList<std::optional<QString>> files;
};

// Lengths by path; unknown files measure 0.
class FakeMeasure final : public TrackMeasure
{
public:
    std::int32_t measureMs(const QString& path) override
    {
        // Repeated paths are recorded again, so a test can count the measurements.
        measured << path;
        return lengths.value(path, 0);
    }
    QMap<QString, std::int32_t> lengths;
    QStringList measured;
};

} // namespace halvista::test
