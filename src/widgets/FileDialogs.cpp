#include "widgets/FileDialogs.h"
#include "widgets/ProgramClose.h"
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

// Qt's own dialog, never the desktop's: its window is ours to stack above
// the program's windows that stay on top (a desktop dialog opens in the
// window manager's normal layer, under the message inbox), and its texts are
// Qt's Korean ones.
QString filePath(QFileDialog::AcceptMode Mode, const QString &SuggestedName, const QString &Filter)
{
    QFileDialog dialog(windowInFront(), QString(), SuggestedName, dialogFilter(Filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(Mode);
    dialog.setFileMode(Mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    proc_OpenAboveAll(&dialog);
    const program_close::BoxLoop loop;
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

class QtFileDialogs : public FileDialogService
{
public:
    QString savePath(const QString &SuggestedName, const QString &Filter) override
    {
        return filePath(QFileDialog::AcceptSave, SuggestedName, Filter);
    }
    QString openPath(const QString &Filter) override { return filePath(QFileDialog::AcceptOpen, QString(), Filter); }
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
