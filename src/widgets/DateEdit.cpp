#include "widgets/DateEdit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "foundation/Clock.h"
#include "widgets/AccessName.h"
#include "widgets/InputRefused.h"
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
    // F4 opens the calendar for the keyboard: its parts are named for a reader.
    if (auto *days = calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")))
        proc_SetAccessName(days, QStringLiteral("달력"));
    if (auto *previous = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        proc_SetAccessName(previous, QStringLiteral("이전 달"));
    if (auto *next = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        proc_SetAccessName(next, QStringLiteral("다음 달"));
    // The calendar's month list opens as a popup menu of its own.
    if (auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton")))
        proc_SetMenuAccessName(month->menu(), QStringLiteral("월"));
    // A click into the date picks the part clicked.
    lineEdit()->installEventFilter(this);
}

void DateEdit::openCalendar()
{
    if (isReadOnly() || !calendarPopup() || !isEnabled())
        return;
    // Qt opens the calendar only from a press on the arrow: the same press.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    if (arrow.isEmpty())
        return;
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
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
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        m_partDone = false;
        m_clickRun = false;
        m_partRunIndex = -1;
        endTyping();
    }
    // The press put the cursor into a part of the date: that part is
    // selected, so that digits typed replace it (with the cursor in the
    // middle of a full part Qt took none of them). A click on the weekday
    // selects the whole date, typed from the year.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()
        && !isReadOnly() && !m_typingDiscarded && !isEmpty()) {
        const Section part = currentSection();
        if (onWeekday() || (part != YearSection && part != MonthSection && part != DaySection)) {
            lineEdit()->selectAll();
        } else {
            setSelectedSection(part);
            m_clickRun = part != YearSection;
            m_runDigits.clear();
            m_runHeld = false;
            m_runStart = date();
        }
    }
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
    // Leaving the edit with digits it has not taken (a part left unfinished,
    // digits held for a year that never came): Qt goes back to the last
    // whole date, so the user is told what was not taken.
    if (event->type() == QEvent::FocusOut)
        tellUnfinished();
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn
        || event->type() == QEvent::FocusOut) {
        m_partDone = false;
        m_clickRun = false;
        m_partRunIndex = -1;
        endTyping();
    }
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
    const bool backIn = event->type() == QEvent::FocusIn
                        && static_cast<QFocusEvent *>(event)->reason() == Qt::BacktabFocusReason;
    const bool handled = QDateEdit::event(event);
    // Shift+Tab comes in at the year, as Tab does: Qt puts it on the last
    // part, the weekday, where digits do nothing.
    if (backIn && hasFocus() && !isEmpty())
        setSelectedSection(YearSection);
    return handled;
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
    // F4 and Alt+Down (or Alt+Up) open the calendar, as in a drop-down list;
    // Alt+arrows never step the date.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool altArrow = mods == Qt::AltModifier && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
    if ((event->key() == Qt::Key_F4 && mods == Qt::NoModifier) || altArrow) {
        event->accept();
        openCalendar();
        return;
    }
    if (m_typingDiscarded) {
        const bool focus = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        // Escape is the window's ("닫기"), and so are other Alt keys.
        if (event->key() == Qt::Key_Escape || (mods & Qt::AltModifier)) {
            event->ignore();
            return;
        }
        if (!focus) {
            event->accept();
            const QString typed = event->text();
            const bool edits = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace
                               || (typed.size() == 1 && typed.at(0).isPrint());
            if (edits && !(mods & Qt::ControlModifier) && !isReadOnly())
                proc_ShowInputRefused(this, QStringLiteral("입력을 받지 않았습니다. 날짜는 달력에서 고르세요 (F4)"));
            return;
        }
    }
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const bool digit = plain && typed.size() == 1 && typed.at(0).isDigit();
    const bool separator = plain && typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isLetterOrNumber();
    // The separator typed after a part that filled itself (and moved on to
    // the next) is that part's own: "2026-11-06" as well as "20261106".
    if (m_refusedToCome > 0 && (digit || separator) && !isReadOnly()) {
        // The rest of a whole date already refused: named with it, kept out.
        event->accept();
        m_typedKeys += typed;
        if (digit)
            --m_refusedToCome;
        proc_ShowInputRefused(this, QStringLiteral("없는 날짜입니다: %1 (날짜를 다시 입력하세요)").arg(m_typedKeys));
        return;
    }
    m_refusedToCome = 0;
    const bool partDone = m_partDone;
    m_partDone = false;
    if (separator && m_typedFrom.isValid())
        m_typedKeys += typed;
    if (separator && partDone) {
        event->accept();
        return;
    }
    if (!digit || isReadOnly()) {
        // Enter takes the date as it stands, as leaving the edit does.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            tellUnfinished();
        m_clickRun = false;
        m_partRunIndex = -1;
        // A separator belongs to the date being typed; any other key ends it.
        if (!separator)
            endTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }
    const bool startsTyping = !m_typedFrom.isValid();
    if (startsTyping) {
        m_typedFrom = date();
        m_typedFromPart = NoSection;
        m_typedAfterClick = m_clickRun;
        m_typedKeys.clear();
        m_typedDigits = 0;
        m_typedWhole = false;
    }
    m_typedKeys += typed;
    ++m_typedDigits;
    // A day that filled itself (no 30th in February: "3" reads 03) and one
    // more digit typed at once: the user's day is those digits, one the
    // month has not ("253" after "25" as well). After a click a year may be
    // coming instead ("20", then "2026-..."): that is looked at below.
    const QString runSoFar = m_runDigits + typed;
    const bool yearMayCome = m_clickRun && runSoFar.size() <= 4
                             && (QStringLiteral("19").startsWith(runSoFar.left(2))
                                 || QStringLiteral("20").startsWith(runSoFar.left(2)));
    if (partDone && m_lastDonePart == DaySection && !m_lastDone.isEmpty() && onWeekday() && !yearMayCome) {
        event->accept();
        m_clickRun = false;
        tellDigitRefused(DaySection, m_lastDone + typed);
        backToDateBeforeTyping();
        return;
    }
    // A month that filled itself from one digit ("2" can only be 02) and one
    // more digit at once: the user's month is both ("25"), none there is.
    if (partDone && m_lastDonePart == MonthSection && m_lastDone.size() == 1 && !yearMayCome) {
        event->accept();
        m_clickRun = false;
        tellDigitRefused(MonthSection, m_lastDone + typed);
        backToDateBeforeTyping();
        return;
    }
    // A date typed over the whole text (Ctrl+A, or an empty edit) starts at
    // the year: Qt would read the first digit as the whole date, weekday
    // suffix and all, and change the year. Digits on the weekday (reached by
    // the arrows) start a whole date too.
    if (isEmpty()) {
        setDate(Clock::today());
        setSelectedSection(QDateTimeEdit::YearSection);
        m_partRunIndex = -1;
    } else if (!m_clickRun && ((lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text())
                               || onWeekday() || currentSection() == NoSection)) {
        setSelectedSection(QDateTimeEdit::YearSection);
        m_partRunIndex = -1;
    }
    if (startsTyping) {
        m_typedFromPart = onWeekday() ? YearSection : currentSection();
        m_typedWhole = m_typedFromPart == YearSection;
    }
    if (!m_clickRun) {
        typeDigit(event, true);
        return;
    }
    // Digits typed after a click into the month or the day: that part's
    // value ("25" on the day), or, four digits in a row that make a year, a
    // whole date typed from its start ("2027-03-05"), which is then typed
    // again from the year.
    m_runDigits += typed;
    if (m_runDigits.size() < 4) {
        if (onWeekday()) {
            // Held: the part is full, a year may be coming; with none
            // possible the part had no room for it.
            event->accept();
            if (yearMayCome) {
                m_runHeld = true;
            } else {
                tellDigitRefused(DaySection, sectionText(DaySection) + typed);
                backToDateBeforeTyping();
            }
            return;
        }
        // Told at once unless a year (19xx, 20xx) may still be coming; until
        // then the digits are held, and told if the year never comes.
        if (!typeDigit(event, !yearMayCome) && yearMayCome)
            m_runHeld = true;
        return;
    }
    m_clickRun = false;
    m_runHeld = false;
    if (m_runDigits.toInt() < 1900) {
        typeDigit(event, true);
        return;
    }
    event->accept();
    setDate(m_runStart);
    setSelectedSection(QDateTimeEdit::YearSection);
    m_partRunIndex = -1;
    m_typedWhole = true;
    const QString digits = m_runDigits;
    m_runDigits.clear();
    for (const QChar c : digits) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        if (!typeDigit(&again, true))
            return;
    }
}

