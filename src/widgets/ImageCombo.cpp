#include "widgets/ImageCombo.h"

#include <QStandardItemModel>

void proc_FillComboItems(QComboBox *Box, const QList<QPair<QString, QString>> &Items)
{
    Box->clear();
    auto *model = qobject_cast<QStandardItemModel *>(Box->model());
    if (!model || Box->modelColumn() != 0) {
        for (const auto &[value, description] : Items)
            Box->addItem(description, value);
        return;
    }
    proc_AppendModelItems(model, Items);
}

void proc_AppendModelItems(QStandardItemModel *Model, const QList<QPair<QString, QString>> &Items)
{
    QList<QStandardItem *> rows;
    rows.reserve(Items.size());
    for (const auto &[value, description] : Items) {
        auto *item = new QStandardItem(description);
        item->setData(value, Qt::UserRole);
        rows.append(item);
    }
    Model->invisibleRootItem()->appendRows(rows);
}

ImageCombo::ImageCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    // Screens are shown before the base data fills their lists: the width
    // follows the items, so that a name filled in later is not cut off.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit valueChanged(value()); });
}

void ImageCombo::addItem(const QString &value, const QString &description)
{
    QComboBox::addItem(description, value);
}

void ImageCombo::clearItems()
{
    clear();
}

QString ImageCombo::itemValue(int index) const
{
    return itemData(index).toString();
}

QString ImageCombo::itemDescription(int index) const
{
    return itemText(index);
}

QList<ImageCombo::Item> ImageCombo::items() const
{
    QList<Item> list;
    list.reserve(count());
    for (int i = 0; i < count(); ++i)
        list.append({itemValue(i), itemDescription(i)});
    return list;
}

void ImageCombo::setItems(const QList<Item> &items)
{
    const QString before = value();
    {
        // One notice for the whole refill, not one per item.
        const QSignalBlocker block(this);
        proc_FillComboItems(this, items);
    }
    if (value() != before)
        emit valueChanged(value());
}

int ImageCombo::indexOfValue(const QString &value) const
{
    for (int i = 0; i < count(); ++i)
        if (itemValue(i) == value)
            return i;
    return -1;
}

QString ImageCombo::descriptionOf(const QString &value) const
{
    const int i = indexOfValue(value);
    return i < 0 ? QString() : itemDescription(i);
}

QString ImageCombo::value() const
{
    return currentIndex() < 0 ? QString() : itemValue(currentIndex());
}

bool ImageCombo::setValue(const QString &value)
{
    const int i = indexOfValue(value);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}
