#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace halvista {

// The item face of a list whose items are marked independently: a left click anywhere on an
// item toggles its mark, once, not only a click on the small check square. A release of
// another button marks nothing; keys act as the list's own.
class ClickMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Gives the view this face.
    static void install(QAbstractItemView* view);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace halvista
