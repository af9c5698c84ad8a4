#pragma once
// A save button is disabled while its request runs. Clicks that came in
// meanwhile are still queued when the request returns, so the button is
// enabled again only after them: they reach a disabled button and are lost,
// and one press sends one request.
#include <QPointer>

class QAbstractButton;

class ButtonBusy
{
public:
    explicit ButtonBusy(QAbstractButton *button);
    ~ButtonBusy();
    ButtonBusy(const ButtonBusy &) = delete;
    ButtonBusy &operator=(const ButtonBusy &) = delete;

private:
    QPointer<QAbstractButton> m_button;
};
