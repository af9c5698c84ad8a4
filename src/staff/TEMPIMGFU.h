#pragma once
// One stored paper as a thumbnail on the editor's papers tab: its picture
// (double-click opens the viewer), "삭제", and hidden labels with the paper's
// number, stored file names and kind. Frames are reused and never freed
// while the editor lives.
#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

class TFRM_IMG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_IMG(QWidget *parent);

    int Tag = 0;
    QLabel *Image1;
    QImage Picture;
    QPushButton *CBT_DEL;
    int CBT_DEL_Tag = 0;
    QString NO;
    QString FILENM;
    QString SFILENM;
    QString IMG_TP;

    // Shows the picture; a null image leaves the frame without one.
    void proc_SetPicture(const QImage &Image);

signals:
    void deleteClicked(TFRM_IMG *Frame);
    void imageDoubleClicked(TFRM_IMG *Frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
