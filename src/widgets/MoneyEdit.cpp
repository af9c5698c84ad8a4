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
        if (!func_TryMoney(input, v) || input.trimmed() != input || input.startsWith(u'+'))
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

qint64 MoneyEdit::value() const
{
    qint64 v = 0;
    return func_TryMoney(text(), v) ? v : 0;
}

void MoneyEdit::setValue(qint64 value)
{
    setText(QString::number(value));
}
