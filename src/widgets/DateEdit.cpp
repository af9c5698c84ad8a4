#include "widgets/DateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/Clock.h"
#include "widgets/AccessName.h"
#include "widgets/KoreanTexts.h"

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    // The weekday in Korean ("[월]") whatever the machine's language.
    setLocale(koreanLocale());
    setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
    setCalendarPopup(true);
    setDate(Clock::today());
    // The calendar's own today button: the date of the program's clock.
    QCalendarWidget *calendar = calendarWidget();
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

bool DateEdit::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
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
    QDateEdit::keyPressEvent(event);
}
