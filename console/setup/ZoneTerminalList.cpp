#include "setup/ZoneTerminalList.h"

#include <QMouseEvent>
#include <QResizeEvent>

namespace halvista {

ZoneTerminalList::ZoneTerminalList(QWidget* parent) : QListWidget(parent)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ZoneTerminalList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    setGridSize(QSize(viewport()->width() / 3, fontMetrics().height() + 6));
}

void ZoneTerminalList::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    // A press on a check box leaves the current entry alone in Qt; here it shows the number of
    // the terminal clicked, wherever on its entry.
    if (QListWidgetItem* item = itemAt(event->position().toPoint()))
        setCurrentItem(item);
}

} // namespace halvista
