// The record editor's images: the photo, the papers (contracts, parental
// consents, a rider's ID card) as thumbnails, and the viewer. Files go to the
// operator's image pages over HTTP and are then registered on the server.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/CallProcOutcome.h"
#include "foundation/FileReplace.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_system.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/PPL_CONTRACTU.h"
#include "staff/PPL_MNGU.h"
#include "staff/PplMngKit.h"
#include "staff/TEMPIMGFU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/FileDialogs.h"
#include "widgets/ImageCombo.h"

using namespace ppl_mng;

namespace {

// Milliseconds allowed for one HTTP exchange; downloads, uploads and deletions on the image pages
// share it.
constexpr int kImageTimeoutMs = 30000;
// The last entry lets any file through, so the filter is only a convenience; func_ReadImageFile
// judges the content.
const QString kImageFilter = QStringLiteral(
    "JPEG Files (*.jpeg)|*.jpg|PNG Files (*.png)|*.png|JPG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|All files (*.*)|*.*");
const QString kNoStore = QStringLiteral("가맹점 정보를 확인하여 주세요!!");
const QString kSizeHint = QStringLiteral(" 이미지가 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요");

// Upload labels by paper kind.
QString paperLabel(int Kind)
{
    // Every number other than 0 and 1 gets the ID card's label, so a caller has to rule out
    // unknown kinds beforehand.
    switch (Kind) {
    case 0:
        return QStringLiteral("근로 계약서");
    case 1:
        return QStringLiteral("부모동의서");
    default:
        return QStringLiteral("배송원 신분증");
    }
}

// The format the first bytes tell; none for anything else.
const char *imageFormat(const QByteArray &Bytes)
{
    if (Bytes.startsWith("BM"))
        return "BMP";
    if (Bytes.startsWith("GIF"))
        return "GIF";
    // A PNG file starts with the byte 0x89 and then its name, so the compare begins at the second
    // byte. On fewer than four bytes mid() returns a shorter piece and the compare fails.
    if (Bytes.mid(1, 3) == "PNG")
        return "PNG";
    // The size test comes first because at() needs a valid index. The casts matter where char is
    // signed: there 0xFF would read as -1 and never match.
    if (Bytes.size() >= 2 && quint8(Bytes.at(0)) == 0xFF && quint8(Bytes.at(1)) == 0xD8)
        return "JPEG";
    return nullptr;
}
// Enough of a file's start for imageFormat.
constexpr qint64 kImageHeadBytes = 4;

// A chosen file the image page would not take: its refusal told, true then.
bool refusedImageTold(const TImageFile &File)
{
    // An empty Refusal is the mark of an accepted file.
    if (File.Refusal.isEmpty())
        return false;
    func_ShowMsg(File.Refusal, kI);
    return true;
}

} // namespace

// Decodes with the format the bytes themselves announce, so a file's extension or a URL's ending
// plays no part. Unknown bytes give a null image, and so does a known start followed by data that
// cannot be decoded; callers test isNull() for both.
QImage func_ImageFromBytes(const QByteArray &Bytes)
{
    const char *format = imageFormat(Bytes);
    return format ? QImage::fromData(Bytes, format) : QImage();
}

// Gives either the complete bytes with their decoded image and an empty Refusal, or only a
// Refusal. The checks run from cheap to costly: size, opening, first bytes, full read, decoding.
TImageFile func_ReadImageFile(const QString &Path)
{
    const auto refuse = [](const QString &Text) { return TImageFile{QByteArray(), QImage(), Text}; };
    const QString tooBig = QStringLiteral("파일이 너무 큽니다.");
    const QString notImage = QStringLiteral("이미지 파일이 아닙니다.");
    // The size as the file system tells it: a large file is never read.
    const qint64 size = QFileInfo(Path).size();
    if (size > kImageFileMaxBytes)
        return refuse(tooBig);
    // QFileInfo gives size 0 for a path that does not exist, so a missing file ends here together
    // with an empty one.
    if (size <= 0)
        return refuse(notImage);
    QFile source(Path);
    if (!source.open(QIODevice::ReadOnly))
        return refuse(notImage);
    TImageFile file;
    // Its first bytes must name a picture before the rest is read; the rest
    // stops one byte past the limit, for a file that grew since.
    file.Bytes = source.read(kImageHeadBytes);
    if (!imageFormat(file.Bytes))
        return refuse(notImage);
    // With a limit of L, four bytes are in already and this asks for L + 1 - 4 more, so at most L
    // + 1 are ever held. A file of exactly L bytes passes the next test, and one more byte fails
    // it.
    file.Bytes += source.read(kImageFileMaxBytes + 1 - file.Bytes.size());
    if (file.Bytes.size() > kImageFileMaxBytes)
        return refuse(tooBig);
    file.Image = func_ImageFromBytes(file.Bytes);
    // Catches a file whose first bytes look right but whose remainder is damaged or cut off.
    if (file.Image.isNull())
        return refuse(notImage);
    return file;
}

