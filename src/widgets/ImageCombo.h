#pragma once
// Drop-down list whose items carry a code (value) and show its description.
// Screens fill it from the code lists and read the chosen code back; hidden
// ones translate codes to names.
#include <QComboBox>
#include <QList>
#include <QPair>

class QStandardItemModel;

// Replaces the items of a combo box (value as its data, description as its
// text) in one insertion: a combo that sizes itself to its contents measures
// them once, not once per item added.
void proc_FillComboItems(QComboBox *Box, const QList<QPair<QString, QString>> &Items);
// Appends the items so to a list model that several combo boxes may share.
void proc_AppendModelItems(QStandardItemModel *Model, const QList<QPair<QString, QString>> &Items);

class ImageCombo : public QComboBox
{
    Q_OBJECT
public:
    using Item = QPair<QString, QString>; // value, description

    explicit ImageCombo(QWidget *parent = nullptr);

    // 1 while the program fills or resets the combo: its change handler does nothing then.
    int Tag = 0;

    void addItem(const QString &value, const QString &description);
    void clearItems();
    int itemCount() const { return count(); }
    QString itemValue(int index) const;
    QString itemDescription(int index) const;
    QList<Item> items() const;
    // Replaces the items; valueChanged once when the chosen value changed with them.
    void setItems(const QList<Item> &items);

    // Index of the first item with this value; -1 when none.
    int indexOfValue(const QString &value) const;
    // Description of the first item with this value; empty when none.
    QString descriptionOf(const QString &value) const;

    // Value of the selected item; empty when nothing is selected.
    QString value() const;
    // Selects the first item with this value; false (selection unchanged) when no item has it.
    bool setValue(const QString &value);
    QString description() const { return currentText(); }

signals:
    void valueChanged(const QString &value);
};
