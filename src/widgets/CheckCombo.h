#pragma once
// Drop-down list of checkable texts for choosing several entries at once; the
// closed box shows the checked texts joined by ";".
#include <QComboBox>
#include <QStringList>

class QStandardItemModel;

class CheckCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit CheckCombo(QWidget *parent = nullptr);

    void addCheckItem(const QString &text, bool checked = false);
    void clearItems();
    int itemCount() const { return count(); }
    QString itemCaption(int index) const { return itemText(index); }
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    void setAllChecked(bool checked);
    QStringList checkedTexts() const;

    void paintEvent(QPaintEvent *event) override;

signals:
    void checksChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStandardItemModel *m_model;
};