// A failed download is not told to the user: the caller gets the same null image as for bytes that
// are no picture.
QImage func_GetBitmapFromUrl(const QString &Url)
{
    const THttpResult reply = func_HttpGet(Url, kImageTimeoutMs);
    if (!reply.ok())
        return QImage();
    return func_ImageFromBytes(reply.body);
}

// The single table that ties a paper kind and the person to the upload type, the server's person
// code and the server's paper code. Kind "1" for a non-rider gives em_consent, "2" and "5".
// func_UploadImg and func_DeleteImg also search it backwards by UploadType, so each type must stay
// unique.
TPaperKind func_PaperKind(const QString &Kind, bool Rider)
{
    const QString person = Rider ? QStringLiteral("1") : QStringLiteral("2");
    if (Kind == QLatin1String("0"))
        return {Rider ? QStringLiteral("wk_contract") : QStringLiteral("em_contract"), person, QStringLiteral("4")};
    if (Kind == QLatin1String("1"))
        return {Rider ? QStringLiteral("wk_consent") : QStringLiteral("em_consent"), person, QStringLiteral("5")};
    // Only riders have an ID card paper; for anyone else kind "2" falls through to the empty
    // result.
    if (Kind == QLatin1String("2") && Rider)
        return {QStringLiteral("wk_idcard"), person, QStringLiteral("6")};
    // The empty UploadType says there is no such paper, and the click handlers stop on it.
    return {QString(), person, QString()};
}

QWidget *TFRM_PPL_MNG::buildPaperTab()
{
    auto *tab = new QWidget;
    auto *page = new QVBoxLayout(tab);
    // The button and the row come in as references to the form's members, so each call fills the
    // pointers that the upload and thumbnail code use later.
    const auto group = [&](const QString &title, QPushButton *&button, const QString &caption, QHBoxLayout *&row,
                           int tag) {
        auto *box = new QGroupBox(title, tab);
        page->addWidget(box);
        auto *inner = new QVBoxLayout(box);
        auto *bar = new QHBoxLayout;
        button = new QPushButton(caption, box);
        bar->addWidget(button);
        bar->addStretch();
        inner->addLayout(bar);
        row = new QHBoxLayout;
        // This stretch has to remain the last item of the row: proc_SET_CONTRACT_IMG inserts each
        // new thumbnail just before it.
        row->addStretch();
        inner->addLayout(row);
        // The tag is captured by value because the connection outlives this call. It is the same
        // number that func_PaperKind takes as text.
        connect(button, &QPushButton::clicked, this, [this, tag] { CBT_WORKIMG_UPLOADClick(tag); });
        return box;
    };
    group(QStringLiteral("근로계약서"), CBT_WORKIMG_UPLOAD, QStringLiteral("계약서 등록"), CGB_WORKPAPER, 0);
    group(QStringLiteral("부모 동의서"), CBT_PARENTIMG_UPLOAD, QStringLiteral("동의서 등록"), CGB_PARENTAPPLY, 1);
    // Of the three boxes only this one is kept in a member; the other two are reached through
    // their buttons and rows alone.
    gbDeliveryIDCard =
        group(QStringLiteral("배송원 신분증"), cxButton4, QStringLiteral("신분증 등록"), gbDeliveryIDCardContents, 2);
    page->addStretch();
    return tab;
}

