#pragma once
// A map page that did not load: in place of the browser's own error page a
// plain panel says so, shows the page's address and offers "다시 시도",
// which asks for the same page again (a posted form with its body). A load that ends well takes the
// panel away. The panel lies over the browser as its child, so a screen adds
// it with one line and keeps its layout.
#include <QWidget>

class Browser;
class QLabel;
class QPushButton;

class PageFailPanel : public QWidget
{
    Q_OBJECT
public:
    // Hidden until a load of Browser ends with ok false.
    explicit PageFailPanel(Browser *Browser);

    QLabel *lblPageFail = nullptr;    // "지도를 불러오지 못했습니다"
    QLabel *lblPageAddress = nullptr; // the address that did not load
    QPushButton *btnPageRetry = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void loadEnd(bool Ok);
    void retry();

    Browser *m_browser = nullptr;
};
