#pragma once
// A date edit of the back office: shown "yyyy-MM-dd[ddd]" with a calendar
// drop-down and a today button, no time. Sent as "yyyyMMdd".
#include <QDateEdit>

class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    // The date as the server takes it: "yyyyMMdd".
    QString dateText() const;
    // "yyyy-mm-dd" (or "yyyymmdd"); an unreadable text leaves the date as it is.
    void setDateText(const QString &text);
    // Typed keys are dropped: the date is picked from the calendar only
    // (F4 or Alt+Down opens it, as in every date edit; Tab moves on). A
    // typed key is told at the field, with the way to the calendar.
    void setTypingDiscarded(bool discarded) { m_typingDiscarded = discarded; }
    bool isTypingDiscarded() const { return m_typingDiscarded; }
    // An edit that may hold no date: its lowest date stands for none and
    // shows blank; dateText() is empty then. Delete or Backspace empties it
    // unless keysEmpty is false (then only the program empties it), and its
    // calendar opens at today's month while it is empty.
    void setEmptyAllowed(bool keysEmpty = true);
    void setEmpty();
    bool isEmpty() const;
    // Opens the calendar drop-down, as a click on the arrow does (F4, Alt+Down).
    void openCalendar();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Tab leaves the edit at once, as from any other control (Qt's date edit
    // steps through its sections first, silently for a screen reader); the
    // arrows, typed separators and completed parts still move between the
    // sections.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A digit typed where the edit took nothing (a day the month has not,
    // a part already full) is told at the edit.
    void tellDigitRefused(Section part, const QString &digits);
    // Leaving the edit (or Enter) with digits it did not take is told.
    void tellUnfinished();
    // One digit to Qt's own typing; whether it filled its part is kept.
    // False when the part did not take the digit (told if tellRefusal).
    bool typeDigit(QKeyEvent *event, bool tellRefusal);
    // The cursor (or the selection) is on the weekday, where digits do nothing.
    bool onWeekday() const;
    // Digits the edit did not take: it goes back to the date it had before
    // they were typed, the keyboard on the part they were typed into.
    void backToDateBeforeTyping();
    // Typing is over (the keyboard left, a click, a key other than digits).
    void endTyping();

    bool m_typingDiscarded = false;
    bool m_emptyAllowed = false;
    bool m_keysEmpty = false;
    // The last key filled a part of the date and moved on to the next.
    bool m_partDone = false;
    // Digits typed since a click into the month or the day, and the date
    // before them (a whole date typed there starts again from the year).
    bool m_clickRun = false;
    // The digits typed into the part the keyboard is in (its index), and
    // those of the part filled last.
    QString m_partRun;
    int m_partRunIndex = -1;
    QString m_lastDone;
    Section m_lastDonePart = NoSection;
    QString m_runDigits;
    // Digits of the run held back, not typed into the date yet.
    bool m_runHeld = false;
    QDate m_runStart;
    // The date before the digits being typed (invalid while none are), the
    // part they started in and whether they came after a click.
    QDate m_typedFrom;
    Section m_typedFromPart = NoSection;
    bool m_typedAfterClick = false;
    // The keys of the date being typed (digits and separators) as typed, how
    // many digits, and whether it is a whole date typed from the year.
    QString m_typedKeys;
    int m_typedDigits = 0;
    bool m_typedWhole = false;
    // After a whole date was refused, the digits still coming of it (up to
    // its eight) are its own: held out of the date and named in the tip.
    int m_refusedToCome = 0;
};
