#include "widgets/TextLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <memory>

void proc_LimitPlainText(QPlainTextEdit *Edit, int MaxChars)
{
    // The length the text had before the change, to tell how much came in.
    auto before = std::make_shared<int>(int(Edit->toPlainText().size()));
    QObject::connect(Edit, &QPlainTextEdit::textChanged, Edit, [Edit, MaxChars, before] {
        const QString text = Edit->toPlainText();
        const int excess = int(text.size()) - MaxChars;
        const int grown = int(text.size()) - *before;
        if (excess <= 0) {
            *before = int(text.size());
            return;
        }
        // Typing and pasting leave the cursor behind what came in: the excess
        // goes from there. A text set as a whole (the cursor not behind it)
        // loses its end.
        const int cursorAt = Edit->textCursor().position();
        int start = MaxChars;
        int stop = int(text.size());
        if (excess <= grown && cursorAt >= excess) {
            start = cursorAt - excess;
            stop = cursorAt;
        }
        // A character outside the basic plane takes two units: keep it whole or not at all.
        if (start > 0 && text.at(start - 1).isHighSurrogate())
            --start;
        if (stop < text.size() && text.at(stop).isLowSurrogate())
            ++stop;
        *before = int(text.size()) - (stop - start);
        QTextCursor cursor(Edit->document());
        cursor.setPosition(start);
        cursor.setPosition(stop, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}
