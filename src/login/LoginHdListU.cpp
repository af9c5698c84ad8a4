/*
 * Lets the user pick one account from a list fetched from the server and puts its ID and password
 * into gUserInfo. func_GetLoginHDList fills a model of 17 columns, the filter narrows it by the
 * search text, and the table shows only name, code and a button. The row's button, the "로그인"
 * button, a double click and Enter all end in one handler, which reads the table's current row.
 * Passwords are held in a separate list with one entry per model row, so both must be filled and
 * cleared together. Row numbers from the table belong to the filter and must be mapped to the
 * model before they index that list.
 */
#include "login/LoginHdListU.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <exception>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainLogin.h"
#include "widgets/AccessName.h"
#include "widgets/CellButton.h"
#include "widgets/TabLeaves.h"

TFRM_LOGIN_HDLIST *FRM_LOGIN_HDLIST = nullptr;

// Nothing is filtered here: invalidateFilter makes the proxy ask filterAcceptsRow again for the
// rows, and the table follows.
void HdListFilter::setSearchText(const QString &text)
{
    m_text = text;
    invalidateFilter();
}

// Decides for one model row whether it is shown. An empty text keeps every row; otherwise the text
// may stand anywhere in the name or the code, in upper or lower case, so "seo" finds "SEOUL". The
// login ID is not searched.
bool HdListFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_text.isEmpty())
        return true;
    const QAbstractItemModel *m = sourceModel();
    for (int column : {TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn1, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn2}) {
        if (m->index(sourceRow, column, sourceParent).data().toString().contains(m_text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

TFRM_LOGIN_HDLIST::TFRM_LOGIN_HDLIST(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRM_LOGIN_HDLIST"));
    setWindowTitle(QStringLiteral("소속 제휴본사 리스트"));
    resize(687, 479);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(49);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(0x28, 0x3A, 0x57)); // colour value 5716264
    Panel1->setPalette(pal);
    auto *top = new QHBoxLayout(Panel1);
    edtSearch = new QLineEdit(Panel1);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    btnSearch = new QPushButton(QStringLiteral("검색"), Panel1);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter could
    // then press it.
    btnSearch->setAutoDefault(false);
    proc_SetAccessName(edtSearch, QStringLiteral("검색"));
    btnLogin = new QPushButton(QStringLiteral("로그인"), Panel1);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setAutoDefault(false);
    top->addWidget(edtSearch, 1);
    top->addWidget(btnSearch);
    top->addWidget(btnLogin);
    root->addWidget(Panel1);

    CTV_LOGIN_HDLIST = new QStandardItemModel(0, kColumnCount, this);
    CTV_LOGIN_HDLIST->setObjectName(QStringLiteral("CTV_LOGIN_HDLIST"));
    // One caption for each column in the order of the enum, 17 in all. The empty fifth one heads
    // the button column. A new column needs both an enum entry and a caption here.
    const QStringList captions{QStringLiteral("제휴본사명"), QStringLiteral("제휴본사코드"), QStringLiteral("아이디"),
                               QStringLiteral("비밀번호"),   QString(),                      QStringLiteral("기사코드"),
                               QStringLiteral("현위치"),     QStringLiteral("상태"),         QStringLiteral("운행상태"),
                               QStringLiteral("완료건수"),   QStringLiteral("운행건수"),     QStringLiteral("단말기번호2"),
                               QStringLiteral("연락처2"),    QStringLiteral("좌표X"),        QStringLiteral("좌표Y"),
                               QStringLiteral("현금완료횟수"), QStringLiteral("현금완료금액")};
    CTV_LOGIN_HDLIST->setHorizontalHeaderLabels(captions);
    filter = new HdListFilter(this);
    filter->setSourceModel(CTV_LOGIN_HDLIST);

    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    proc_SetAccessName(cxGrid1, windowTitle());
    // The table works on the filter, not on the model, so each index it hands out is a filter
    // index.
    cxGrid1->setModel(filter);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setWordWrap(true);
    // Tab leaves the list for the buttons; the arrows move between rows.
    makeTabLeave(cxGrid1);
    cxGrid1->horizontalHeader()->setSectionsMovable(false);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGrid1->horizontalHeader()->setFixedHeight(30);
    cxGrid1->verticalHeader()->setDefaultSectionSize(30);
    cxGrid1->verticalHeader()->hide();
    // Hides 14 of the 17 columns. The login ID stays in the model behind its hidden column,
    // because the login handler reads it from there.
    for (int c = 0; c < kColumnCount; ++c) {
        const bool shown = c == CTV_LOGIN_HDLISTColumn1 || c == CTV_LOGIN_HDLISTColumn2 || c == CTV_LOGIN_HDLISTColumn5;
        cxGrid1->setColumnHidden(c, !shown);
    }
    cxGrid1->setItemDelegateForColumn(CTV_LOGIN_HDLISTColumn5,
                                      new CellButtonDelegate(QStringLiteral("로그인"),
                                                         [this](const QModelIndex &index) {
                                                             // The handler takes the table's current row and not
                                                             // an argument, so the row whose button was pressed
                                                             // has to become current first.
                                                             cxGrid1->setCurrentIndex(index);
                                                             CTV_LOGIN_HDLISTColumn5PropertiesButtonClick();
                                                         },
                                                         this));
    root->addWidget(cxGrid1, 1);

    connect(btnSearch, &QPushButton::clicked, this, &TFRM_LOGIN_HDLIST::btnSearchClick);
    connect(btnLogin, &QPushButton::clicked, this, &TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn5PropertiesButtonClick);
    // A double click on a head office logs in as it, as its "로그인" does.
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The row's own button may have chosen already with the first click.
        if (!index.isValid() || !isVisible())
            return;
        cxGrid1->setCurrentIndex(index);
        CTV_LOGIN_HDLISTColumn5PropertiesButtonClick();
    });
    // Both widgets send their events through eventFilter below, which gives Enter a meaning of its
    // own in each of them.
    edtSearch->installEventFilter(this);
    cxGrid1->installEventFilter(this);
}

