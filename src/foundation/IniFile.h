#pragma once
// Settings files in the classic INI form: "[Section]" lines and "Key=Value"
// lines. Sections and keys are found without regard to case ("USER" and "User"
// are one section), every write goes to the file at once (unless held, see
// IniFileWriteHold), and everything the program does not know (other
// sections, keys, comments) is kept as it was.
// The file's lines are kept in memory and read again only when the file
// changed on disk. The file text is code page 949, as existing settings files are written; a
// file that starts with a UTF-8 byte-order mark is read and kept as UTF-8.
#include <QString>
#include <QStringList>
#include <memory>

// A whole number as settings files write it: decimal, or hexadecimal after
// "$" or "0x", with an optional sign in front; false for anything else.
bool parseSettingsNumber(const QString &text, qint64 &value);

// Lets the next failed save tell the user again (a new run, for tests).
void proc_ResetSettingsSaveNotice();

class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    // Value of Key in Section (blanks around it removed, one pair of matching
    // quotes around it removed), or Default when the key is missing.
    QString ReadString(const QString &Section, const QString &Key, const QString &Default) const;
    // The value read as a whole number (decimal, or hexadecimal with "0x"/"$");
    // Default when missing or not a number.
    int ReadInteger(const QString &Section, const QString &Key, int Default) const;
    // A number other than 0 is true; Default when missing or not a number.
    bool ReadBool(const QString &Section, const QString &Key, bool Default) const;

    // Writes the value into the file before returning (nothing is written when
    // the file already holds it); false when the file could not be written:
    // the file then keeps its old bytes, the failure is logged ("INI SAVE
    // FAIL") and the user is told once per run of the program.
    bool WriteString(const QString &Section, const QString &Key, const QString &Value);
    bool WriteInteger(const QString &Section, const QString &Key, int Value);
    bool WriteBool(const QString &Section, const QString &Key, bool Value);

    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Key) const;
    // Key names of Section in file order (as written in the file).
    void ReadSection(const QString &Section, QStringList &Strings) const;
    // Section names in file order.
    void ReadSections(QStringList &Strings) const;
    // "Key=Value" of every key of Section in file order.
    void ReadSectionValues(const QString &Section, QStringList &Strings) const;

    bool EraseSection(const QString &Section);
    bool DeleteKey(const QString &Section, const QString &Key);
    // Writes are immediate; kept for callers written against a buffered file.
    void UpdateFile() {}

    struct Lines;

private:
    friend class IniFileWriteHold;
    std::shared_ptr<const Lines> load() const;
    bool save(const Lines &lines) const;

    QString m_fileName;
};

// Holds back the writes to a settings file while it lives: every object of
// the file reads the new values at once, and the file is written once when
// the last hold on it ends (a failure then is logged and told as for any
// write). For a burst of values, such as a grid's column layout, that would
// otherwise write the whole file once per value. Meanwhile the file is not
// read again, so a change made to it by someone else is not seen.
class IniFileWriteHold
{
public:
    explicit IniFileWriteHold(const IniFile &file);
    ~IniFileWriteHold();
    IniFileWriteHold(const IniFileWriteHold &) = delete;
    IniFileWriteHold &operator=(const IniFileWriteHold &) = delete;

private:
    QString m_fileName;
};
