#include "main/MainAddr.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonValue>

#include <array>

#include "foundation/CodePage.h"
#include "foundation/Money.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "foundation/ugnl_func.h"

namespace {

const QString kAddrReq = QStringLiteral("CS00_12_V01");
const QString kSejong = QStringLiteral("세종");

// The provinces in the order of their flags in gAreaYN.
const std::array<const char16_t *, 17> kProvinces = {u"서울", u"경기", u"인천", u"강원", u"충북", u"충남",
                                                     u"대전", u"세종", u"경북", u"경남", u"대구", u"울산",
                                                     u"부산", u"전북", u"전남", u"광주", u"제주"};

// Fields a place-name line carries before the optional place-name text.
constexpr int kPlaceFields = 15;
// Fields of a skeleton line.
constexpr int kSkeletonFields = 5;

bool areaEnabled(const QString &Province)
{
    const int flag = func_AddrAreaFlag(Province);
    return flag > 0 && gAreaYN[flag - 1] == QLatin1String("Y");
}

// The district Name of a province: found by name, or added to the sorted
// name list and to the array at the same position, so that the list and the
// array stay in step for readers that go by the list's positions.
TADDR_2 &district(TADDR_1 &Province, const QString &Name)
{
    // Matched as the sorted list matches its duplicates, or a name differing
    // only in letter case would add an entry the list does not have.
    for (TADDR_2 &d : Province.ADDR2)
        if (d.ADDR2.compare(Name, Qt::CaseInsensitive) == 0)
            return d;
    const qsizetype p = func_AddSorted(Province.SL_ADDR2, Name);
    TADDR_2 d;
    d.ADDR2 = Name;
    const qsizetype at = qMin(p, Province.ADDR2.size());
    Province.ADDR2.insert(at, d);
    return Province.ADDR2[at];
}


void raiseWordAddrNo(int AddrNo)
{
    bool ok = false;
    const qint64 current = gUserSet.WORD_ADDR_NO.trimmed().toLongLong(&ok);
    if (AddrNo > (ok ? current : 0))
        gUserSet.WORD_ADDR_NO = QString::number(AddrNo);
}

// Walks place-name lines of one province or of the server: keeps the current
// district between lines and appends each line's place name to it.
class PlaceNameReader
{
public:
    // A new province (or a new run of lines): the district is looked up again.
    void startProvince(TADDR_1 *Province)
    {
        m_province = Province;
        m_district = nullptr;
        m_districtName.clear();
    }

