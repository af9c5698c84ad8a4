// The rider and control feeds with any amounts and states. Each input line is
// one step, its fields cut at "|": "W|C_0|C_1|..." a rider row of the rider
// list (columns C_0 onwards), "O|order|state|rider|pay|amount|address" a
// control order of the rider-centred screen, "P|..." the same for the
// order-centred one. After the steps every order is set to a state that is
// not counted: no rider and no feed keeps a count (what each count added,
// taking it off removes).
#include <QJsonObject>
#include <QStringList>
#include <cstdlib>
#include <stdexcept>

#include "FuzzKit.h"
#include "foundation/ugnl.h"
#include "orders/BoardFeeds.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

namespace {

void checkUncounted(const TWorkFeed &Feed)
{
    if (Feed.Ord3001 != 0 || Feed.Ord3003 != 0 || Feed.Ord4001 != 0)
        std::abort();
    for (const TWORK_INFO &w : Feed.WorkInfo)
        if (w.WK_3001_CNT != 0 || w.WK_3003_CNT != 0 || w.WK_4001_CNT != 0 || w.WK_CASH_COMP_CNT != 0 ||
            w.WK_CARD_COMP_CNT != 0 || w.WK_ETC_COMP_CNT != 0 || !w.SL_WK_ORD_ORD_NO_O.isEmpty())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = QString::fromUtf8(fuzzkit::bytes(data, size)).split(QLatin1Char('\n'));
    for (TWorkFeed *feed : {&gWorkFeed, &gWorkFeedO})
        feed->reset();
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.at(0) == QLatin1String("W")) {
            QJsonObject row;
            for (int c = 1; c < f.size(); ++c)
                row.insert(QStringLiteral("C_") + QString::number(c - 1), f.at(c));
            for (TWorkFeed *feed : {&gWorkFeed, &gWorkFeedO})
                proc_MergeWorkRow(*feed, row);
        } else if (f.at(0) == QLatin1String("O") || f.at(0) == QLatin1String("P")) {
            const bool centred = f.at(0) == QLatin1String("P");
            const TWkCtlOrder order{f.value(1).trimmed(), f.value(2), f.value(3), f.value(4), f.value(5),
                                    f.value(6), QString(), line};
            proc_SetWkCtlOrder(centred ? gWorkFeedO : gWorkFeed, order, centred);
        }
    }
    for (TWorkFeed *feed : {&gWorkFeed, &gWorkFeedO}) {
        const bool centred = feed == &gWorkFeedO;
        const TWK_CTL_ORD orders = feed->WkCtlOrd;
        for (qsizetype i = 0; i < orders.SL_ORD_NO.size(); ++i) {
            const TWkCtlOrder done{orders.SL_ORD_NO.at(i), QStringLiteral("4002"), orders.SL_WK_CODE.at(i),
                                   orders.SL_PAY_TYPE.at(i), orders.SL_ORD_AMT.at(i), orders.SL_EADDR.at(i),
                                   QString(), QString()};
            proc_SetWkCtlOrder(*feed, done, centred);
        }
        checkUncounted(*feed);
    }
    return 0;
}
