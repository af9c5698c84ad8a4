#include "widgets/TextLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void proc_LimitPlainText(QPlainTextEdit *Edit, int MaxChars)
{
    QObject::connect(Edit, &QPlainTextEdit::textChanged, Edit, [Edit, MaxChars] {
        const QString text = Edit->toPlainText();
        if (text.size() <= MaxChars)
            return;
        int keep = MaxChars;
        // A character outside the basic plane takes two units: keep it whole or not at all.
        if (keep > 0 && text.at(keep - 1).isHighSurrogate())
            --keep;
        // Cut what lies beyond the limit; the cursor stays where it can.
        QTextCursor cursor(Edit->document());
        cursor.setPosition(keep);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}
