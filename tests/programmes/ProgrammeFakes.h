/*
 * Turns the notices recorded by the scripted prompts into plain strings, so that a test can
 * compare a whole run of them at once.
 */
#pragma once

#include "FakeMainWindow.h"
#include "FakePlayerAudio.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompts.h"

#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"

#include <QMap>
#include <QStringList>

namespace halvista::test {

// The notices shown: "title|text", with "|!" for the exclamation icon.
inline QStringList NoticeTexts(const ScriptedPrompts& prompts)
{
    QStringList texts;
    // Order and repeats are kept, so a notice shown twice gives two entries.
    for (const ScriptedPrompts::Notice& notice : prompts.notices)
        texts << notice.title + u'|' + notice.text
                     + (notice.icon == QMessageBox::Warning ? QStringLiteral("|!") : QString());
    return texts;
}

} // namespace halvista::test
