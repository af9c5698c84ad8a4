#pragma once
// A save button (or any control that sends) is disabled while its request runs. Clicks that came in
// meanwhile are still queued when the request returns, so the button is
// enabled again only after them: they reach a disabled button and are lost,
// and one press sends one request.
#include <QPointer>

#include <QAbstractButton>

class ButtonBusy
{
public:
    explicit ButtonBusy(QWidget *button);
    ~ButtonBusy();
    ButtonBusy(const ButtonBusy &) = delete;
    ButtonBusy &operator=(const ButtonBusy &) = delete;

private:
    QPointer<QWidget> m_button;
};
