#include "widgets/KoreanTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "foundation/ufunc.h"

QLocale koreanLocale()
{
    return QLocale(QLocale::Korean, QLocale::SouthKorea);
}

bool useKoreanTexts()
{
    // Widgets made from now on take it: date edits, calendars, number edits.
    QLocale::setDefault(koreanLocale());
    static QTranslator *qtTexts = nullptr;
    if (qtTexts)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(koreanLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        proc_WriteLog(QStringLiteral("useKoreanTexts: no qtbase_ko in ") + folder);
        delete translator;
        return false;
    }
    qtTexts = translator;
    return true;
}
