/*
 * Shows a modal keypad dialog and returns the text edited in it. Each key passes the current text
 * and its own caption to func_KeypadPress and puts the result back in the line, so the dialog
 * keeps no text of its own besides that line.
 */
#include "platform/VirtualKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/LayerSlot.h"

namespace {
LayerSlot<VirtualKeyboard, KeypadKeyboard> g_layer;
}

VirtualKeyboard &virtualKeyboard()
{
    return g_layer.get();
}

void setVirtualKeyboard(VirtualKeyboard *keyboard)
{
    g_layer.set(keyboard);
}

// The captions double as commands: one changed in kKeys must be changed here too, or the key adds
// its caption to the text.
QString func_KeypadPress(const QString &Text, const QString &Key)
{
    if (Key == QLatin1String("[SPACE]"))
        return Text + QLatin1Char(' ');
    // "12" becomes "1"; an empty text stays empty.
    if (Key == QStringLiteral("◀"))
        return Text.left(Text.size() - 1);
    if (Key == QStringLiteral("전체삭제"))
        return QString();
    return Text + Key;
}

QString KeypadKeyboard::type(const QPoint &At, const QString &Text)
{
    QDialog dialog(QApplication::activeWindow(), Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialog.setObjectName(QStringLiteral("KeypadKeyboard"));
    dialog.setWindowTitle(QStringLiteral("자판입력"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *line = new QLineEdit(Text, &dialog);
    line->setObjectName(QStringLiteral("keypadText"));
    line->setMinimumHeight(40);
    layout->addWidget(line);
    auto *keys = new QGridLayout;
    layout->addLayout(keys);
    static const char *const kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "[SPACE]", "◀", "전체삭제"};
    int n = 0;
    for (const char *caption : kKeys) {
        auto *key = new QPushButton(QString::fromUtf8(caption), &dialog);
        key->setMinimumSize(64, 48);
        // A tap must not take the focus from the text line, where the physical keyboard types.
        key->setFocusPolicy(Qt::NoFocus);
        // Five keys to a row: "◀" has index 12 and lands in row 2, column 2, counted from 0.
        keys->addWidget(key, n / 5, n % 5);
        QObject::connect(key, &QPushButton::clicked, line, [line, key] {
            // Keys work on the end of the text, wherever the cursor stands.
            line->setText(func_KeypadPress(line->text(), key->text()));
            line->setFocus();
        });
        ++n;
    }
    auto *foot = new QHBoxLayout;
    layout->addLayout(foot);
    auto *ok = new QPushButton(QStringLiteral("확인"), &dialog);
    auto *cancel = new QPushButton(QStringLiteral("취소"), &dialog);
    ok->setMinimumHeight(48);
    cancel->setMinimumHeight(48);
    foot->addStretch();
    foot->addWidget(ok);
    foot->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(line, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
    dialog.move(At);
    line->setFocus();
    line->end(false);
    // exec() blocks in its own event loop; closing the window counts as cancelling and gives the
    // original text back.
    return dialog.exec() == QDialog::Accepted ? line->text() : Text;
}
