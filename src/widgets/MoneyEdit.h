#pragma once
// A whole-number edit for amounts and counts with a range: only a sign and
// digits can be typed, never a value outside the range (so the range also
// limits the length: no maximum length, which would cut a stored amount);
// empty reads as 0.
#include <QLineEdit>

class MoneyEdit : public QLineEdit
{
    Q_OBJECT
public:
    MoneyEdit(qint64 minimum, qint64 maximum, QWidget *parent = nullptr);

    qint64 minimum() const { return m_min; }
    qint64 maximum() const { return m_max; }
    // A new upper end for what is typed; the shown amount stays.
    void setMaximum(qint64 maximum);
    // The typed amount; 0 when empty or incomplete.
    qint64 value() const;
    // Shows the amount as given: a stored amount outside the range is shown
    // and read back unchanged (never cut to the range, which would change it
    // on the next save); the range governs what is typed.
    void setValue(qint64 value);
    // Shows the amount in a display format (",0": "12,500") while the edit is
    // not being typed in; typing starts from the plain digits.
    void setDisplayFormat(const QString &format);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    qint64 m_min;
    qint64 m_max;
    QString m_format;
};
