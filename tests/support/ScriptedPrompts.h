#pragma once

#include "services/ConsolePorts.h"
#include "services/DialogPrompts.h"
#include "services/PromptsPort.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace halvista::test {

// Answers the prompts in the operator's place and records what they showed. While it lives it
// is Ports().prompts, so windows reaching ConsolePrompts() meet it; logic classes take it as
// their prompts port.
class ScriptedPrompts final : public PromptsPort
{
public:
    struct Notice
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QWidget* parent;
    };

    ScriptedPrompts() : m_previous(Ports().prompts) { Ports().prompts = this; }
    ~ScriptedPrompts() override
    {
        if (Ports().prompts == this)
            Ports().prompts = m_previous;
    }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    void notice(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) override
    {
        if (noticesFail)
            ADD_FAILURE() << "notice " << title.toStdString() << ' ' << text.toStdString();
        notices.append({title, text, icon, parent});
        if (onNotice)
            onNotice(notices.back());
    }

    bool confirm(QWidget*, const QString& text) override { return answer(text); }

    // Asked questions are recorded as "title: text" and answered like confirm().
    bool ask(QWidget*, const QString& title, const QString& text, QMessageBox::Icon) override
    {
        return answer(title + QStringLiteral(": ") + text);
    }

    TextAnswer inputText(QWidget* parent, const QString& prompt, const QString& preset) override
    {
        prompts.append(prompt);
        presets.append(preset);
        if (inTheDialog)
            return DialogPromptsPort().inputText(parent, prompt, preset);
        return texts.isEmpty() ? TextAnswer{} : texts.takeFirst();
    }

    // The texts of the notices shown so far, and the last one.
    QStringList noticeTexts() const
    {
        QStringList shown;
        for (const Notice& notice : notices)
            shown.append(notice.text);
        return shown;
    }
    QString lastNotice() const { return notices.isEmpty() ? QString() : notices.back().text; }

    QList<Notice> notices;
    QStringList questions;
    QList<bool> answers; // none left: No
    QStringList prompts;
    QStringList presets;
    QList<TextAnswer> texts; // none left: cancelled
    // When set, texts are asked in the real input dialog (FrmInPT), where the test's hand enters them.
    bool inTheDialog = false;
    // When set, runs at each notice as it shows (to log it in order with a test's other
    // events, or to check it in a process the notice's caller ends).
    std::function<void(const Notice&)> onNotice;
    // When set, a notice fails the test: for runs that must show none.
    bool noticesFail = false;
    // When set, runs while a question is open, before it is answered (the operator acting
    // on another window meanwhile).
    std::function<void()> whileAsked;

private:
    bool answer(const QString& question)
    {
        questions.append(question);
        if (whileAsked)
            whileAsked();
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    PromptsPort* m_previous;
};

} // namespace halvista::test
