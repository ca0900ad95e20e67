#pragma once

#include "services/SetupPrompts.h"

#include <QList>
#include <QStringList>

namespace halvista::test {

// Answers the prompts in the operator's place and records what they showed.
class ScriptedPrompts final : public SetupPrompts
{
public:
    struct Notice
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    ScriptedPrompts() { SetSetupPrompts(this); }
    ~ScriptedPrompts() override { SetSetupPrompts(nullptr); }

    void notice(QWidget*, const QString& title, const QString& text, QMessageBox::Icon icon) override
    {
        notices.append({title, text, icon});
    }

    bool confirm(QWidget*, const QString& text) override
    {
        questions.append(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    // Asked questions are recorded as "title: text" and answered like confirm().
    bool ask(QWidget*, const QString& title, const QString& text, QMessageBox::Icon) override
    {
        questions.append(title + QStringLiteral(": ") + text);
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    TextAnswer inputText(QWidget*, const QString& prompt, const QString& preset) override
    {
        prompts.append(prompt);
        presets.append(preset);
        return texts.isEmpty() ? TextAnswer{} : texts.takeFirst();
    }

    QList<Notice> notices;
    QStringList questions;
    QList<bool> answers;
    QStringList prompts;
    QStringList presets;
    QList<TextAnswer> texts;
};

} // namespace halvista::test
