#pragma once
// The order grid's model as the boards' row writers fill it, without a view:
// the order columns in their design order, the distance a four-decimal column.
#include <QStringList>

#include "orders/OrderRow.h"
#include "widgets/GridModel.h"

namespace fuzzkit {

inline GridModel &orderModel()
{
    static GridModel *model = [] {
        auto *m = new GridModel;
        for (int c = 0; c < OrdCol::Count; ++c)
            m->addColumn(func_OrderColumnName(QStringLiteral("CTV_MAIN_"), c));
        m->setColumnFormat(OrdCol::TODAY_ALL_NO, QStringLiteral(",0"));
        m->setColumnCurr4(OrdCol::DISTANCE, true);
        return m;
    }();
    return *model;
}

// Every cell of a record as the grid shows it: drawing a written record must
// hold whatever the row held.
inline void showRecord(const GridModel &Model, int Record)
{
    for (int c = 0; c < Model.columnCount(); ++c)
        (void)Model.displayText(Record, c);
}

} // namespace fuzzkit
