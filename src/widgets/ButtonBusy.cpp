#include "widgets/ButtonBusy.h"

#include <QWidget>
#include <QTimer>

ButtonBusy::ButtonBusy(QWidget *button) : m_button(button)
{
    if (m_button)
        m_button->setEnabled(false);
}

ButtonBusy::~ButtonBusy()
{
    if (!m_button)
        return;
    // Queued behind the input that arrived during the request.
    QWidget *button = m_button;
    QTimer::singleShot(0, button, [button] { button->setEnabled(true); });
}
