#pragma once

#include "programmes/EditorPrompts.h"

class QWidget;

namespace halvista {

// The editors' prompts as modal message boxes and the shared input dialog FrmInPT.
class DialogEditorPrompts final : public EditorPrompts
{
public:
    explicit DialogEditorPrompts(QWidget* parent = nullptr) : m_parent(parent) {}

    void message(const QString& text, const QString& title, Icon icon) override;
    bool confirm(const QString& text) override;
    QString inputText(const QString& prompt) override;

private:
    QWidget* m_parent;
};

} // namespace halvista
