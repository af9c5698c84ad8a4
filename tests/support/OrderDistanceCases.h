#pragma once
// Distances of an order (metres, as the server sends them) that the board's
// row, the new-order popup and the modify window must read alike: the whole
// metres a server sends, and texts it should never send. One table for the
// reading (func_OrderDistanceMetres) and for each of the three places, so
// that a place reading on its own shows a row differently and fails.
#include <QString>
#include <QTest>

namespace testing_support {

// Columns: text (as sent), metres (as read), board (the board's cell),
// window (the popup's and the modify window's text), logged (left out as a
// value no server sends, with a log line).
inline void orderDistanceRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("metres");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("logged");
    const auto row = [](const char *name, const char *text, qint64 metres, const char *board, const char *window,
                        bool logged) {
        QTest::newRow(name) << QString::fromUtf8(text) << metres << QString::fromUtf8(board)
                            << QString::fromUtf8(window) << logged;
    };
    // As the server sends them.
    row("whole metres", "1234", 1234, "1.234Km", "1.234Km", false);
    row("whole kilometres", "2000", 2000, "2.000Km", "2Km", false);
    row("none", "0", 0, "0.000Km", "0Km", false);
    row("empty", "", 0, "0.000Km", "0Km", false);
    row("blanks around", " 2500 ", 2500, "2.500Km", "2.5Km", false);
    row("100,000 km", "100000000", 100000000, "100000.000Km", "100000Km", false);
    // What it should never send.
    row("negative", "-500", 0, "0.000Km", "0Km", false);
    row("negative with decimals", "-0.5", 0, "0.000Km", "0Km", false);
    row("decimals", "1234.9", 1234, "1.234Km", "1.234Km", false);
    row("decimals below a metre", "12.5", 12, "0.012Km", "0.012Km", false);
    row("a metre over 100,000 km", "100000001", 0, "0.000Km", "0Km", true);
    row("far over 100,000 km", "1e30", 0, "0.000Km", "0Km", true);
    row("far under", "-1e30", 0, "0.000Km", "0Km", true);
    row("nan", "nan", 0, "0.000Km", "0Km", true);
    row("inf", "inf", 0, "0.000Km", "0Km", true);
    row("-inf", "-inf", 0, "0.000Km", "0Km", true);
    row("abc", "abc", 0, "0.000Km", "0Km", true);
}

} // namespace testing_support
