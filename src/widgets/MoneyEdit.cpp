#include "widgets/MoneyEdit.h"

#include <QValidator>

#include "foundation/Money.h"
#include "widgets/InputRefused.h"

namespace {

class RangeValidator : public QValidator
{
public:
    RangeValidator(qint64 minimum, qint64 maximum, QObject *parent)
        : QValidator(parent), m_min(minimum), m_max(maximum)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        if (input.isEmpty() || (input == QLatin1String("-") && m_min < 0))
            return Intermediate;
        const State asTyped = check(input);
        if (asTyped != Invalid)
            return asTyped;
        // Pasted (or typed) with grouping, blanks or the currency ("1,500원",
        // "₩ 1,500"): the digits are taken, so that the field shows what it sends.
        QString digits;
        int digitsPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u',' || c.isSpace() || c == u'원' || c == u'₩')
                continue;
            digits += c;
            if (i < pos)
                ++digitsPos;
        }
        if (digits == input || digits.isEmpty())
            return Invalid;
        const QString refusal = m_refusal;
        if (digits == QLatin1String("-") && m_min < 0) {
            input = digits;
            pos = digitsPos;
            return Intermediate;
        }
        if (check(digits) != Acceptable) {
            // What the user meant was a number: say why that number is not taken.
            if (m_refusal.isEmpty())
                m_refusal = refusal;
            return Invalid;
        }
        input = digits;
        pos = digitsPos;
        return Acceptable;
    }

    // Why the last text refused was not taken, in the user's words.
    QString refusal() const { return m_refusal; }

private:
    State check(const QString &input) const
    {
        qint64 v = 0;
        // A shown amount ("12,500") reads back; typed text has plain digits.
        if (input.trimmed() != input || input.startsWith(u'+')
            || (!func_TryMoney(input, v) && !func_TryMoneyDisplay(input, v))) {
            m_refusal = (input.startsWith(u'-') && m_min >= 0) ? negativeText() : QStringLiteral("숫자만 입력할 수 있습니다.");
            return Invalid;
        }
        if (v < 0 && m_min >= 0) {
            m_refusal = negativeText();
            return Invalid;
        }
        if (v < m_min) {
            m_refusal = QStringLiteral("%1부터 입력할 수 있습니다.").arg(func_FormatMoney(m_min, QStringLiteral(",0")));
            return Invalid;
        }
        if (v > m_max) {
            m_refusal = QStringLiteral("%1까지 입력할 수 있습니다.").arg(func_FormatMoney(m_max, QStringLiteral(",0")));
            return Invalid;
        }
        return Acceptable;
    }
    static QString negativeText() { return QStringLiteral("음수(-)는 입력할 수 없습니다."); }

    qint64 m_min;
    qint64 m_max;
    mutable QString m_refusal;
};

} // namespace

MoneyEdit::MoneyEdit(qint64 minimum, qint64 maximum, QWidget *parent)
    : QLineEdit(parent), m_min(minimum), m_max(maximum)
{
    setValidator(new RangeValidator(minimum, maximum, this));
    // A key or a paste the range does not take is told at the field, never
    // dropped without a word ("-500" in a field of amounts from 0 would
    // otherwise read 500).
    connect(this, &QLineEdit::inputRejected, this, [this] {
        const auto *range = dynamic_cast<const RangeValidator *>(validator());
        const QString why = range ? range->refusal() : QString();
        proc_ShowInputRefused(this, QStringLiteral("입력을 받지 않았습니다. %1").arg(why).trimmed());
    });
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
