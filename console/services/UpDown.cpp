/*
 * Stacks two arrow buttons whose clicks both end in stepBy, which reads its starting number from
 * the text box each time and keeps no value of its own.
 */
#include "services/UpDown.h"

#include "formats/NumericText.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvista {

UpDown::UpDown(int minimum, int maximum, QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_buddy(buddy)
{
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    for (QToolButton* button : {m_up, m_down}) {
        button->setFixedSize(17, 11);
        // Without focus on the arrows, a click leaves the keyboard where it was, for example in
        // the box.
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::stepBy(int steps)
{
    const std::optional<std::int32_t> typed = LeadingInt<std::int32_t>(m_buddy->text());
    // The clamp comes before the step: in a range of 0 to 10, a typed 50 goes to 9 on down.
    const int current = std::clamp(typed.value_or(m_minimum), m_minimum, m_maximum);
    m_buddy->setText(QString::number(std::clamp(current + steps, m_minimum, m_maximum)));
}

} // namespace halvista
