#include "widgets/DateEdit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "foundation/Clock.h"
#include "widgets/AccessName.h"
#include "widgets/KoreanTexts.h"

namespace {

// While a calendar is made, Qt's table tells a reader of the current day it
// starts on (today): from a calendar nobody sees. The other notices go on.
class QuietWhileMade
{
public:
    QuietWhileMade() { s_before = QAccessible::installUpdateHandler(&pass); }
    ~QuietWhileMade()
    {
        QAccessible::installUpdateHandler(s_before);
        s_before = nullptr;
    }
    QuietWhileMade(const QuietWhileMade &) = delete;
    QuietWhileMade &operator=(const QuietWhileMade &) = delete;

private:
    static inline QAccessible::UpdateHandler s_before = nullptr;
    static void pass(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::Focus)
            return;
        if (s_before) {
            s_before(event);
            return;
        }
        QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
        if (QPlatformAccessibility *platform = integration ? integration->accessibility() : nullptr)
            platform->notifyAccessibilityUpdate(event);
    }
};

} // namespace

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    // The weekday in Korean ("[월]") whatever the machine's language.
    setLocale(koreanLocale());
    setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
    setCalendarPopup(true);
    setDate(Clock::today());
    // The calendar is made here, so that it is quiet from its first day: it
    // follows every date set here while closed (a range's preset, the
    // screen's first dates), and Qt's table tells a reader each move of its
    // current day, shown or not (a reader heard "14" from nowhere). Only the
    // open calendar tells; a closed one is drawn afresh when it opens.
    QCalendarWidget *calendar = nullptr;
    {
        const QuietWhileMade quiet;
        calendar = new QCalendarWidget(this);
    }
    if (auto *days = calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"))) {
        QItemSelectionModel *current = days->selectionModel();
        if (QObject::disconnect(current, SIGNAL(currentChanged(QModelIndex,QModelIndex)), days,
                                SLOT(currentChanged(QModelIndex,QModelIndex)))) {
            connect(current, &QItemSelectionModel::currentChanged, days,
                    [days](const QModelIndex &now, const QModelIndex &before) {
                        if (days->isVisible())
                            QMetaObject::invokeMethod(days, "currentChanged", Qt::DirectConnection,
                                                      Q_ARG(QModelIndex, now), Q_ARG(QModelIndex, before));
                    });
        }
    }
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setCalendarWidget(calendar);
    // The calendar's own today button: the date of the program's clock.
    auto *today = new QPushButton(QStringLiteral("오늘"), calendar);
    today->setObjectName(QStringLiteral("btnToday"));
    if (auto *layout = qobject_cast<QVBoxLayout *>(calendar->layout()))
        layout->addWidget(today);
    connect(today, &QPushButton::clicked, this, [this, calendar] {
        setDate(Clock::today());
        calendar->close();
    });
    // The calendar's month list opens as a popup menu of its own.
    if (auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton")))
        proc_SetMenuAccessName(month->menu(), QStringLiteral("월"));
}

QString DateEdit::dateText() const
{
    return isEmpty() ? QString() : date().toString(QStringLiteral("yyyyMMdd"));
}

void DateEdit::setEmptyAllowed(bool keysEmpty)
{
    m_emptyAllowed = true;
    m_keysEmpty = keysEmpty;
    setMinimumDate(QDate(1900, 1, 1));
    setSpecialValueText(QStringLiteral(" "));
    calendarWidget()->installEventFilter(this);
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate today = Clock::today();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateEdit::setEmpty()
{
    if (m_emptyAllowed)
        setDate(minimumDate());
}

bool DateEdit::isEmpty() const
{
    return m_emptyAllowed && date() == minimumDate();
}

void DateEdit::setDateText(const QString &text)
{
    QString digits = text;
    digits.remove(u'-');
    const QDate d = QDate::fromString(digits.left(8), QStringLiteral("yyyyMMdd"));
    if (d.isValid())
        setDate(d);
}

bool DateEdit::event(QEvent *event)
{
    // Tab and Shift+Tab leave the edit from any of its sections. Qt's own
    // moves between the sections (a typed separator, a completed part,
    // Ctrl+arrows) stay with QDateTimeEdit::focusNextPrevChild.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        m_partDone = false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (QWidget::focusNextPrevChild(forward)) {
                key->accept();
                return true;
            }
        }
    }
    return QDateEdit::event(event);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab belongs to the page control around the edit.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    if (m_emptyAllowed && m_keysEmpty && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        setEmpty();
        event->accept();
        return;
    }
    if (m_typingDiscarded) {
        const bool calendar = event->key() == Qt::Key_F4 || (event->modifiers() & Qt::AltModifier);
        const bool focus = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        // Escape is the window's ("닫기").
        if (event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        if (!calendar && !focus) {
            event->accept();
            return;
        }
    }
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const bool digit = plain && typed.size() == 1 && typed.at(0).isDigit();
    const bool separator = plain && typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isLetterOrNumber();
    // The separator typed after a part that filled itself (and moved on to
    // the next) is that part's own: "2026-11-06" as well as "20261106".
    const bool partDone = m_partDone;
    m_partDone = false;
    if (separator && partDone) {
        event->accept();
        return;
    }
    // A date typed over the whole text (Ctrl+A, or an empty edit) starts at
    // the year: Qt would read the first digit as the whole date, weekday
    // suffix and all, and change the year.
    if (digit && !isReadOnly()) {
        if (isEmpty()) {
            setDate(Clock::today());
            setSelectedSection(QDateTimeEdit::YearSection);
        } else if (lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text()) {
            setSelectedSection(QDateTimeEdit::YearSection);
        }
    }
    const int sectionBefore = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_partDone = digit && currentSectionIndex() > sectionBefore;
}
