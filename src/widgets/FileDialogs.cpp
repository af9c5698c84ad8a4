#include "widgets/FileDialogs.h"
#include "widgets/WindowInFront.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// "caption|pattern|caption|pattern" (the form the screens give) as the
// dialog's "caption (pattern);;..." list.
QString dialogFilter(const QString &Filter)
{
    const QStringList parts = Filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts.at(i) + QStringLiteral(" (") + parts.at(i + 1) + QStringLiteral(")");
    return out.join(QStringLiteral(";;"));
}

class QtFileDialogs : public FileDialogService
{
public:
    QString savePath(const QString &SuggestedName, const QString &Filter) override
    {
        return QFileDialog::getSaveFileName(windowInFront(), QString(), SuggestedName,
                                            dialogFilter(Filter));
    }
    QString openPath(const QString &Filter) override
    {
        return QFileDialog::getOpenFileName(windowInFront(), QString(), QString(),
                                            dialogFilter(Filter));
    }
};

FileDialogService *gInstalled = nullptr;

} // namespace

FileDialogService *fileDialogs()
{
    static QtFileDialogs real;
    return gInstalled ? gInstalled : &real;
}

void setFileDialogs(FileDialogService *service)
{
    gInstalled = service;
}

QString func_SD_FILE(const QString &SuggestedName, const QString &Filter)
{
    return fileDialogs()->savePath(SuggestedName, Filter);
}

QString func_OD_FILE(const QString &Filter)
{
    return fileDialogs()->openPath(Filter);
}