    // F holds at least kPlaceFields fields; WithWordAddr reads the optional field 15.
    void addLine(const QStringList &F, bool WithWordAddr)
    {
        if (!m_province)
            return;
        QString name = F.at(4);
        if (name.isEmpty()) {
            // A province without districts keeps its place names under its own name.
            if (m_province->ADDR1 != kSejong)
                return;
            name = F.at(3);
        }
        if (!m_district || name != m_districtName) {
            m_districtName = name;
            m_district = &district(*m_province, name);
        }
        TADDR_INFO info;
        info.ADDR_NO = F.at(0).trimmed().toInt();
        info.KEYWORD_NO = F.at(1).trimmed().toInt();
        info.KEYWORD_TEXT = F.at(2);
        info.ADDR_3 = F.at(5);
        info.ADDR_4 = F.at(6);
        info.ADDR_6 = F.at(7);
        info.ADDR_7 = F.at(2) + QStringLiteral("\r\n") + func_AddrShortJoin(F.at(6), F.at(8));
        info.ADDR_8 = F.at(8);
        info.ADDR_9 = F.at(9);
        info.ADDR_10 = F.at(10);
        info.ADDR_11 = F.at(11);
        info.ADDR_12 = F.at(12);
        const QString what = QStringLiteral("ADDR ") + F.at(0).trimmed();
        info.LAT_Y = func_ServerDecimal(F.at(13), -90, 90, 0, what + QStringLiteral(" LAT_Y"));
        info.LNG_X = func_ServerDecimal(F.at(14), -180, 180, 0, what + QStringLiteral(" LNG_X"));
        if (WithWordAddr && F.size() > kPlaceFields)
            info.WORD_ADDR = F.at(15);
        // A district whose lines come in several runs keeps every run.
        m_district->ADDR_INFO.append(info);
        m_district->SL_ADDR_NO.append(F.at(0));
        raiseWordAddrNo(info.ADDR_NO);
    }

private:
    TADDR_1 *m_province = nullptr;
    TADDR_2 *m_district = nullptr; // invalidated by a new district of the province: looked up again then
    QString m_districtName;
};

// Lines of a text file without their line ends; empty when it cannot be read.
QList<QByteArray> fileLines(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A line shorter than its layout cannot be placed: it is left out and named
// in the log, and the rest of the file still loads.
bool longEnough(const QStringList &F, int Needed, const QString &Where, int LineNo)
{
    if (F.size() >= Needed)
        return true;
    proc_WriteLog(QStringLiteral("proc_Load_AddrFiles ") + Where + QStringLiteral(" line ") + QString::number(LineNo)
                  + QStringLiteral(" skipped: ") + QString::number(F.size()) + QStringLiteral(" fields"));
    return false;
}

void loadSkeleton(const QString &Path)
{
    const QList<QByteArray> lines = fileLines(Path);
    TADDR_1 *province = nullptr;
    int lineNo = 0;
    for (const QByteArray &raw : lines) {
        ++lineNo;
        if (raw.trimmed().isEmpty())
            continue;
        const QStringList f = cp949::decode(raw).split(QLatin1Char('|'));
        if (!longEnough(f, kSkeletonFields, QStringLiteral("addr1.dat"), lineNo))
            continue;
        if (!province || f.at(1) != province->ADDR1) {
            // A province listed again further down goes on where it was.
            qsizetype p = gslAddr1.indexOf(f.at(1));
            if (p < 0 || p >= gAddr1.size()) {
                TADDR_1 a;
                a.ADDR1 = f.at(1);
                gAddr1.append(a);
                gslAddr1.append(f.at(1));
                p = gAddr1.size() - 1;
            }
            province = &gAddr1[p];
        }
        TADDR_2 &d = district(*province, f.at(2).isEmpty() ? f.at(1) : f.at(2));
        func_AddSorted(d.SL_ADDR3, f.at(3));
        func_AddSorted(d.SL_ADDR8, f.at(4));
    }
}

void loadProvinceFile(TADDR_1 &Province, const QString &FileName)
{
    const QList<QByteArray> lines = fileLines(gsAppDir + QStringLiteral("DOC/") + FileName);
    PlaceNameReader reader;
    reader.startProvince(&Province);
    int lineNo = 0;
    for (const QByteArray &raw : lines) {
        ++lineNo;
        if (raw.trimmed().isEmpty())
            continue;
        const QString text = cp949::decode(func_DecodeNibbles(QString::fromLatin1(raw.trimmed())));
        const QStringList f = text.split(QLatin1Char('|'));
        if (!longEnough(f, kPlaceFields, FileName, lineNo))
            continue;
        reader.addLine(f, true);
    }
}

} // namespace

int func_AddrAreaFlag(const QString &Province)
{
    for (int i = 0; i < int(kProvinces.size()); ++i)
        if (Province == QStringView(kProvinces[i]))
            return i + 1;
    return 0;
}

QString func_AddrAreaFile(const QString &Province)
{
    const int flag = func_AddrAreaFlag(Province);
    return flag == 0 ? QString() : QStringLiteral("ADDR_%1.dat").arg(flag, 2, 10, QLatin1Char('0'));
}

qsizetype func_AddSorted(QStringList &List, const QString &Text)
{
    qsizetype lo = 0;
    qsizetype hi = List.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        const int c = List.at(mid).compare(Text, Qt::CaseInsensitive);
        if (c == 0)
            return mid;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    List.insert(lo, Text);
    return lo;
}

void proc_Load_AddrFiles(const std::function<void()> &ProgressStep)
{
    const auto step = [&ProgressStep] {
        if (ProgressStep)
            ProgressStep();
        // Loads and timers go on between the files; the user waits.
        set_aside_input::processEvents();
    };
    loadSkeleton(gsAppDir + QStringLiteral("DOC/addr1.dat"));
    step();

    const QString prefix = gUserInfo.GUBUN == "T" ? QStringLiteral("T") : QString();
    bool anyEnabled = false;
    // Positions, not references: processing events between files may run
    // code that reads the tree.
    for (qsizetype i = 0; i < gAddr1.size(); ++i) {
        const QString name = gAddr1.at(i).ADDR1;
        if (!areaEnabled(name))
            continue;
        anyEnabled = true;
        loadProvinceFile(gAddr1[i], prefix + func_AddrAreaFile(name));
        step();
    }
    // Told from the start-up's timer, while the user may be at work already.
    if (!anyEnabled)
        func_ShowProgramMsg(QStringLiteral("설정->지역 에 사용하는 주소가 없습니다."), QStringLiteral("E"));
}

void proc_Sys_Addr()
{
    const QString val = gUserSet.WORD_ADDR_NO + gsSep;
    const TReplyPages pages =
        func_SendRecvReplies(gTcpClient, kAddrReq, QStringLiteral("ADM1"), val, QStringLiteral("3000"), 30000);
    QStringList lines;
    try {
        func_ReadListPages(kAddrReq, pages, {}, [&lines](const TServerReply &page) {
            for (const QJsonValue &row : page.rows(1)) {
                QString line;
                const int n = func_RowColCount(row);
                for (int c = 0; c < n; ++c)
                    line += func_RowCol(row, c) + QLatin1Char('|');
                lines << line;
            }
        });
        // Rows of the pages accepted before a failed one still count.
        PlaceNameReader reader;
        QString province;
        bool first = true;
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char('|'));
            if (f.size() < kPlaceFields) {
                proc_WriteLog(kAddrReq + QStringLiteral(" row skipped: ") + line);
                continue;
            }
            if (first || f.at(3) != province) {
                first = false;
                province = f.at(3);
                const qsizetype p = gslAddr1.indexOf(province);
                // The flag goes with the province's name, wherever the
                // skeleton file put the province.
                reader.startProvince(p >= 0 && p < gAddr1.size() && areaEnabled(province) ? &gAddr1[p] : nullptr);
            }
            reader.addLine(f, false);
        }
    } catch (const std::exception &e) {
        proc_WriteLog(kAddrReq + QStringLiteral(" Exception Err ") + QString::fromStdString(e.what()));
    }
}
