#pragma once

#include <QString>

namespace halvista {

// The message boxes and the input dialog as the programme editors use them.
class EditorPrompts
{
public:
    enum class Icon { None, Exclamation };

    virtual ~EditorPrompts() = default;

    virtual void message(const QString& text, const QString& title, Icon icon) = 0;
    // A yes/no question titled "确认" without icon; true for yes.
    virtual bool confirm(const QString& text) = 0;
    // The shared input dialog with this prompt and an empty box: the confirmed text, or
    // an empty text when the dialog was closed without confirming.
    virtual QString inputText(const QString& prompt) = 0;
};

} // namespace halvista