// Sees the events of the search field and the table before they do. Returning true ends the event
// there; whatever is not Enter goes on to QDialog and is handled as usual.
bool TFRM_LOGIN_HDLIST::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtSearch) {
        const auto type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The search runs when Enter is released; the press must not
                // reach the dialog's default button.
                if (type == QEvent::KeyRelease)
                    btnSearchClick();
                // Returned for the press as well as the release, so neither goes further, though
                // only the release searches.
                return true;
            }
        }
    }
    // Enter on a row does what the row's "로그인" does.
    if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CTV_LOGIN_HDLISTColumn5PropertiesButtonClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFRM_LOGIN_HDLIST::btnSearchClick()
{
    // Blanks around the text are dropped, so searching for blanks alone shows the whole list
    // again.
    filter->setSearchText(edtSearch->text().trimmed());
}

int TFRM_LOGIN_HDLIST::visibleRowCount() const
{
    return filter->rowCount();
}

QString TFRM_LOGIN_HDLIST::visibleText(int row, int column) const
{
    // Both numbers count within the filter. A row or column outside it gives an invalid index,
    // whose text is empty.
    return filter->index(row, column).data().toString();
}

// The common end of every way to choose. It copies the chosen account into gUserInfo and closes
// the dialog as accepted; without a current row it does nothing and the dialog stays open.
void TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn5PropertiesButtonClick()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    // The current row counts only the rows the search left over. If just model row 5 is shown, it
    // is row 0 in the table, and mapToSource turns that back into 5, the row both the model and
    // m_passwords are indexed by.
    const int record = filter->mapToSource(current).row();
    gUserInfo.ID = CTV_LOGIN_HDLIST->index(record, CTV_LOGIN_HDLISTColumn3).data().toString();
    gUserInfo.PW = m_passwords.value(record);
    accept();
}

// Asks the server with the ID and password now in gUserInfo, so it must run before a choice
// overwrites them. The reply can come in several pages, which are appended in order to one list.
void TFRM_LOGIN_HDLIST::func_GetLoginHDList(QString &Result)
{
    const QString reqNum = QStringLiteral("LN02_02_V01");
    Result.clear();
    try {
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, reqNum, QStringLiteral("SLG1"),
                                                       func_JoinVal({gUserInfo.ID, gUserInfo.PW}),
                                                       QStringLiteral("3000"), 30000);
        if (pages.isEmpty()) {
            proc_WriteLog(reqNum + QStringLiteral(" ERR[NO RESULT]"));
            return;
        }
        // The old rows are removed only once a reply is there. The passwords go with them, or the
        // new rows would be paired with old entries.
        CTV_LOGIN_HDLIST->removeRows(0, CTV_LOGIN_HDLIST->rowCount());
        m_passwords.clear();
        for (int p = 0; p < pages.size(); ++p) {
            const TServerReply &page = pages.at(p);
            const QString code = page.outCode();
            const QString msg = page.outMsg();
            // The first failing page ends the loading. Its code and message, joined by a colon,
            // become the text to show, while rows from earlier pages stay in the list.
            if (code != QLatin1String("1")) {
                proc_WriteLog(reqNum + QStringLiteral(" is Fail ") + code + QStringLiteral(":") + msg);
                Result = code + QStringLiteral(":") + msg;
                break;
            }
            const QJsonArray rows = page.rows(1);
            // Only an empty first page means that there is nothing to list; a later page without
            // rows adds nothing and is no message.
            if (p == 0 && rows.isEmpty())
                Result = gLanText[48];
            for (const QJsonValue &v : rows) {
                const QJsonObject row = v.toObject();
                // Pages arrive as sent: their texts still carry the escapes.
                auto c = [&row](int n) { return func_JsonUnescape(func_RowText(row, QStringLiteral("C_%1").arg(n))); };
                // Each of the 17 columns gets an item, though only four receive a text.
                QList<QStandardItem *> items;
                for (int col = 0; col < kColumnCount; ++col)
                    items << new QStandardItem;
                // The reply gives the code first and the name second, the table the other way
                // round: C_1 goes into the first column and C_0 into the second. C_2 is the login
                // ID, and C_3, the password, goes only into m_passwords.
                items[CTV_LOGIN_HDLISTColumn1]->setText(c(1));
                items[CTV_LOGIN_HDLISTColumn2]->setText(c(0));
                items[CTV_LOGIN_HDLISTColumn3]->setText(c(2));
                // Read aloud for the row's button; the delegate paints the button.
                items[CTV_LOGIN_HDLISTColumn5]->setText(QStringLiteral("로그인"));
                // Added in the same pass as the row, so the password of model row n is entry n.
                // Any step that skips, sorts or removes rows of the model must do the same to this
                // list.
                m_passwords << c(3);
                CTV_LOGIN_HDLIST->appendRow(items);
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(reqNum + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}
