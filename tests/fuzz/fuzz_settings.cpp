// The settings file: any file content must read, and a value written into it
// must read back while every other section stays readable.
#include <QFile>
#include <cstdlib>

#include "FuzzKit.h"
#include "foundation/IniFile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzkit::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The file name is appended directly to gsAppDir, so that path must already end in a slash.
    const QString path = gsAppDir + QStringLiteral("QORVORT_env.ini");
    {
        // Closing the scope destroys the QFile, which flushes and closes it before IniFile opens
        // the same path. Truncate drops what the previous input and its USER entry left behind.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(fuzzkit::bytes(data, size));
    }
    IniFile ini(path);
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString &s : sections) {
        QStringList keys, values;
        ini.ReadSection(s, keys);
        ini.ReadSectionValues(s, values);
        for (const QString &k : keys) {
            (void)ini.ReadString(s, k, QString());
            (void)ini.ReadInteger(s, k, 0);
            (void)ini.ReadBool(s, k, false);
        }
    }
    // The value holds a Korean letter and an equals sign, so reading it back fails if the encoding
    // is lost or the line is split at the wrong sign.
    const QString value = QStringLiteral("값=1");
    if (!ini.WriteString(QStringLiteral("USER"), QStringLiteral("ID"), value))
        std::abort();
    // Section and key were written in upper case and are read in lower case: lookups must ignore
    // letter case.
    if (ini.ReadString(QStringLiteral("user"), QStringLiteral("id"), QString()) != value)
        std::abort();
    QStringList after;
    ini.ReadSections(after);
    for (const QString &s : sections)
        if (!ini.SectionExists(s))
            std::abort();
    return 0;
}