void TFRM_PPL_MNG::proc_ShowPeopleImage(const QImage &Image)
{
    // The unscaled image is kept for the viewer, since the label below gets only a copy scaled to
    // its own size.
    PeopleImage = Image;
    // A null image is the way to empty the photo. The accessible name changes with it, so a screen
    // reader hears whether there is one.
    if (Image.isNull()) {
        CIME_PA_PEOPLE->clear();
        proc_SetAccessName(CIME_PA_PEOPLE, QStringLiteral("사진"), QStringLiteral("없음"));
        return;
    }
    // The picture fills the whole label, so one with other proportions is shown stretched.
    CIME_PA_PEOPLE->setPixmap(
        QPixmap::fromImage(Image.scaled(CIME_PA_PEOPLE->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    proc_SetAccessName(CIME_PA_PEOPLE, QStringLiteral("사진"), QStringLiteral("있음"));
}

void TFRM_PPL_MNG::CBT_PA_PEOPLE_PICTUREClick()
{
    // A refused upload asks for another file until the user cancels.
    for (;;) {
        // Checked again on each round, before a file is asked for, as the upload needs the store
        // code.
        if (CICB_PA_ST->value().trimmed().isEmpty()) {
            refuse(kNoStore, CICB_PA_ST);
            return;
        }
        // A path left from an earlier click means the photo is already on show but was not sent,
        // so neither the dialog nor the preview is repeated.
        const bool choose = FPeoplePendingPath.isEmpty();
        const QString path = choose ? func_OD_FILE(kImageFilter) : FPeoplePendingPath;
        if (path.isEmpty())
            return;
        // Read once: what the check passed is what is shown and sent.
        const TImageFile chosen = func_ReadImageFile(path);
        if (refusedImageTold(chosen)) {
            // Without this the next round would take the same refused path again and never reach
            // the dialog.
            FPeoplePendingPath.clear();
            continue;
        }
        if (choose) {
            FPeoplePendingPath = path;
            proc_ShowPeopleImage(chosen.Image);
        }
        const bool rider = isRider();
        const QString type = rider ? QStringLiteral("worker") : QStringLiteral("employee");
        const QString word = func_KindText();
        // A record that has no code yet keeps the pending path: the photo stays as a preview, and
        // a later click with a code sends it without asking for the file again.
        if (CTE_PA_WORK_CD->text().trimmed().isEmpty() || FPeoplePendingPath.trimmed().isEmpty())
            return;
        bool ok = false;
        {
            // The inner block ends the busy state before the result is told and before another
            // round begins.
            const ButtonBusy busy(CBT_PA_PEOPLE_PICTURE);
            ok = func_UploadImg(CICB_PA_ST->value(), CTE_PA_WORK_CD->text(), FPeoplePendingPath, chosen.Bytes, type);
        }
        // Dropped after success and failure alike, so a failed upload opens the dialog on the next
        // round.
        FPeoplePendingPath.clear();
        if (ok) {
            func_ShowMsg(word + QStringLiteral(" 이미지가 정상적으로 등록되었습니다"), kI);
            return;
        }
        func_ShowMsg(QStringLiteral("이미지가 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요"), kI);
    }
}

void TFRM_PPL_MNG::CBT_WORKIMG_UPLOADClick(int Tag)
{
    // The button that stays busy during the upload, chosen by the same tag that picks the paper.
    QPushButton *button = Tag == 0 ? CBT_WORKIMG_UPLOAD : Tag == 1 ? CBT_PARENTIMG_UPLOAD : cxButton4;
    for (;;) {
        if (CICB_PA_ST->value().trimmed().isEmpty()) {
            refuse(kNoStore, CICB_PA_ST);
            return;
        }
        // Papers have no waiting file as the photo does: each round starts with an empty path, and
        // each way out clears it.
        FPaperPendingPath.clear();
        FPaperPendingPath = func_OD_FILE(kImageFilter);
        // Looked up at each click because the answer depends on whether the record is a rider. Tag
        // 2 for a non-rider gives an empty UploadType and ends below without a message.
        const TPaperKind kind = func_PaperKind(QString::number(Tag), isRider());
        if (CTE_PA_WORK_CD->text().trimmed().isEmpty() || FPaperPendingPath.trimmed().isEmpty() ||
            kind.UploadType.isEmpty()) {
            FPaperPendingPath.clear();
            return;
        }
        // These same bytes go on to the upload, so a file changed on disk in the meantime cannot
        // replace what was checked.
        const TImageFile chosen = func_ReadImageFile(FPaperPendingPath);
        if (refusedImageTold(chosen)) {
            FPaperPendingPath.clear();
            continue;
        }
        bool ok = false;
        {
            const ButtonBusy busy(button);
            ok = func_UploadImg(CICB_PA_ST->value(), CTE_PA_WORK_CD->text(), FPaperPendingPath, chosen.Bytes,
                                kind.UploadType);
        }
        FPaperPendingPath.clear();
        if (ok) {
            func_ShowMsg(func_KindText() + QLatin1Char(' ') + paperLabel(Tag) +
                             QStringLiteral(" 이미지가 정상적으로 등록되었습니다"),
                         kI);
            return;
        }
        // After a failure the loop goes back to the dialog, and cancelling there ends it.
        func_ShowMsg(Tag == 0   ? QStringLiteral("근로 계약서 ") + kSizeHint
                     : Tag == 1 ? QStringLiteral("부모 동의서 ") + kSizeHint
                                : QStringLiteral("배송원 신분증이 정상적으로 등록되지 않았습니다 이미지 사이즈를 확인하여 주세요"),
                     kI);
    }
}

namespace {
// A failed exchange with the image page is told as what went wrong, two
// blanks and the page's answer; true then.
bool httpFailureTold(const THttpResult &Reply)
{
    if (Reply.ok())
        return false;
    func_ShowMsg(Reply.error + QStringLiteral("  ") + QString::fromUtf8(Reply.body), kI);
    return true;
}
} // namespace

// True only when the copy, the post and the registration have all worked, in this order. The
// registration needs the name that the page answers, so it cannot come before the post.
bool TFRM_PPL_MNG::func_UploadImg(const QString &StCode, const QString &WkCode, const QString &FilePath,
                                  const QByteArray &Bytes, const QString &UploadType)
{
    // The pages take the file under a fixed name with the chosen file's
    // extension, kept as a copy of our own. A user who chose that copy itself
    // keeps it as it is: the user's file is never removed or rewritten.
    const QString suffix = QFileInfo(FilePath).suffix();
    // A chosen "photo.png" becomes "12345.png" in gsImgDir; a file without an extension gets no
    // trailing dot.
    const QString copy = gsImgDir + QStringLiteral("12345") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    QDir().mkpath(gsImgDir);
    // Canonical paths make two spellings or a symbolic link of one file compare equal. Such a path
    // is empty for a file that does not exist: if the chosen one has vanished since it was read,
    // or there is no copy yet, the copy is written from the bytes in memory.
    const QString chosen = QFileInfo(FilePath).canonicalFilePath();
    if (chosen.isEmpty() || chosen != QFileInfo(copy).canonicalFilePath()) {
        QString error;
        if (!func_ReplaceFileBytes(copy, Bytes, error)) {
            proc_WriteLog(QStringLiteral("func_UploadImg: the copy cannot be written: ") + copy + QStringLiteral(" ")
                          + error);
            return false;
        }
    }
    // The file part sends the bytes in memory under the copy's name. The other three parts are
    // plain fields and carry no file name.
    const QList<THttpPart> parts{{"FileImg", Bytes, QFileInfo(copy).fileName()},
                                 {"UploadType", UploadType.toUtf8(), QString()},
                                 {"Code", StCode.toUtf8(), QString()},
                                 {"wk_code", WkCode.toUtf8(), QString()}};
    const THttpHeaders headers{{"Connection", "Keep_Alive"},
                               {"Cache-Control", "no-cache"},
                               {"Content-Encoding", "utf-8"},
                               {"Accept-Encoding", "gzip, deflate"}};
    const THttpResult reply = func_HttpPostMultipart(gsUrlImageFileUp, parts, kImageTimeoutMs, headers);
    if (httpFailureTold(reply))
        return false;
    // The answer is split at gsSep: first "Y" for success, then the name the page stored the file
    // under. Trimming keeps a line end out of that name, and value() turns an empty answer into a
    // plain mismatch.
    const QStringList answer = func_Split(gsSep, QString::fromUtf8(reply.body).trimmed());
    if (answer.value(0) != QLatin1String("Y"))
        return false;
    const QString stored = answer.value(1);
    // The photo types each have their own request; only the paper types go through the table
    // search below.
    if (UploadType == QLatin1String("worker"))
        return func_SetWorkerImg(WkCode, stored);
    if (UploadType == QLatin1String("employee"))
        return func_SetEmployeeImg(WkCode, stored);
    // Searches func_PaperKind backwards: "wk_idcard" is met at kind "2" with rider true and gives
    // person "1" and paper "6". An empty UploadType would match the ID card of a non-rider, which
    // is why the callers stop on it first.
    for (const QString &kind : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
        for (const bool rider : {true, false}) {
            const TPaperKind paper = func_PaperKind(kind, rider);
            if (paper.UploadType == UploadType)
                return func_SetContractImg(QStringLiteral("1"), paper.PersonKind, WkCode, paper.ServerKind, stored,
                                           QString());
        }
    return false;
}

namespace {
// A registration of an image: nothing without a record code; a refusal
// logged with its VAL and told after the kind's failure text.
// A reply lost after the request went out is told as What's unknown outcome
// (the server may hold the image), never as failed; Lost (when given) says so.
bool registerImage(const QString &ReqNum, const QString &WkCode, const QString &Val, const QString &Failure,
                   const QString &What, bool *Lost = nullptr)
{
    // Set before the first return, so the caller's flag is defined on every way out.
    if (Lost)
        *Lost = false;
    if (WkCode.trimmed().isEmpty())
        return false;
    TServerReply reply;
    // Starts as not sent and is filled by the call, so that a missing reply can be told apart as
    // never sent or lost on the way.
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_SendRecv(gTcpClient, ReqNum, QStringLiteral("ADM1"), Val, QString(), QString(), 30000, reply, nullptr,
                  &outcome);
    if (!reply.valid) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[NO RESULT]"));
        const bool lost = func_TellCallProcNoAnswer(outcome, What, QStringLiteral("다시 읽은 이미지를 확인한 뒤"));
        if (Lost)
            *Lost = lost;
        return false;
    }
    // An answer that says no is certain, so Lost stays false here and the server's own message can
    // be shown.
    if (!reply.isSuccess()) {
        proc_WriteLog(ReqNum + QLatin1Char(' ') + Val + QLatin1Char(' ') + reply.outMsg());
        func_ShowMsg(Failure + QLatin1Char('\n') + reply.outMsg(), kI);
        return false;
    }
    return true;
}
} // namespace

// Sends the record code and the stored file name. It differs from the employee's call only in the
// request number and the texts.
bool TFRM_PPL_MNG::func_SetWorkerImg(const QString &WkCode, const QString &FileName)
{
    return registerImage(QStringLiteral("CS07_08_V01"), WkCode, func_JoinVal({WkCode, FileName}),
                         QStringLiteral("배송원 이미지 작업중 장애가 발생하였습니다!"), QStringLiteral("배송원 이미지 등록"));
}

bool TFRM_PPL_MNG::func_SetEmployeeImg(const QString &WkCode, const QString &FileName)
{
    return registerImage(QStringLiteral("CS06_53_V01"), WkCode, func_JoinVal({WkCode, FileName}),
                         QStringLiteral("종업원 이미지 작업중 장애가 발생하였습니다!"), QStringLiteral("종업원 이미지 등록"));
}

// Mode "1" registers a paper and "0" removes one. An upload passes an empty Seq, while a removal
// passes the number the thumbnail got from the list. Registering a rider's consent sends "1", "1",
// the code, "5", the file name and two empty fields.
bool TFRM_PPL_MNG::func_SetContractImg(const QString &Mode, const QString &PersonKind, const QString &WkCode,
                                       const QString &PaperKind, const QString &FileName, const QString &Seq)
{
    bool lost = false;
    const bool ok =
        registerImage(QStringLiteral("CS07_09_V01"), WkCode,
                      func_JoinVal({Mode, PersonKind, WkCode, PaperKind, FileName, QString(), Seq}),
                      QStringLiteral("계약서/동의서 이미지 작업중 장애가 발생하였습니다!"),
                      QStringLiteral("계약서/동의서 이미지 등록"), &lost);
    // A lost registration may stand: the papers as the server holds them.
    if (ok || lost)
        proc_Load_Contract();
    // A lost registration still returns false although the list was read again, so the caller does
    // not announce success.
    return ok;
}

// Frames are hidden and kept for reuse, never deleted here. A deletion starts from a frame's own
// signal and reloads the list while that frame is still in use, so destroying it would leave
// proc_DelContractImg with a dangling pointer.
void TFRM_PPL_MNG::proc_ClearPapers()
{
    for (QList<TFRM_IMG *> *frames : {&GSL_PIC_CONTRACT, &GSL_PIC_PARENT, &GSL_PIC_WORKER_ID_CARD})
        for (TFRM_IMG *frame : std::as_const(*frames)) {
            frame->setVisible(false);
            // An empty FILENM marks the frame as free for proc_SET_CONTRACT_IMG.
            frame->FILENM.clear();
        }
}

void TFRM_PPL_MNG::proc_Load_Contract()
{
    const QString code = CTE_PA_WORK_CD->text();
    if (code.trimmed().isEmpty())
        return;
    // Emptied before the request, so thumbnails of another record do not stay on show when the
    // server gives no answer.
    proc_ClearPapers();
    const QString req = QStringLiteral("CS07_14_V02");
    const TReplyPages pages = func_SendRecvReplies(gTcpClient, req, QStringLiteral("ADM1"), func_JoinVal({code}),
                                                   QStringLiteral("3000"), 30000);
    if (pages.isEmpty()) {
        proc_WriteLog(req + QStringLiteral(" ERR[NO RESULT]"));
        func_ShowMsg(gLanText[43], kI);
        return;
    }
    func_ReadListPages(req, pages, {}, [this](const TServerReply &reply) {
        for (const QJsonValue &row : reply.rows()) {
            // Turns the server's paper code back into the form's kind, the reverse of
            // func_PaperKind: "4" to "0", "5" to "1", "6" to "2". Rows with another code, or
            // without a file name, are skipped.
            const QString server = func_RowCol(row, 4);
            const QString kind = server == QLatin1String("4")   ? QStringLiteral("0")
                                 : server == QLatin1String("5") ? QStringLiteral("1")
                                 : server == QLatin1String("6") ? QStringLiteral("2")
                                                                : QString();
            if (kind.isEmpty() || func_RowCol(row, 1).trimmed().isEmpty())
                continue;
            proc_SET_CONTRACT_IMG(kind, func_RowCol(row, 0), func_RowCol(row, 1), func_RowCol(row, 2));
        }
    });
}

// Puts one paper into the first free frame of its row, or into a new one when none is free. After
// a row of three is cleared, two papers reuse the first two frames and the third stays hidden.
void TFRM_PPL_MNG::proc_SET_CONTRACT_IMG(const QString &pImgTp, const QString &pseq, const QString &purlfile,
                                         const QString &purlsumfile)
{
    if (purlfile.trimmed().isEmpty())
        return;
    // A failed download still takes a frame, with a null picture, so the paper remains listed and
    // can be deleted.
    const QImage image = func_GetBitmapFromUrl(gsUrlImageFileDown + purlfile);
    QList<TFRM_IMG *> &frames = pImgTp == QLatin1String("0")   ? GSL_PIC_CONTRACT
                                : pImgTp == QLatin1String("1") ? GSL_PIC_PARENT
                                                               : GSL_PIC_WORKER_ID_CARD;
    QHBoxLayout *row = pImgTp == QLatin1String("0")   ? CGB_WORKPAPER
                       : pImgTp == QLatin1String("1") ? CGB_PARENTAPPLY
                                                      : gbDeliveryIDCardContents;
    int index = -1;
    for (int i = 0; i < frames.size() && index < 0; ++i)
        if (frames.at(i)->FILENM.isEmpty())
            index = i;
    if (index < 0) {
        auto *frame = new TFRM_IMG(tabPaper);
        // Side by side from the left: before the row's closing stretch.
        row->insertWidget(row->count() - 1, frame);
        // Connected only when the frame is created. Connecting again on reuse would run one delete
        // click several times.
        connect(frame, &TFRM_IMG::deleteClicked, this, [this](TFRM_IMG *f) { proc_DelContractImg(f); });
        connect(frame, &TFRM_IMG::imageDoubleClicked, this, [this](TFRM_IMG *f) { proc_ViewContractImg(f); });
        frames.append(frame);
        index = int(frames.size()) - 1;
    }
    TFRM_IMG *frame = frames.at(index);
    frame->proc_SetPicture(image);
    // The number and the file name are what a deletion sends back, so they have to belong to the
    // picture just set.
    frame->NO = pseq;
    frame->FILENM = purlfile;
    frame->SFILENM = purlsumfile;
    frame->IMG_TP = pImgTp;
    frame->Tag = index;
    frame->CBT_DEL_Tag = index;
    frame->CBT_DEL->setToolTip(pImgTp);
    proc_SetAccessName(frame->CBT_DEL, paperLabel(pImgTp.toInt()) + QStringLiteral(" 삭제"));
    frame->setVisible(true);
}

// When the download fails the photo is emptied, not left as it was.
void TFRM_PPL_MNG::proc_SET_PEOPLE_IMG(const QString &purlfile)
{
    proc_ShowPeopleImage(func_GetBitmapFromUrl(gsUrlImageFileDown + purlfile));
}

void TFRM_PPL_MNG::proc_DelContractImg(TFRM_IMG *Frame)
{
    // Taken before the deletion: the reload inside it clears the frames and may give this one to
    // another paper, so the frame's fields no longer describe the deleted paper afterwards.
    const QString kind = Frame->IMG_TP;
    const TPaperKind paper = func_PaperKind(kind, isRider());
    if (paper.UploadType.isEmpty() || Frame->FILENM.trimmed().isEmpty())
        return;
    bool ok = false;
    {
        // The delete button stays busy through the post, the removal and the reload that follows
        // it.
        const ButtonBusy busy(Frame->CBT_DEL);
        ok = func_DeleteImg(CICB_PA_ST->value(), CTE_PA_WORK_CD->text(), Frame->FILENM, Frame->NO, paper.UploadType);
    }
    const int k = kind.toInt();
    if (ok) {
        const QString label = k == 0 ? QStringLiteral("근로 계약서") : k == 1 ? QStringLiteral("부모동의서")
                                                                              : QStringLiteral("배송원신분증");
        func_ShowMsg(func_KindText() + QLatin1Char(' ') + label + QStringLiteral(" 이미지가 정상적으로 삭제되었습니다"), kI);
        return;
    }
    const QString label = k == 0 ? QStringLiteral("근로 계약서") : k == 1 ? QStringLiteral("부모 동의서")
                                                                          : QStringLiteral("배송원 신분증");
    func_ShowMsg(label + QStringLiteral(" 이미지가 정상적으로 삭제되지 않았습니다. 잠시 후에 다시 시도하여 주세요"), kI);
}

bool TFRM_PPL_MNG::func_DeleteImg(const QString &StCode, const QString &WkCode, const QString &FileName,
                                  const QString &Seq, const QString &UploadType)
{
    // The store code is part of the signature, but neither the page nor the server request gets
    // it.
    Q_UNUSED(StCode);
    // The page's answer text says nothing the removal below does not, but a
    // failed post leaves the file on the page: then nothing is removed.
    const THttpResult reply =
        func_HttpPostForm(gsUrlImageFileDel, {QStringLiteral("FileImg=") + FileName}, kImageTimeoutMs);
    if (httpFailureTold(reply))
        return false;
    // The same backward search as for an upload, here with mode "0" and the paper's own number, so
    // the server removes that one entry.
    for (const QString &kind : {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
        for (const bool rider : {true, false}) {
            const TPaperKind paper = func_PaperKind(kind, rider);
            if (paper.UploadType == UploadType)
                return func_SetContractImg(QStringLiteral("0"), paper.PersonKind, WkCode, paper.ServerKind, FileName,
                                           Seq);
        }
    return false;
}

void TFRM_PPL_MNG::proc_ViewContractImg(TFRM_IMG *Frame)
{
    // The viewer is created on first use and kept, and the photo and the papers share it.
    if (!FRM_CONTRACT)
        FRM_CONTRACT = new TFRM_CONTRACT;
    // Shows the picture the frame already holds, without another download.
    FRM_CONTRACT->proc_ShowImage(QStringLiteral("계약서"), Frame->Picture);
}

void TFRM_PPL_MNG::CIME_PA_PEOPLEClick()
{
    if (!FRM_CONTRACT)
        FRM_CONTRACT = new TFRM_CONTRACT;
    // Passes the full-size photo, not the scaled one on the label; it is null when the record has
    // none.
    FRM_CONTRACT->proc_ShowImage(QStringLiteral("이미지보기"), PeopleImage);
}