bool DateEdit::onWeekday() const
{
    const qsizetype weekday = lineEdit()->text().indexOf(u'[');
    const int at = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    return weekday >= 0 && at > weekday;
}

bool DateEdit::typeDigit(QKeyEvent *event, bool tellRefusal)
{
    const int indexBefore = currentSectionIndex();
    const Section part = sectionAt(indexBefore);
    if (indexBefore != m_partRunIndex)
        m_partRun.clear();
    const QString run = m_partRun + event->text();
    const QString textBefore = lineEdit()->text();
    QDateEdit::keyPressEvent(event);
    const bool moved = currentSectionIndex() != indexBefore;
    m_partDone = currentSectionIndex() > indexBefore;
    m_partRun = moved ? QString() : run;
    m_partRunIndex = currentSectionIndex();
    m_lastDone = moved ? run : QString();
    m_lastDonePart = part;
    // Taken when the part shows the number typed into it; Qt refuses a digit
    // that makes no date by leaving the text, or puts the month's last day
    // in place of a day it has not (11-31 read 11-30).
    const bool taken = lineEdit()->text() != textBefore && sectionText(part).toInt() == run.toInt();
    if (taken || (part != YearSection && part != MonthSection && part != DaySection))
        return true;
    if (tellRefusal) {
        tellDigitRefused(part, run);
        backToDateBeforeTyping();
    }
    return false;
}

