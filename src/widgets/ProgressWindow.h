#pragma once
// The start-up's progress window: borderless, on top of everything, centred
// on the screen; a title and a gauge that long sequences step forward.
#include <QWidget>

class QLabel;
class QProgressBar;

class TFRM_PROGRESS : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PROGRESS(QWidget *parent = nullptr);

    QLabel *CGB_NAME = nullptr;        // "초기화 진행중"
    QProgressBar *ADV_PROGRESS = nullptr; // maximum 100
    int Increment = 2;                 // added per step (9 during a re-synchronisation)

    // One step: from the maximum back to 0, then forward by Increment.
    void proc_Step();
    int position() const;
    void setPosition(int value);
};

// The progress window while a sequence runs (nullptr otherwise).
extern TFRM_PROGRESS *FRM_PROGRESS;

// The progress window over a long action of a screen: shown with the
// synchronisation caption, closed when the action ends however it ends. A
// window already showing (the start-up's) is taken over and left in place.
class ProgressShown
{
public:
    explicit ProgressShown(int Increment = 2);
    ~ProgressShown();
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;
    void step();

private:
    TFRM_PROGRESS *m_created = nullptr;
};
