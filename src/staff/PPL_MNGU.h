#pragma once
// The staff record editor (FRM_PPL_MNG, "직원관리"): registers or changes a
// rider ("W") or an employee ("E") of a store. Four tabs: basic information
// with the ID and employee-number checks, pay terms with the own account and
// a rider's daily charges, a rider's delivery settings with his fee group,
// and the papers; the photo sits on the first tab. Images live on the
// operator's image pages (upload, delete, download) and are registered on
// the service server under the record.
#include <QImage>
#include <QList>
#include <QStringList>

#include "widgets/PopupForm.h"

class DateEdit;
class GridView;
class ImageCombo;
class MoneyEdit;
class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFRM_IMG;

// A picture from its bytes, the format told by the first bytes: "BM" bitmap,
// "GIF", "PNG" in bytes 2-4, FF D8 JPEG; a null image for anything else.
QImage func_ImageFromBytes(const QByteArray &Bytes);
// HTTP GET of Url decoded as above; a null image when the page or the
// picture fails.
QImage func_GetBitmapFromUrl(const QString &Url);

// An image file the user chose, read for the image page: Refusal is the text
// to tell ("파일이 너무 큽니다." above kImageFileMaxBytes, "이미지 파일이
// 아닙니다." when the bytes are no picture, an empty file included), empty
// when Bytes and Image hold the file.
inline constexpr qint64 kImageFileMaxBytes = 10 * 1024 * 1024;
struct TImageFile
{
    QByteArray Bytes;
    QImage Image;
    QString Refusal;
};
TImageFile func_ReadImageFile(const QString &Path);

// What a paper kind ("0" contract, "1" consent, "2" ID card) is called and
// sent as, for a rider or an employee.
struct TPaperKind
{
    QString UploadType; // empty: no such paper for this person
    QString PersonKind; // "1" rider, "2" employee
    QString ServerKind; // "4", "5", "6"
};
TPaperKind func_PaperKind(const QString &Kind, bool Rider);

class TFRM_PPL_MNG : public PopupForm
{
    Q_OBJECT
public:
    TFRM_PPL_MNG();
    ~TFRM_PPL_MNG() override;

    // Handed in by the opener.
    ImageCombo *CCB_GUBUN;     // "W" 배송원, "E" 종업원
    ImageCombo *CCB_REG_GUBUN; // 0 등록, 1 수정
    QLineEdit *CTE_CODE;
    QString FSMNG_USR_STORE_CODE;
    // Code lists copied into the visible combos.
    ImageCombo *CCB_WV;
    ImageCombo *CCB_WC;
    ImageCombo *CCB_JOB;

    QTabWidget *cxPageControl1;
    QWidget *tabBasic;
    QWidget *tabDetail;
    QWidget *tabDvry;
    QWidget *tabPaper;

    // ---- 기본정보 ----
    ImageCombo *CICB_PA_ST;
    QLineEdit *CTE_PA_WORK_CD;
    QLineEdit *CTE_PA_ID;
    QPushButton *CBT_AUTH_ID;
    QLineEdit *CTE_PA_PASS;
    QLineEdit *CTE_PA_NAME;
    QLineEdit *CTE_PA_ENO;
    QPushButton *CBT_AUTH_ENO;
    QLineEdit *CTE_PA_AUTH_PHONE;
    QLineEdit *CTE_PA_PHONE;
    ImageCombo *CICB_PA_YEAR;
    ImageCombo *CICB_PA_MONTH;
    ImageCombo *CICB_PA_DAY;
    QRadioButton *CRBT_PA_MAN;
    QRadioButton *CRBT_PA_WOMAN;
    QRadioButton *CRBT_PA_NOSEX;
    DateEdit *CDE_PA_FIRST_WORKDATE;
    DateEdit *CDE_PA_RETIRE_DATE;
    QLineEdit *CTE_PA_ADD;
    QLabel *CLB_JUMIN;
    QLineEdit *CTE_JUMINNUM;
    QLabel *lbJuminDash; // the "-" between the two parts
    QLineEdit *CTE_JUMINNUM2;
    QLabel *lbRealNM;
    QLineEdit *edtRealNM;
    QLabel *CIME_PA_PEOPLE;
    QLabel *lbPhotoNote; // supported formats and size beside the photo
    QImage PeopleImage;
    QString FPeoplePendingPath; // a chosen photo not yet uploaded
    QPushButton *CBT_PA_PEOPLE_PICTURE;
    QLabel *lbGrade;
    QLineEdit *CTE_PA_GRADE_CNT;
    QPushButton *CBT_PEOPLE_POINT;
    QGroupBox *cxGroupBox14;
    QRadioButton *CRBT_STATUS_1;
    QRadioButton *CRBT_STATUS_2;
    QRadioButton *CRBT_STATUS_0;
    QRadioButton *CRBT_STATUS_3;
    QRadioButton *CRBT_STATUS_9;
    QGroupBox *CGB_INFO11;
    ImageCombo *CICB_PA_CHARGE_BANK;
    QLineEdit *CTE_PA_CHARGE_ACCOUNT;
    QLabel *lbPelmoAmt;
    MoneyEdit *CCE_PA_PELMO_AMT;
    QPushButton *CBT_PELMPAY_LIST;
    MoneyEdit *CCE_PA_ACCOUNT_AMT;
    QPushButton *CBT_PEOPLE_SAVE;

