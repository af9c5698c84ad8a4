#include "widgets/ButtonBusy.h"

#include <QAbstractButton>
#include <QTimer>

ButtonBusy::ButtonBusy(QAbstractButton *button) : m_button(button)
{
    if (m_button)
        m_button->setEnabled(false);
}

ButtonBusy::~ButtonBusy()
{
    if (!m_button)
        return;
    // Queued behind the input that arrived during the request.
    QAbstractButton *button = m_button;
    QTimer::singleShot(0, button, [button] { button->setEnabled(true); });
}
