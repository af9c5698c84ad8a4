/*
 * Turns times measured on a quiet machine into the time to expect on a loaded one, and splits a
 * long class's test functions into parts. testCost looks a class up by name and gives its expected
 * seconds, its number of parts and the functions that need a part to themselves. That result is
 * then handed to functionsOfPart once for each part, with the same function list, to learn what
 * the part runs. The parts share no state, so each one works out the whole split again and must
 * reach the same answer.
 */
#include "support/TestCosts.h"

#include <QHash>
#include <QString>

namespace testing_support {

namespace {

// A loaded machine stretches a class's own work eight to fifteen times: beside
// a build running 24 jobs on 8 cores, entries that worked 10 to 15 s took 100
// to 220 s.
constexpr double kLoadedWork = 12.0;

// One row of the table below, as measured and not yet stretched for load. The rows are filled by
// position, so a new or moved field here means changing each row. Two of the fields are both
// seconds in a double, and the compiler would not notice if they were swapped.
struct Measured
{
    // The key of the lookup, compared exactly and with case. A row whose name differs from the
    // class's is not reported anywhere: the class just gets the default cost.
    const char *name;
    double wallSeconds; // on a quiet machine, eight classes at once
    // This can be larger than the wall time when several threads work at once, as for
    // TestPastBoardClose with 32.5 s of work in 24.3 s. The wall time less this is taken as time
    // spent waiting.
    double workSeconds; // CPU time of the class's process, all its threads
    // At least 1. It should be larger than the number of names in alone, so that a part is left
    // for the other functions.
    int parts;
    // Names of test functions as the class spells them. Their order decides their part numbers:
    // for TestOwnLoads, liveSoonAfterTheServerIsBack is part 1 and slowServerStillRefreshes is
    // part 2.
    QStringList alone;
};

// Measured on the sanitizer build (tools/test), each class with
// /usr/bin/time -f "%e %U %S" tst_<folder> -class <Class>. Measure a new
// class that takes more than a few seconds and add it here.
const Measured kMeasured[] = {
    {"TestAddGoodsPicker", 3.4, 3.2, 1, {}},
    {"TestAddrTreeSearch", 1.5, 1.4, 1, {}},
    {"TestBlockList", 6.6, 6.3, 1, {}},
    {"TestBlockPopup", 8.8, 6.7, 1, {}},
    {"TestGoodsEditor", 9.7, 9.2, 2, {}},
    {"TestGoodsGroups", 6.1, 5.7, 1, {}},
    {"TestGoodsGroupsFromMenu", 6.0, 5.6, 1, {}},
    {"TestGoodsSheet", 4.9, 4.1, 1, {}},
    {"TestGoodsSheetFromMenu", 7.6, 6.8, 1, {}},
    {"TestKeywordGroups", 7.0, 6.6, 1, {}},
    {"TestKeywordsDevServer", 10.4, 10.3, 2, {"sampleGroupsShowTheirMembers"}},
    {"TestMapPageFail", 3.7, 2.7, 1, {}},
    {"TestOptionSheet", 4.4, 3.7, 1, {}},
    {"TestPageCall", 0.8, 0.8, 1, {}},
    {"TestProductDevServer", 4.3, 4.1, 1, {}},
    {"TestProductScreen", 10.9, 7.9, 1, {}},
    {"TestStoreBlocksDevServer", 4.7, 4.3, 1, {}},
    {"TestStoreInfoScreen", 3.1, 2.9, 1, {}},
    {"TestUploadRefusals", 4.0, 3.6, 1, {}},
    {"TestWorkerLimits", 4.3, 4.0, 1, {}},
    {"TestBrowserView", 5.5, 4.1, 1, {}},
    {"TestRealMapPage", 12.4, 8.7, 2, {}},
    {"TestCidControls", 3.5, 3.4, 1, {}},
    {"TestCidDevServer", 12.7, 11.5, 2, {"ringingUnderTheSampleServer"}},
    {"TestCidDevices", 4.9, 4.3, 1, {}},
    {"TestCidLink", 21.2, 3.8, 1, {}},
    {"TestCidLinkHang", 33.9, 3.3, 1, {}},
    {"TestCidSettings", 4.0, 3.8, 1, {}},
    {"TestNewCall", 24.8, 23.0, 4, {"dispatch"}},
    {"TestBoardCells", 10.7, 10.5, 2, {}},
    {"TestControlScreens", 13.1, 12.8, 2, {}},
    {"TestMapDocument", 1.7, 1.6, 1, {}},
    {"TestRiderMap", 24.4, 21.7, 3, {}},
    {"TestRiderOrders", 17.5, 15.9, 3, {}},
    {"TestChannel", 18.6, 4.3, 1, {}},
    {"TestChannelDevServer", 3.2, 3.1, 1, {}},
    {"TestChannelDiscovery", 2.5, 1.5, 1, {}},
    {"TestChannelReply", 2.7, 2.2, 1, {}},
    {"TestChannelSecrets", 10.3, 5.0, 1, {}},
    {"TestCipherBlocks", 1.7, 1.6, 1, {}},
    {"TestCipherContainer", 7.9, 7.7, 1, {}},
    {"TestCodePage", 1.4, 1.4, 1, {}},
    {"TestColorText", 1.3, 1.3, 1, {}},
    {"TestDailyLog", 1.7, 1.6, 1, {}},
    {"TestFormatting", 1.6, 1.4, 1, {}},
    {"TestGoodsDetailParse", 1.4, 1.3, 1, {}},
    {"TestGoodsLookup", 1.5, 1.4, 1, {}},
    {"TestGoodsParse", 2.6, 2.5, 1, {}},
    {"TestIniFile", 2.6, 2.4, 1, {}},
    {"TestInterfaceTexts", 0.6, 0.6, 1, {}},
    {"TestLogWriter", 1.8, 2.0, 1, {}},
    {"TestMessageDialog", 3.1, 1.4, 1, {}},
    {"TestMoney", 1.5, 1.4, 1, {}},
    {"TestOrderTime", 1.6, 1.5, 1, {}},
    {"TestRecords", 1.6, 1.6, 1, {}},
    {"TestSharedFunctions", 1.3, 1.2, 1, {}},
    {"TestShowMsg", 1.6, 1.5, 1, {}},
    {"TestStagedGroups", 1.2, 1.2, 1, {}},
    {"TestSystemFunctions", 5.1, 1.9, 1, {}},
    {"TestXlsxReader", 2.3, 2.2, 1, {}},
    {"TestAddrTree", 1.6, 1.5, 1, {}},
    {"TestGoodsLink", 1.6, 1.4, 1, {}},
    {"TestGoodsLoadDevServer", 7.9, 7.3, 1, {}},
    {"TestPlaceNames", 2.0, 1.7, 1, {}},
    {"TestStoreGoods", 1.9, 1.7, 1, {}},
    {"TestAccessibility", 19.2, 18.6, 3, {"everyControlIsNamed"}},
    {"TestAnnouncedOnBus", 4.8, 3.6, 1, {}},
    {"TestInputDuringHeldRefresh", 44.2, 16.1, 2, {}},
    {"TestCloseDuringHeldAction", 50.6, 9.0, 1, {}},
    {"TestPrintPressRealInput", 10.8, 6.6, 1, {}},
    {"TestOpenedAboveAll", 17.7, 14.7, 1, {}},
    {"TestBoxesAboveAll", 26.5, 18.2, 1, {}},
    {"TestProgramBoxAndUsersWindows", 30.7, 22.4, 1, {}},
    {"TestUnsavedSettingsAtRealLogin", 21.7, 10.6, 1, {}},
    {"TestProgramBoxAndUsersWindowsLaptop", 31.0, 23.1, 1, {}},
    {"TestUnsavedSettingsAtRealLoginLaptop", 19.0, 8.2, 1, {}},
    {"TestLaptopScreen", 25.1, 19.3, 1, {}},
    {"TestFormsFitTheLaptop", 22.0, 18.0, 1, {}},
    {"TestOfficeScreenAlerts", 12.3, 11.6, 1, {}},
    {"TestLayoutFit", 20.7, 22.2, 2, {}},
    {"TestMainTimers", 12.5, 12.3, 2, {}},
    {"TestPastBoardHosting", 6.5, 6.4, 1, {}},
    {"TestProgramCopies", 50.7, 15.3, 1, {}},
    {"TestProgramCopiesWaiting", 53.2, 18.4, 1, {}},
    {"TestResync", 14.7, 14.1, 2, {"refusedWhileAnIntakeWindowIsOpen"}},
    {"TestOwnLoads", 195.0, 13.0, 3, {"liveSoonAfterTheServerIsBack", "slowServerStillRefreshes"}},
    {"TestOwnLoadsOnDisplay", 169.0, 17.2, 1, {}},
    {"TestServerOutage", 10.6, 2.1, 1, {}},
    {"TestShutdown", 24.0, 18.0, 2, {}},
    {"TestTopMenu", 34.7, 32.3, 4, {"pagesComeToTheFront"}},
    {"TestAddrPopup", 10.7, 10.5, 2, {}},
    {"TestAddrPopupText", 0.7, 0.7, 1, {}},
    {"TestAddressLogic", 1.6, 1.5, 1, {}},
    {"TestAddressPage", 9.7, 9.5, 2, {}},
    {"TestAddressPageRealInput", 18.8, 8.8, 1, {}},
    {"TestAddressResultsByKeys", 7.0, 3.9, 1, {}},
    {"TestAddressSearchKeys", 6.2, 3.7, 1, {}},
    {"TestCancelMenuOnAccessibilityBus", 3.2, 2.1, 1, {}},
    {"TestCustomerLookup", 7.5, 7.0, 1, {}},
    {"TestDeliveryFee", 6.3, 5.7, 1, {}},
    {"TestDoublePressAnsweredAtOnce", 15.7, 7.0, 1, {}},
    {"TestDoublePressBusyWindowManager", 15.4, 6.2, 1, {}},
    {"TestDoublePressBusyWindowManagerLate", 15.4, 6.2, 1, {}},
    {"TestDoublePressProgram", 13.5, 7.2, 1, {}},
    {"TestGoodsFit", 13.7, 12.0, 2, {"tilePressAnywhere"}},
    {"TestGoodsTileZones", 8.3, 8.3, 1, {}},
    {"TestIntakeDevServer", 9.2, 8.7, 2, {"actionsSaveTheModificationFirst"}},
    {"TestIntakeForm", 12.2, 11.3, 2, {}},
    {"TestIntakeGoods", 8.4, 8.4, 2, {}},
    {"TestIntakePageChange", 2.5, 2.4, 1, {}},
    {"TestIntakePay", 10.0, 8.4, 2, {}},
    {"TestIntakePayDevServer", 5.0, 4.6, 1, {}},
    {"TestIntakePhrases", 2.3, 2.2, 1, {}},
    {"TestIntakeSmallHandlers", 2.2, 2.1, 1, {}},
    {"TestIntakeWheel", 5.2, 4.9, 1, {}},
    {"TestKeyboardRoad", 47.2, 14.1, 2, {}},
    {"TestMenuPicker", 9.2, 9.3, 2, {"keyPad"}},
    {"TestOrderCentredByKeys", 31.9, 8.8, 1, {}},
    {"TestOrderModify", 22.7, 21.3, 3, {"stateDisplay"}},
    {"TestOrderSave", 10.1, 9.3, 2, {"firstProblem"}},
    {"TestOrderSaveRealInput", 20.6, 6.0, 1, {}},
    {"TestOrderStatus", 16.9, 15.3, 2, {}},
    {"TestOrderStatusDevServer", 5.8, 5.6, 1, {}},
    {"TestQuickDevServer", 4.5, 4.3, 1, {}},
    {"TestQuickIntake", 16.2, 14.3, 2, {}},
    {"TestQuickLayout", 7.5, 7.5, 1, {}},
    {"TestQuickSharedPaths", 7.4, 7.1, 1, {}},
    {"TestRiderCentredByKeys", 19.9, 7.5, 1, {}},
    {"TestRiderPickerByKeys", 25.6, 8.5, 1, {}},
    {"TestCommonCodes", 1.7, 1.6, 1, {}},
    {"TestConfigCodes", 2.0, 1.9, 1, {}},
    {"TestHeadOffices", 1.8, 1.7, 1, {}},
    {"TestKeyedLookups", 2.0, 1.8, 1, {}},
    {"TestLoadConventions", 4.7, 3.3, 1, {}},
    {"TestLoadsDevServer", 4.0, 3.7, 1, {}},
    {"TestReservedLists", 1.9, 1.7, 1, {}},
    {"TestStores", 2.6, 2.2, 1, {}},
    {"TestTelephoneLists", 1.9, 1.8, 1, {}},
    {"TestAuthDialogs", 2.9, 2.4, 1, {}},
    {"TestCidRecord", 1.4, 1.3, 1, {}},
    {"TestConfigDevServer", 5.2, 4.9, 1, {}},
    {"TestConfigForm", 17.7, 14.8, 2, {"controlSurvivesRestart"}},
    {"TestHdList", 3.1, 2.8, 1, {}},
    {"TestLoginDevServer", 3.9, 3.8, 1, {}},
    {"TestLoginForm", 5.8, 4.2, 1, {}},
    {"TestLoginProcs", 2.9, 2.5, 1, {}},
    {"TestLoginWindowsOnDisplay", 9.4, 4.2, 1, {}},
    {"TestCloseDuringHeldLogin", 80.0, 9.0, 1, {}},
    {"TestPopupDrag", 1.9, 1.8, 1, {}},
    {"TestStoreAppMatching", 4.7, 4.3, 1, {}},
    {"TestBrowserPages", 11.1, 7.0, 1, {}},
    {"TestCopyDataChannel", 13.6, 1.4, 1, {}},
    {"TestCopyDataHandler", 2.5, 2.4, 1, {}},
    {"TestDvryInfo", 5.3, 4.6, 1, {}},
    {"TestHomePage", 2.1, 2.0, 1, {}},
    {"TestMainWindow", 4.8, 4.7, 1, {}},
    {"TestSettings", 8.6, 8.4, 2, {"everyKey"}},
    {"TestSkins", 1.9, 1.8, 1, {}},
    {"TestSounds", 1.6, 1.5, 1, {}},
    {"TestStatusBar", 3.6, 3.4, 1, {}},
    {"TestStoreStatusList", 5.6, 5.2, 1, {}},
    {"TestStoreStatusRules", 1.2, 1.2, 1, {}},
    {"TestTopMenuGlyphs", 2.6, 2.5, 1, {}},
    {"TestUpdateCheck", 2.3, 2.0, 1, {}},
    {"TestWindowPulseRace", 5.1, 4.9, 1, {}},
    {"TestAlertWindows", 1.7, 1.4, 1, {}},
    {"TestInbox", 8.0, 6.9, 1, {}},
    {"TestInboxComesByItself", 17.5, 3.8, 1, {}},
    {"TestMessagePoll", 6.9, 5.8, 1, {}},
    {"TestMessageRules", 4.8, 4.2, 1, {}},
    {"TestMessageStore", 5.2, 4.6, 1, {}},
    {"TestMessageWindowsEscape", 4.3, 4.1, 1, {}},
    {"TestMessagesDevServer", 4.5, 4.3, 1, {}},
    {"TestNotices", 4.5, 3.9, 1, {}},
    {"TestSendMessage", 2.8, 2.6, 1, {}},
    {"TestBoardDevServer", 3.1, 3.1, 1, {}},
    {"TestBoardFeeds", 11.4, 10.4, 2, {}},
    {"TestBoardFilter", 14.9, 13.2, 2, {"criteria"}},
    {"TestBoardFocusOnArrival", 3.8, 3.8, 1, {}},
    {"TestBoardOpenProgram", 17.9, 11.1, 1, {}},
    {"TestBoardProgramDevServer", 7.1, 4.2, 1, {}},
    {"TestBoardReactions", 16.6, 6.1, 1, {}},
    {"TestBoardReaderOnBus", 83.1, 20.8, 1, {}},
    {"TestBoardSelection", 6.7, 5.8, 1, {}},
    {"TestConfirmPopup", 7.6, 6.8, 1, {}},
    {"TestConfirmPopupRealInput", 9.8, 3.7, 1, {}},
    {"TestGroupSettings", 5.6, 5.1, 1, {}},
    {"TestGroupSettingsDevServer", 4.3, 4.1, 1, {}},
    {"TestMenusOnAccessibilityBus", 15.1, 5.9, 1, {}},
    {"TestNoticeViewer", 4.7, 4.4, 1, {}},
    {"TestOrderActionsDevServer", 4.4, 4.1, 1, {}},
    {"TestOrderBoard", 10.7, 8.3, 2, {}},
    {"TestOrderMenu", 9.4, 7.9, 1, {}},
    {"TestOrderMenuRealInput", 3.0, 2.3, 1, {}},
    {"TestOrderRow", 3.4, 3.3, 1, {}},
    {"TestPastBoard", 18.4, 18.0, 3, {}},
    {"TestPastBoardClose", 24.3, 32.5, 1, {}},
    {"TestPastBoardDevServer", 5.0, 4.8, 1, {}},
    {"TestPastBoardManyRows", 6.0, 6.0, 1, {}},
    {"TestRiderPicker", 4.6, 4.2, 1, {}},
    {"TestRiderPickerRealInput", 17.1, 3.1, 1, {}},
    {"TestRowColours", 9.7, 9.0, 2, {"rowLook"}},
    {"TestWorkLimit", 3.3, 2.9, 1, {}},
    {"TestNetworkReceipts", 8.0, 5.0, 1, {}},
    {"TestPrintSetFrame", 3.7, 2.0, 1, {}},
    {"TestPrintWithoutFreeze", 32.1, 8.4, 1, {}},
    {"TestReceiptData", 1.7, 1.6, 1, {}},
    {"TestReceiptPages", 2.4, 2.2, 1, {}},
    {"TestReceiptPrint", 3.8, 3.1, 1, {}},
    {"TestReceiptText", 1.6, 1.5, 1, {}},
    {"TestReceiptsDevServer", 3.7, 3.2, 1, {}},
    {"TestSerialReceipts", 5.2, 3.1, 1, {}},
    {"TestAttendDayEditor", 6.9, 6.3, 1, {}},
    {"TestAttendSheet", 7.9, 7.2, 1, {}},
    {"TestCalculateScreen", 7.5, 4.7, 1, {}},
    {"TestDailyPerformance", 2.1, 1.9, 1, {}},
    {"TestDispatchLimitTab", 2.7, 2.5, 1, {}},
    {"TestOutstandingLists", 5.5, 5.1, 1, {}},
    {"TestPaySend", 7.7, 6.8, 1, {}},
    {"TestPeopleDevServer", 4.3, 4.0, 1, {}},
    {"TestPeopleScreen", 3.2, 2.9, 1, {}},
    {"TestPplMngDetail", 11.7, 11.5, 2, {}},
    {"TestPplMngDevServer", 4.9, 4.7, 1, {}},
    {"TestPplMngImages", 11.6, 11.6, 2, {}},
    {"TestPplMngOpening", 4.8, 4.6, 1, {}},
    {"TestPplMngRecord", 8.6, 8.2, 1, {}},
    {"TestRiderGrades", 8.2, 7.7, 1, {}},
    {"TestRiderHistories", 2.9, 2.8, 1, {}},
    {"TestRiderPerformance", 6.6, 6.3, 1, {}},
    {"TestSettlementDevServer", 6.5, 5.6, 1, {}},
    {"TestSettlementFromMenu", 6.8, 6.0, 1, {}},
    {"TestStaffDevServer", 5.8, 5.1, 1, {}},
    {"TestStatistics", 3.9, 2.9, 1, {}},
    {"TestUserEditor", 5.1, 4.6, 1, {}},
    {"TestUserSheet", 5.0, 4.7, 1, {}},
    {"TestWithdrawal", 9.5, 8.3, 2, {"checksAndRequest"}},
    {"TestWithdrawalRealInput", 21.0, 9.5, 1, {}},
    {"TestWkGrpAssign", 4.3, 4.1, 1, {}},
    {"TestWkGrpEditors", 4.6, 4.2, 1, {}},
    {"TestWkGrpRuleRow", 1.7, 1.7, 1, {}},
    {"TestWkGrpSheet", 3.8, 3.5, 1, {}},
    {"TestAddrFilesGauge", 2.5, 2.4, 1, {}},
    {"TestBaseDataSequence", 36.0, 6.6, 1, {}},
    {"TestIntakeServices", 3.5, 3.4, 1, {}},
    {"TestMessageComposer", 5.4, 4.8, 1, {}},
    {"TestPastOrderButtons", 1.4, 1.3, 1, {}},
    {"TestStartupDevServer", 5.5, 5.0, 1, {}},
    {"TestStartupInit", 7.5, 5.3, 1, {}},
    {"TestActivityIndicator", 6.3, 1.0, 1, {}},
    {"TestAddressFillers", 1.7, 1.6, 1, {}},
    {"TestBackOfficeKit", 2.6, 2.5, 1, {}},
    {"TestComboFillers", 1.3, 1.2, 1, {}},
    {"TestCombos", 1.5, 1.5, 1, {}},
    {"TestDateTyping", 6.1, 2.4, 1, {}},
    {"TestDateTypingOnDisplay", 30.2, 7.5, 1, {}},
    {"TestDateTypingOnLaptop", 30.2, 7.5, 1, {}},
    {"TestFormKeys", 3.4, 3.3, 1, {}},
    {"TestGoodsTree", 1.8, 1.6, 1, {}},
    {"TestGridCriteriaAndBands", 1.6, 1.6, 1, {}},
    {"TestGridFit", 1.7, 1.6, 1, {}},
    {"TestGridHeader", 1.7, 1.7, 1, {}},
    {"TestGridReader", 7.9, 7.8, 1, {}},
    {"TestGridRecord", 6.7, 6.4, 1, {}},
    {"TestGridView", 3.7, 3.7, 1, {}},
    {"TestKoreanTexts", 8.0, 7.8, 1, {}},
    {"TestOpenMenusAccess", 1.5, 1.4, 1, {}},
    {"TestPopupsInFront", 12.4, 4.3, 1, {}},
    {"TestRecordLook", 2.1, 1.9, 1, {}},
    {"TestScreensInFront", 8.3, 3.5, 1, {}},
    {"TestTabKeys", 3.6, 3.5, 1, {}},
    {"TestTextLimit", 1.7, 1.7, 1, {}},
};

} // namespace

// Finds the cost by exact name in a hash built from the table. The seconds returned are for the
// whole class and are not divided by its parts: TestNewCall comes back with 277.8 s and 4 parts.
// An unknown name is no error and gives the default cost, so a renamed class needs its row renamed
// too, or it loses its parts and its lone functions.
TestCost testCost(const char *name)
{
    // Built once, by the first call, and only read afterwards. The language makes that first build
    // safe when several threads arrive together, and later calls cost one lookup.
    static const QHash<QString, TestCost> costs = [] {
        QHash<QString, TestCost> out;
        for (const Measured &m : kMeasured) {
            TestCost c;
            // Only the work is stretched, because a timer or a server's delay lasts as long on a
            // busy machine. TestCidLinkHang waits 33.9 - 3.3 = 30.6 s and works 12 x 3.3 = 39.6 s,
            // together 70.2 s. Without the lower limit of zero, a class with more work than wall
            // time would get a negative wait: TestLogWriter, with 1.8 s and 2.0 s, counts as no
            // wait and 24 s of work.
            c.seconds = qMax(0.0, m.wallSeconds - m.workSeconds) + kLoadedWork * m.workSeconds;
            // functionsOfPart divides by a number derived from this, so a row with zero or fewer
            // parts is raised to one.
            c.parts = qMax(1, m.parts);
            c.alone = m.alone;
            // Inserting a name again replaces its entry, so if a class had two rows the later one
            // would count.
            out.insert(QLatin1String(m.name), c);
        }
        return out;
    }();
    // An average class: a few seconds of work.
    return costs.value(QLatin1String(name), TestCost{30.0, 1, {}});
}

// Parts count from 1 to cost.parts, and cost.parts must be at least 1. Over all the parts each
// function is handed out once, provided each call gets the same list in the same order; a list
// that changed between calls could leave a function out or run it twice. With one part the result
// is the whole list.
QStringList functionsOfPart(const QStringList &functions, const TestCost &cost, int part)
{
    // A name counts only if the class really has that function, so a stale name in the table does
    // not use up a part. The limit of cost.parts - 1 always keeps one part for the rest: with 2
    // parts and two names, only the first gets its own part and the second is dealt out with the
    // others.
    QStringList alone;
    for (const QString &f : cost.alone)
        if (functions.contains(f) && alone.size() < cost.parts - 1)
            alone << f;
    // The lone functions take the lowest part numbers, in the order of cost.alone and not of the
    // class. With no lone functions this is false for part 1, which then takes its share below.
    if (part <= alone.size())
        return {alone.at(part - 1)};
    QStringList out;
    // The parts left for dealing. The limit above keeps this at 1 or more, which the remainder
    // below relies on. TestNewCall has 4 parts and one lone function, so 3 parts share the others.
    const int shared = cost.parts - int(alone.size());
    int turn = 0;
    for (const QString &f : functions) {
        // Skipped before the turn is counted, so a lone function leaves no gap in the dealing and
        // the shared parts differ by at most one function.
        if (alone.contains(f))
            continue;
        // The right side is the part's place among the shared ones, from 0. For TestNewCall, part
        // 2 has place 0 and takes the dealt functions 0, 3, 6 and so on, part 3 takes 1, 4, 7 and
        // part 4 takes 2, 5, 8. The turn must advance for each function, also those that go to
        // another part.
        if (turn++ % shared == part - 1 - alone.size())
            out << f;
    }
    // Empty when there are fewer functions to deal than parts to share them: two functions over 3
    // shared parts leave the last part with none.
    return out;
}

} // namespace testing_support