    // ---- 추가정보 ----
    QRadioButton *CRBT_PA_PAYTYPE[4];
    QRadioButton *CRBT_PA_PAYCALTYPE[4];
    QRadioButton *CRBT_PA_PAYMENT[4];
    QButtonGroup *grpPayType;
    QButtonGroup *grpPayCalType;
    QButtonGroup *grpPayment;
    MoneyEdit *CCE_PA_PAYAMT;
    ImageCombo *CICB_PA_SWORK_H;
    ImageCombo *CICB_PA_SWORK_M;
    ImageCombo *CICB_PA_EWORK_H;
    ImageCombo *CICB_PA_EWORK_M;
    QLabel *lbMoveType;
    ImageCombo *CICB_MOVE_TYPE;
    QGroupBox *CGB_INFO9;
    ImageCombo *CICB_PA_MYBANK;
    QLineEdit *CTE_PA_MYACCOUNT;
    QLineEdit *CTE_PA_ACCOUNT_OWNER;
    QPushButton *cxButton9;
    QGroupBox *CGB_CHARGE;
    QPushButton *cxButton1;
    QPushButton *cxButton2;
    QPushButton *cxButton3;
    GridView *CTV_WK_CHARGE;

    // ---- 배달설정 ----
    QRadioButton *cxRadioButton1;
    QRadioButton *cxRadioButton2;
    QRadioButton *cxRadioButton3;
    QRadioButton *cxRadioButton4;
    QRadioButton *CRBT_PA_SHARE;
    QRadioButton *CRBT_PA_NOSHARE;
    ImageCombo *CICB_PA_SAME_CARCNT;
    ImageCombo *CICB_PA_SHARE_SH;
    ImageCombo *CICB_PA_SHARE_SM;
    ImageCombo *CICB_PA_SHARE_EH;
    ImageCombo *CICB_PA_SHARE_EM;
    ImageCombo *CICB_PA_AFTER_M;
    QRadioButton *CRBT_PA_MYST_FIXAMT;
    QRadioButton *CRBT_PA_MYST_FIXRATE;
    MoneyEdit *CCE_PA_MYST_CALAMT;
    QRadioButton *CRBT_PA_OTST_FIXAMT;
    QRadioButton *CRBT_PA_OTST_FIXRATE;
    MoneyEdit *CCE_PA_OTST_CALAMT;
    ImageCombo *CCB_WK_GRP_NO;
    QPushButton *cxButton12;
    GridView *cxGridPeopleWkGrpRule;
    int RangeBand = -1;

    // ---- 계약서등록 ----
    QPushButton *CBT_WORKIMG_UPLOAD;   // Tag 0
    QPushButton *CBT_PARENTIMG_UPLOAD; // Tag 1
    QPushButton *cxButton4;            // Tag 2
    QGroupBox *gbDeliveryIDCard;
    QHBoxLayout *CGB_WORKPAPER;
    QHBoxLayout *CGB_PARENTAPPLY;
    QHBoxLayout *gbDeliveryIDCardContents;
    QList<TFRM_IMG *> GSL_PIC_CONTRACT;
    QList<TFRM_IMG *> GSL_PIC_PARENT;
    QList<TFRM_IMG *> GSL_PIC_WORKER_ID_CARD;
    QString FPaperPendingPath;

