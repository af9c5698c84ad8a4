/*
 * Keeps a check state per entry in a standard item model and lets clicks in the popup list toggle
 * it. A click and a call of setChecked() end in the same item change, which repaints the box and
 * emits checksChanged(); adding and clearing entries repaint without that signal.
 */
#include "widgets/CheckCombo.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

CheckCombo::CheckCombo(QWidget *parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // A click in the list toggles a check and keeps the list open.
    view()->viewport()->installEventFilter(this);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        update();
        emit checksChanged();
    });
}

void CheckCombo::addCheckItem(const QString &text, bool checked)
{
    auto *item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    // With its signals blocked the model does not tell the box of the new row, so Qt does not make
    // the first entry the current one, and the repaint is asked for by hand.
    const QSignalBlocker block(m_model);
    m_model->appendRow(item);
    update();
}

void CheckCombo::clearItems()
{
    m_model->clear();
    update();
}

bool CheckCombo::isChecked(int index) const
{
    const QStandardItem *item = m_model->item(index);
    return item && item->checkState() == Qt::Checked;
}

void CheckCombo::setChecked(int index, bool checked)
{
    if (QStandardItem *item = m_model->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckCombo::setAllChecked(bool checked)
{
    // Each entry whose state really changes emits checksChanged() on its own: with three entries,
    // one already checked, checking all emits it twice.
    for (int i = 0; i < m_model->rowCount(); ++i)
        setChecked(i, checked);
}

QStringList CheckCombo::checkedTexts() const
{
    QStringList list;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (isChecked(i))
            list << m_model->item(i)->text();
    return list;
}

void CheckCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = checkedTexts().join(QLatin1Char(';'));
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

bool CheckCombo::eventFilter(QObject *watched, QEvent *event)
{
    // Taking the release keeps it from the combo box's own handling, which would choose the entry
    // and close the list.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex index = view()->indexAt(me->position().toPoint());
        if (index.isValid()) {
            setChecked(index.row(), !isChecked(index.row()));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
