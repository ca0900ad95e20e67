#include "services/ClickMarkDelegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace halvista {

void ClickMarkDelegate::install(QAbstractItemView* view)
{
    view->setItemDelegate(new ClickMarkDelegate(view));
}

bool ClickMarkDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    const Qt::ItemFlags flags = model->flags(index);
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !state.isValid())
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The view passes a release on only when it ends a click on this item; the whole release is
    // taken here, so a release on the check square does not toggle the mark a second time.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return true;
    const bool checked = static_cast<Qt::CheckState>(state.toInt()) == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace halvista