void DateEdit::backToDateBeforeTyping()
{
    if (!m_typedFrom.isValid())
        return;
    const QDate before = m_typedFrom;
    const Section part = m_typedFromPart == NoSection ? YearSection : m_typedFromPart;
    const bool afterClick = m_typedAfterClick;
    const int toCome = m_typedWhole ? 8 - m_typedDigits : 0;
    const QString keys = m_typedKeys;
    endTyping();
    m_refusedToCome = qMax(toCome, 0);
    m_typedKeys = m_refusedToCome > 0 ? keys : QString();
    setDate(before);
    // The text shows the date itself, not the digits last typed over it.
    const QString shown = textFromDateTime(dateTime());
    if (lineEdit()->text() != shown)
        lineEdit()->setText(shown);
    m_partDone = false;
    m_partRunIndex = -1;
    m_partRun.clear();
    m_lastDone.clear();
    m_runDigits.clear();
    m_runHeld = false;
    m_runStart = before;
    m_clickRun = afterClick && part != YearSection;
    if (hasFocus() && !isEmpty())
        setSelectedSection(part);
}

void DateEdit::endTyping()
{
    m_typedFrom = QDate();
    m_typedFromPart = NoSection;
    m_typedAfterClick = false;
    m_typedKeys.clear();
    m_typedDigits = 0;
    m_typedWhole = false;
    m_refusedToCome = 0;
}

void DateEdit::tellUnfinished()
{
    if (isReadOnly() || m_typingDiscarded)
        return;
    QString typed;
    if (m_clickRun && m_runHeld) {
        typed = m_runDigits;
    } else if (!isEmpty()) {
        QString text = lineEdit()->text();
        int at = lineEdit()->cursorPosition();
        if (validate(text, at) != QValidator::Acceptable) {
            typed = lineEdit()->text().section(u'[', 0, 0);
            // A part of one digit is whole once the keyboard leaves it
            // ("2026-01-3" is the 3rd): the date typed, as typed.
            const QStringList parts = typed.split(u'-');
            if (parts.size() == 3 && parts.at(0).size() == 4) {
                const QDate whole(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
                if (whole.isValid() && whole >= minimumDate() && whole <= maximumDate() && !parts.at(1).isEmpty()
                    && !parts.at(2).isEmpty()) {
                    m_runHeld = false;
                    endTyping();
                    setDate(whole);
                    return;
                }
            }
        }
    }
    m_runHeld = false;
    if (typed.isEmpty())
        return;
    proc_ShowInputRefused(
        this, QStringLiteral("날짜가 다 입력되지 않았습니다: %1 (날짜를 다시 입력하세요)").arg(typed));
    backToDateBeforeTyping();
}

void DateEdit::tellDigitRefused(Section part, const QString &digits)
{
    // The date as the user typed it.
    const QDate shown = date();
    const QString year = part == YearSection ? digits : QString::number(shown.year());
    const QString month = part == MonthSection ? digits : QString::number(shown.month());
    const QString day = part == DaySection ? digits : QString::number(shown.day());
    const QString attempted = QStringLiteral("%1-%2-%3").arg(year, month.rightJustified(2, u'0'), day.rightJustified(2, u'0'));
    proc_ShowInputRefused(this, QStringLiteral("없는 날짜입니다: %1 (날짜를 다시 입력하세요)").arg(attempted));
}
