#pragma once
// The main window's file dialogs SD_FILE (save) and OD_FILE (open) as one
// service: screens ask it for a path, the program shows the real dialogs and
// tests install a service that hands a path or a cancel.
#include <QString>

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // The path the user chose to save to, starting from SuggestedName;
    // empty when cancelled.
    virtual QString savePath(const QString &SuggestedName, const QString &Filter) = 0;
    // The file the user chose to open; empty when cancelled.
    virtual QString openPath(const QString &Filter) = 0;
};

// Filter of the spreadsheet dialogs.
inline constexpr const char *kXlsxFilter = "xlsx|*.xlsx";

// The service in use; the program's own dialogs unless a test installed another.
FileDialogService *fileDialogs();
// Installs a service (not owned); nullptr restores the dialogs.
void setFileDialogs(FileDialogService *service);

// SD_FILE: the save dialog offered SuggestedName; empty when cancelled.
QString func_SD_FILE(const QString &SuggestedName, const QString &Filter = QString::fromLatin1(kXlsxFilter));
// OD_FILE: the open dialog; empty when cancelled.
QString func_OD_FILE(const QString &Filter = QString::fromLatin1(kXlsxFilter));
