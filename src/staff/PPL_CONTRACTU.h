#pragma once
// The editor's image viewer (FRM_CONTRACT): one picture at full size in a
// sizeable window that stays on top. Hidden on close, freed only with Tag 99.
#include <QImage>
#include <QWidget>

class QLabel;
class QScrollArea;

class TFRM_CONTRACT : public QWidget
{
    Q_OBJECT
public:
    TFRM_CONTRACT();

    int Tag = 0;
    QLabel *cxImage1;

    // Caption "계약서" or "이미지보기", the picture, shown (not modal).
    void proc_ShowImage(const QString &Caption, const QImage &Image);

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TFRM_CONTRACT *FRM_CONTRACT;
