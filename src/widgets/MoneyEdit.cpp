#include "widgets/MoneyEdit.h"

#include <QValidator>

#include "foundation/Money.h"

namespace {

class RangeValidator : public QValidator
{
public:
    RangeValidator(qint64 minimum, qint64 maximum, QObject *parent)
        : QValidator(parent), m_min(minimum), m_max(maximum)
    {
    }

    State validate(QString &input, int &) const override
    {
        if (input.isEmpty() || (input == QLatin1String("-") && m_min < 0))
            return Intermediate;
        qint64 v = 0;
        if (input.trimmed() != input || input.startsWith(u'+'))
            return Invalid;
        // A shown amount ("12,500") reads back; typed text has plain digits.
        if (!func_TryMoney(input, v) && !func_TryMoneyDisplay(input, v))
            return Invalid;
        if (v < m_min || v > m_max)
            return Invalid;
        return Acceptable;
    }

private:
    qint64 m_min;
    qint64 m_max;
};

} // namespace

MoneyEdit::MoneyEdit(qint64 minimum, qint64 maximum, QWidget *parent)
    : QLineEdit(parent), m_min(minimum), m_max(maximum)
{
    setValidator(new RangeValidator(minimum, maximum, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
}

void MoneyEdit::setMaximum(qint64 maximum)
{
    m_max = maximum;
    delete validator();
    setValidator(new RangeValidator(m_min, m_max, this));
}

qint64 MoneyEdit::value() const
{
    qint64 v = 0;
    if (func_TryMoney(text(), v) || func_TryMoneyDisplay(text(), v))
        return v;
    return 0;
}

void MoneyEdit::setValue(qint64 value)
{
    setText(m_format.isEmpty() || (hasFocus() && !isReadOnly()) ? QString::number(value)
                                                                 : func_FormatMoney(value, m_format));
}

void MoneyEdit::setDisplayFormat(const QString &format)
{
    const qint64 v = value();
    m_format = format;
    setValue(v);
}

void MoneyEdit::focusInEvent(QFocusEvent *event)
{
    if (!m_format.isEmpty() && !isReadOnly() && !text().isEmpty())
        setText(QString::number(value()));
    QLineEdit::focusInEvent(event);
}

void MoneyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_format.isEmpty() && !text().trimmed().isEmpty())
        setText(func_FormatMoney(value(), m_format));
}