    bool isRider() const;
    // The kind's word: "배송원" or "종업원".
    QString func_KindText() const;

    void proc_init();
    void proc_Gubun();
    void proc_Load_Worker();
    QString func_GET_AUTH_KEY(const QString &pKeyType, const QString &pKeyValue);
    // Tag 1 the ID check, 2 the employee-number check.
    void CBT_AUTH_IDClick(int Tag);
    void proc_Save_Worker();
    void CICB_PA_DAYPropertiesChange();

    void proc_Load_Detail();
    void proc_Save_Detail();
    void proc_Load_WkGrp();
    void CCB_WK_GRP_NOPropertiesChange();
    void proc_Load_Dvry();
    void proc_Save_Dvry();
    // The unit of an amount edit: "정액" ",0 원" up to 10000, "정률" ",0 %" up to 100.
    void proc_SetCalUnit(MoneyEdit *Edit, bool FixedAmount);
    void cxButton1Click();
    void cxButton2Click() { proc_Save_Charge(1); }
    void cxButton3Click() { proc_Save_Charge(0); }
    // 0 saves every row, 1 deletes the focused row.
    void proc_Save_Charge(int Mode);
    // "1", or the server's message; empty when no reply could be read.
    QString func_Send_Rtn(const QString &ReqNum, const QString &Val);

    void CBT_PA_PEOPLE_PICTUREClick();
    // Tag 0 contract, 1 consent, 2 ID card.
    void CBT_WORKIMG_UPLOADClick(int Tag);
    // Sends Bytes, the checked content of the file at FilePath (which names it).
    bool func_UploadImg(const QString &StCode, const QString &WkCode, const QString &FilePath,
                        const QByteArray &Bytes, const QString &UploadType);
    bool func_SetWorkerImg(const QString &WkCode, const QString &FileName);
    bool func_SetEmployeeImg(const QString &WkCode, const QString &FileName);
    bool func_SetContractImg(const QString &Mode, const QString &PersonKind, const QString &WkCode,
                             const QString &PaperKind, const QString &FileName, const QString &Seq);
    void proc_Load_Contract();
    void proc_SET_CONTRACT_IMG(const QString &pImgTp, const QString &pseq, const QString &purlfile,
                               const QString &purlsumfile);
    void proc_SET_PEOPLE_IMG(const QString &purlfile);
    void proc_DelContractImg(TFRM_IMG *Frame);
    bool func_DeleteImg(const QString &StCode, const QString &WkCode, const QString &FileName, const QString &Seq,
                        const QString &UploadType);
    void proc_ViewContractImg(TFRM_IMG *Frame);
    void CIME_PA_PEOPLEClick();
    // Shows the photo (a null image empties it).
    void proc_ShowPeopleImage(const QImage &Image);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    QWidget *buildBasicTab();
    QWidget *buildDetailTab();
    QWidget *buildDvryTab();
    QWidget *buildPaperTab();
    // The buttons that need an existing record.
    void proc_SetRecordButtons(bool Enabled);
    void proc_ClearNew();
    void proc_ClearPapers();
    QString func_SelectedStatus() const;
    // A check's refusal: the message, the focus, false.
    bool refuse(const QString &Msg, QWidget *Focus);
    QString func_RecordCode() const;
    // "YYMMDD" of the birth-date combos.
    QString func_BirthText() const;
    bool func_NeedRecord();
    // The combo's value set to the store, its item added first when missing.
    void proc_SelectStore(const QString &StCode);
    void proc_AddChargeRow(const QString &No, const QString &Name, const QString &Amount, const QString &Start,
                           const QString &End);
    bool m_initializing = false;
    // A new record's save lost its reply: the next save of it asks first.
    bool FB_NEW_SAVE_UNKNOWN = false;
};

extern TFRM_PPL_MNG *FRM_PPL_MNG;

// The staff screen's opening of the editor: mode "2" changes the focused rider
// row of Riders (none: nothing), any other mode adds a person of Kind.
class GridView;
void proc_Open_PplMng(const QString &Mode, const QString &Kind, GridView *Riders, const QString &StCode);
// Creates the editor when needed, hands it the kind, the record code (empty:
// a new record) and the store, prepares it and shows it.
TFRM_PPL_MNG *func_ShowPplMng(const QString &Kind, const QString &Code, const QString &StCode);
// Frees the editor and its popups for good (the staff screen's end).
void proc_FreePplMng();
