#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "foundation/CodePage.h"
#include "foundation/FileReplace.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl_func.h"
#include "login/AuthPhoneU.h"
#include "login/RegDeviceU.h"
#include "login/LoginFixtures.h"
#include "login/LoginU.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "main/Settings.h"
#include "support/FakeBrowser.h"
#include "support/FakeLoginLayers.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "widgets/MessageDlg.h"
#include "support/TestMain.h"

using namespace login_testing;

class TestLoginForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<LoginService> svc;

    QString ini(const QString &key) const
    {
        return gIni->ReadString(QStringLiteral("USER"), key, QStringLiteral("<none>"));
    }
    void acceptLogin(const QString &c16 = QStringLiteral("N"), const QString &c17 = QStringLiteral("N"))
    {
        QStringList v = userValues(QStringLiteral("7001"));
        v[16] = c16;
        v[17] = c17;
        svc->setReply(QStringLiteral("LN02_01_V01"), reply(QStringLiteral("1"), QString(), {row(v, 19)}));
    }

    // Latin letters as key strokes, Hangul as the input method hands it over.
    static void typeText(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(w, char(c.unicode()));
                continue;
            }
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(w, &commit);
        }
    }

private slots:
    void init()
    {
        gUserInfo = TUSER_INFO();
        gUserSet = TUSER_SET();
        testing_support::messages().clear();
        svc = std::make_unique<LoginService>();
        gUserInfo.ID.clear();
        gUserInfo.PW.clear();
    }
    void cleanup() { svc.reset(); }

    void blankPasswordSendsNothing_data()
    {
        QTest::addColumn<QString>("pw");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
    }
    void blankPasswordSendsNothing()
    {
        QFETCH(QString, pw);
        TfrmLogin form;
        form.CTE_ID->setText(QStringLiteral("abc"));
        form.CTE_PW->setText(pw);
        form.AdvGlassButton2->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("비밀번호를 입력하세요.")});
        QVERIFY(svc->kit.server.requests().isEmpty());
        QVERIFY(form.AdvGlassButton2->isEnabled());
    }

    // The ID is not checked: one made of spaces goes to the service as typed.
    void blankIdIsSentAsTyped()
    {
        acceptLogin();
        TfrmLogin form;
        form.CTE_ID->setText(QStringLiteral("  "));
        form.CTE_PW->setText(QStringLiteral(" pw1"));
        form.AdvGlassButton2->click();
        const QStringList vals = svc->vals(QStringLiteral("LN02_01_V01"));
        QCOMPARE(vals.size(), 1);
        QVERIFY2(vals[0].startsWith(QStringLiteral("  \u2502 pw1\u2502")), qPrintable(vals[0]));
    }

    void saveBoxesWriteEncodedOrEmpty_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pw");
        QTest::newRow("saved") << true << "abc" << "pw1";
        QTest::newRow("not saved") << false << "abc" << "pw1";
        // Two bytes a syllable in code page 949, other bytes than in UTF-8.
        QTest::newRow("saved with Hangul") << true << "관리자똠" << "비번pw1";
    }
    void saveBoxesWriteEncodedOrEmpty()
    {
        QFETCH(bool, save);
        QFETCH(QString, id);
        QFETCH(QString, pw);
        acceptLogin();
        gUserInfo.GUBUN = QStringLiteral("T");
        whenModal<TfrmLogin>([save, id, pw](TfrmLogin *f) {
            f->CCB_SAVE_ID->setChecked(save);
            f->CCB_SAVE_PW->setChecked(save);
            f->cxRadioButton2->setChecked(true);
            f->CTE_ID->setText(id);
            f->CTE_PW->setText(pw);
            f->AdvGlassButton2->click();
        });
        QVERIFY(func_Login());
        QCOMPARE(ini(QStringLiteral("SAVEID")), save ? QStringLiteral("Y") : QStringLiteral("N"));
        QCOMPARE(ini(QStringLiteral("SAVEPW")), save ? QStringLiteral("Y") : QStringLiteral("N"));
        QCOMPARE(ini(QStringLiteral("ID")), save ? func_EncodeNibbles(cp949::encode(id)) : QString());
        QCOMPARE(ini(QStringLiteral("PW")), save ? func_EncodeNibbles(cp949::encode(pw)) : QString());
        // The next start reads back what was typed, from the file's bytes.
        gUserInfo.ID.clear();
        gUserInfo.PW.clear();
        IniFile reread(gIni->FileName());
        proc_ReadSettingsBeforeLogin(reread, gIni->FileName(), {});
        QCOMPARE(gUserInfo.ID, save ? id : QString());
        QCOMPARE(gUserInfo.PW, save ? pw : QString());
        // Only the operator's test build offers the test servers.
        QCOMPARE(ini(QStringLiteral("GUBUN")), QStringLiteral("R"));
        QCOMPARE(gUserInfo.GUBUN.str(), QStringLiteral("R"));
    }

    // A settings file that cannot be saved as the user logs in ("아이디
    // 저장" ticked, the disk full): the file keeps its bytes, and the user
    // is told once, in a box that is still on the screen once the login
    // window has gone.
    void unsavedSettingsAtLoginAreSeen()
    {
        acceptLogin();
        const QByteArray old = "[USER]\r\nSAVEID=N\r\nID=\r\n";
        testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"), old);
        channel_testing::clearDailyLog();
        proc_ResetSettingsSaveNotice();
        const testing_support::ScopedHook noSpace(gWriteAllBytes, [](QFileDevice &f, const QByteArray &b) {
            f.write(b.left(b.size() / 2));
            return QStringLiteral("No space left on device");
        });
        // The shared connection is made during the login, its waits running
        // the program's timers meanwhile, as in the program.
        const testing_support::ScopedHook connecting(gConnectServer, proc_ConnectSharedServer);
        // The program's own boxes, over its main window.
        proc_InstallMessageDialog();
        const auto back = qScopeGuard([] { setMsgPresenter(&testing_support::messages()); });
        QWidget main;
        main.resize(600, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        whenModal<TfrmLogin>([](TfrmLogin *f) {
            f->CCB_SAVE_ID->setChecked(true);
            f->CTE_ID->setText(QStringLiteral("abc"));
            f->CTE_PW->setText(QStringLiteral("pw1"));
            // The login window is the one in front, as the user works in it.
            f->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), f);
            f->AdvGlassButton2->click();
        });
        QVERIFY(func_Login());
        QFile file(gIni->FileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QVERIFY(!channel_testing::dailyLogLines().filter(QStringLiteral("INI SAVE FAIL ")).isEmpty());
        const QString text = QStringLiteral("설정 파일을 저장하지 못했습니다 (디스크 공간을 확인하세요).");
        auto shown = [&text] {
            QList<TMessageDlg *> boxes;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<TMessageDlg *>(w); box && box->isVisible()
                    && box->findChild<QLabel *>(QStringLiteral("Message"))->text() == text)
                    boxes << box;
            return boxes;
        };
        QTRY_COMPARE(shown().size(), 1);
        // It stays until the user has read it.
        QTest::qWait(100);
        QCOMPARE(shown().size(), 1);
        const QPointer<TMessageDlg> box = shown().first();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        QTRY_VERIFY(!box);
    }

    // The browsers' engine is started while the login window waits for the
    // user, while the program is small, not after the login.
    void browsersPreparedWhileTheLoginWindowWaits()
    {
        acceptLogin();
        FakeBrowserMaker &browsers = testing_support::fakeBrowsers();
        browsers.prepared = 0;
        bool preparedBeforeLogin = false;
        whenModal<TfrmLogin>([&](TfrmLogin *f) {
            preparedBeforeLogin = QTest::qWaitFor([&browsers] { return browsers.prepared > 0; }, 30000);
            f->CTE_ID->setText(QStringLiteral("abc"));
            f->CTE_PW->setText(QStringLiteral("pw1"));
            f->AdvGlassButton2->click();
        });
        QVERIFY(func_Login());
        QVERIFY(preparedBeforeLogin);
        QCOMPARE(browsers.prepared, 1);
    }

    // The saved ID in the settings file is the ID's code page 949 bytes, two
    // letters a byte ("A" + low half, "A" + high half). The expected bytes are
    // written here from the code page's table, not by the program's encoder:
    // "홍길동" and "똠" (a syllable only the extended code page 949 holds,
    // not EUC-KR) are C8 AB B1 E6 B5 BF 8C 63.
    void hangulIdSavedInCodePage949()
    {
        const QString id = QStringLiteral("홍길동똠");
        const QByteArray cp949Bytes("\xC8\xAB\xB1\xE6\xB5\xBF\x8C\x63");
        QByteArray expected = "ID=";
        for (const char c : cp949Bytes) {
            expected += char('A' + (quint8(c) & 0x0F));
            expected += char('A' + (quint8(c) >> 4));
        }
        QCOMPARE(expected, QByteArray("ID=IMLKBLGOFLPLMIDG"));

        acceptLogin();
        whenModal<TfrmLogin>([id](TfrmLogin *f) {
            f->CCB_SAVE_ID->setChecked(true);
            f->CTE_ID->setText(id);
            f->CTE_PW->setText(QStringLiteral("pw1"));
            f->AdvGlassButton2->click();
        });
        QVERIFY(func_Login());

        QFile file(gIni->FileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The ID lines of section [USER], as bytes.
        QByteArrayList idLines;
        bool user = false;
        for (QByteArray line : file.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.startsWith('['))
                user = line.toUpper() == "[USER]";
            else if (user && line.toUpper().startsWith("ID="))
                idLines << line;
        }
        QCOMPARE(idLines, QByteArrayList{expected});

        // A fresh reader of the file reads the same letters, and the start
        // reads the Hangul ID back from them.
        IniFile reread(gIni->FileName());
        QCOMPARE(reread.ReadString(QStringLiteral("USER"), QStringLiteral("ID"), QString()),
                 QString::fromLatin1(expected.mid(3)));
        gUserInfo.ID.clear();
        proc_ReadSettingsBeforeLogin(reread, gIni->FileName(), {});
        QCOMPARE(gUserInfo.ID, id);
    }

    // Only the operator's test build shows the server choice; its choice is
    // the mode written, and discovery asks for the test servers with "TT".
    void testBuildOffersTheTestServers_data()
    {
        QTest::addColumn<bool>("chooseTest");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("letters");
        QTest::newRow("테스트") << true << "T" << "TT";
        QTest::newRow("상용") << false << "R" << "TS";
    }
    void testBuildOffersTheTestServers()
    {
        QFETCH(bool, chooseTest);
        QFETCH(QString, mode);
        QFETCH(QString, letters);
        gsProgramCode = QString::fromLatin1(kTestProgramCode);
        acceptLogin();
        bool choiceShown = false;
        whenModal<TfrmLogin>([&choiceShown, chooseTest](TfrmLogin *f) {
            choiceShown = f->cxGroupBox1->isVisible();
            (chooseTest ? f->cxRadioButton2 : f->cxRadioButton1)->setChecked(true);
            f->CTE_ID->setText(QStringLiteral("abc"));
            f->CTE_PW->setText(QStringLiteral("pw1"));
            f->AdvGlassButton2->click();
        });
        QVERIFY(func_Login());
        QVERIFY(choiceShown);
        QCOMPARE(ini(QStringLiteral("GUBUN")), mode);
        QCOMPARE(gUserInfo.GUBUN.str(), mode);
        const QStringList asked = svc->kit.discovery.targets();
        QVERIFY(!asked.isEmpty());
        QVERIFY2(asked.first().contains(QLatin1Char(',') + letters + QLatin1Char(',')), qPrintable(asked.first()));
    }

    // The hints are placeholders: a field is empty until typed in, shows its
    // hint in grey meanwhile, and emptied again it never holds the hint.
    void fieldsAreEmptyUntilTyped()
    {
        TfrmLogin form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.CTE_ID->text(), QString());
        QCOMPARE(form.CTE_PW->text(), QString());
        QCOMPARE(form.CTE_ID->placeholderText(), QStringLiteral("아이디"));
        QCOMPARE(form.CTE_PW->placeholderText(), QStringLiteral("비밀번호"));
        for (QLineEdit *edit : {form.CTE_ID, form.CTE_PW}) {
            QCOMPARE(edit->palette().color(QPalette::PlaceholderText), QColor(149, 149, 149));
            QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
            QCOMPARE(edit->accessibleName(), edit->placeholderText());
        }
        QCOMPARE(form.CTE_PW->echoMode(), QLineEdit::Password);
        form.CTE_PW->setFocus();
        QTRY_VERIFY(form.CTE_PW->hasFocus());
        QTest::keyClicks(form.CTE_PW, QStringLiteral("pw"));
        QCOMPARE(form.CTE_PW->text(), QStringLiteral("pw"));
        QCOMPARE(form.CTE_PW->displayText(), QStringLiteral("**"));
        QTest::keyClick(form.CTE_PW, Qt::Key_Backspace);
        QTest::keyClick(form.CTE_PW, Qt::Key_Backspace);
        form.CTE_ID->setFocus();
        QTRY_VERIFY(form.CTE_ID->hasFocus());
        form.CTE_PW->setFocus();
        QTRY_VERIFY(form.CTE_PW->hasFocus());
        QCOMPARE(form.CTE_PW->text(), QString());
        QCOMPARE(form.CTE_ID->text(), QString());
        form.AdvGlassButton1->click();
    }

    // Keyboard alone: the ID field has the focus, Tab goes to the password,
    // Enter logs in with what was typed, also when it reads like a hint.
    void keyboardLoginSendsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pw");
        QTest::newRow("typed") << "abc" << "pw1";
        QTest::newRow("the hints' words") << "아이디" << "비밀번호";
    }
    void keyboardLoginSendsWhatWasTyped()
    {
        QFETCH(QString, id);
        QFETCH(QString, pw);
        acceptLogin();
        whenModal<TfrmLogin>([&](TfrmLogin *f) {
            QVERIFY(QTest::qWaitForWindowActive(f));
            QTRY_COMPARE(QApplication::focusWidget(), f->CTE_ID);
            typeText(QApplication::focusWidget(), id);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f->CTE_PW);
            typeText(QApplication::focusWidget(), pw);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QVERIFY(func_Login());
        const QStringList vals = svc->vals(QStringLiteral("LN02_01_V01"));
        QCOMPARE(vals.size(), 1);
        QVERIFY2(vals[0].startsWith(id + QStringLiteral("\u2502") + pw + QStringLiteral("\u2502")), qPrintable(vals[0]));
    }

    void savedLoginFillsTheForm()
    {
        gUserSet.SaveId = QStringLiteral("Y");
        gUserInfo.ID = QStringLiteral("abc");
        QStringList seen;
        whenModal<TfrmLogin>([&seen](TfrmLogin *f) {
            seen << f->CTE_ID->text() << f->CTE_PW->text() << QString::number(f->CCB_SAVE_ID->isChecked())
                 << QString::number(f->CTE_PW->echoMode() == QLineEdit::Password)
                 << QString::number(f->cxGroupBox1->isVisible())
                 << f->CTE_ID->palette().color(QPalette::Text).name()
                 << f->CTE_PW->palette().color(QPalette::PlaceholderText).name();
            // The empty password field takes typing at once, masked with "*".
            f->CTE_PW->setFocus();
            QTest::keyClicks(f->CTE_PW, QStringLiteral("pw"));
            seen << f->CTE_PW->text() << f->CTE_PW->displayText();
            f->AdvGlassButton1->click();
        });
        QVERIFY(!func_Login());
        QCOMPARE(seen, (QStringList{QStringLiteral("abc"), QString(), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("#000000"),
                                    QStringLiteral("#959595"), QStringLiteral("pw"), QStringLiteral("**")}));
        QCOMPARE(giMainTag, 99);
        QVERIFY(gUserInfo.ID.isEmpty());
    }

    void enterInIdWithHintedPasswordMovesFocus()
    {
        TfrmLogin form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.setSavedPassword(QString());
        form.CTE_ID->setFocus();
        form.CTE_ID->setText(QStringLiteral("abc"));
        QTest::keyClick(form.CTE_ID, Qt::Key_Return);
        QVERIFY(svc->kit.server.requests().isEmpty());
        QVERIFY(testing_support::messages().texts().isEmpty());
        QVERIFY(form.CTE_PW->hasFocus());
    }

    // Refusing the phone authentication and then leaving the form any other
    // way than by a completed login must not log the user in.
    void refusedFollowUpThenClosingIsNoLogin_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("escape") << 0;
        QTest::newRow("window close") << 1;
        QTest::newRow("close button") << 2;
    }
    void refusedFollowUpThenClosingIsNoLogin()
    {
        QFETCH(int, how);
        acceptLogin(QStringLiteral("Y"));
        bool formStayed = false;
        whenModal<TfrmLogin>([&formStayed, how](TfrmLogin *f) {
            whenModal<TFRM_AUTH_PHONE>([](TFRM_AUTH_PHONE *d) { d->CBTN_CANCLE->click(); });
            f->CTE_ID->setText(QStringLiteral("abc"));
            f->CTE_PW->setText(QStringLiteral("pw1"));
            f->AdvGlassButton2->click();
            formStayed = f->isVisible();
            if (how == 0)
                QTest::keyClick(f, Qt::Key_Escape);
            else if (how == 1)
                f->close();
            else
                f->AdvGlassButton1->click();
        });
        QVERIFY(!func_Login());
        QVERIFY(formStayed);
        QCOMPARE(giMainTag, 99);
    }

    void completedFollowUpLogsIn()
    {
        acceptLogin(QStringLiteral("Y"));
        whenModal<TfrmLogin>([](TfrmLogin *f) {
            whenModal<TFRM_AUTH_PHONE>([](TFRM_AUTH_PHONE *d) { d->accept(); });
            f->CTE_ID->setText(QStringLiteral("abc"));
            f->CTE_PW->setText(QStringLiteral("pw1"));
            f->AdvGlassButton2->click();
        });
        QVERIFY(func_Login());
        QCOMPARE(giMainTag, 0);
    }

    // The phone comes before the PC; a dialog that is not completed ends the
    // attempt there, and the form stays until it is closed.
    void followUpsInOrder_data()
    {
        QTest::addColumn<bool>("askPhone");
        QTest::addColumn<bool>("askPc");
        QTest::addColumn<bool>("phoneDone");
        QTest::addColumn<bool>("pcDone");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("phone only") << true << false << true << false << QStringList{"phone"} << true;
        QTest::newRow("pc only") << false << true << false << true << QStringList{"pc"} << true;
        QTest::newRow("both") << true << true << true << true << QStringList{"phone", "pc"} << true;
        QTest::newRow("phone cancelled") << true << true << false << true << QStringList{"phone"} << false;
        QTest::newRow("pc cancelled") << true << true << true << false << QStringList{"phone", "pc"} << false;
    }
    void followUpsInOrder()
    {
        QFETCH(bool, askPhone);
        QFETCH(bool, askPc);
        QFETCH(bool, phoneDone);
        QFETCH(bool, pcDone);
        QFETCH(QStringList, shown);
        QFETCH(bool, loggedIn);
        acceptLogin(askPhone ? QStringLiteral("Y") : QStringLiteral("N"), askPc ? QStringLiteral("Y") : QStringLiteral("N"));
        QStringList seen;
        bool formOpenAfter = false;
        whenModal<TfrmLogin>([&](TfrmLogin *f) {
            // Only the dialogs that come are waited for.
            if (askPhone)
                whenModal<TFRM_AUTH_PHONE>([&seen, phoneDone](TFRM_AUTH_PHONE *d) {
                    seen << QStringLiteral("phone");
                    phoneDone ? d->accept() : d->CBTN_CANCLE->click();
                });
            if (askPc && (!askPhone || phoneDone))
                whenModal<TFRM_REG_DEVICE>([&seen, pcDone](TFRM_REG_DEVICE *d) {
                    seen << QStringLiteral("pc");
                    pcDone ? d->accept() : d->CBTN_CANCEL->click();
                });
            f->CTE_ID->setText(QStringLiteral("abc"));
            f->CTE_PW->setText(QStringLiteral("pw1"));
            f->AdvGlassButton2->click();
            formOpenAfter = f->isVisible();
            if (formOpenAfter)
                f->AdvGlassButton1->click();
        });
        QCOMPARE(func_Login(), loggedIn);
        QCOMPARE(seen, shown);
        QCOMPARE(formOpenAfter, !loggedIn);
        QCOMPARE(FRM_AUTH_PHONE, nullptr);
        QCOMPARE(FRM_REG_DEVICE, nullptr);
    }

    void refusedLoginKeepsTheForm()
    {
        svc->setReply(QStringLiteral("LN02_01_V01"), reply(QStringLiteral("2"), QStringLiteral("비밀번호 오류")));
        QStringList seen;
        whenModal<TfrmLogin>([&seen](TfrmLogin *f) {
            f->CTE_ID->setText(QStringLiteral("abc"));
            f->CTE_PW->setText(QStringLiteral("bad"));
            f->AdvGlassButton2->click();
            seen << QString::number(f->isVisible()) << QString::number(f->AdvGlassButton2->isEnabled());
            f->AdvGlassButton1->click();
        });
        QVERIFY(!func_Login());
        QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("2:비밀번호 오류")});
    }

    // The edition's pictures replace the built-in ones; its two slides carry
    // the same name, so the slide show stays still.
    void editionPicturesOnTheForm()
    {
        giEdition = kThisEdition;
        auto png = [](const QColor &c, int w) {
            QImage img(w, 10, QImage::Format_RGB32);
            img.fill(c);
            QByteArray bytes;
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            return bytes;
        };
        gLogoStream = png(Qt::red, 30);
        gLoginPngStream3 = png(Qt::green, 20);
        gLoginPngStream4 = png(Qt::blue, 21);
        QStringList seen;
        whenModal<TfrmLogin>([&seen](TfrmLogin *f) {
            seen << QString::number(f->cxImage1->pixmap().width())
                 << QString::number(f->cxImageCollection1.value(0).width())
                 << QString::number(f->cxImageCollection1.value(1).width())
                 << QString::number(f->Timer1->isActive()) << f->lbBuildVer->text()
                 << QString::number(!f->cxLabel9->text().isEmpty())
                 << QString::number(f->cxLabel3->styleSheet().contains(QStringLiteral("rgb(103, 104, 106)")));
            f->AdvGlassButton1->click();
        });
        QVERIFY(!func_Login());
        // This edition (13) writes its footer, version and save boxes in dark grey.
        QCOMPARE(seen, (QStringList{QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("21"),
                                    QStringLiteral("0"), QStringLiteral("Build Ver : 1.1.67"), QStringLiteral("1"),
                                    QStringLiteral("1")}));
        gLogoStream.clear();
        gLoginPngStream3.clear();
        gLoginPngStream4.clear();
    }

    void remoteSupport()
    {
        gsAppDir = testing_support::programDir();
        fakeRemote().path = gsAppDir + QStringLiteral("missing/ezHelpClientManager.exe");
        TfrmLogin form;
        form.btnMainTopRemote->click();
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{QStringLiteral("원격 프로그램을 설치 하겠습니다.."),
                              QStringLiteral("원격 프로그램을 설치파일이 존재하지 않습니다 업데이트 받으세요.")}));
        QVERIFY(fakeRemote().calls.isEmpty());
        // Not installed, installer in the program folder: it runs after the notice.
        testing_support::messages().clear();
        QFile installer(gsAppDir + QStringLiteral("ezHelpClient.exe"));
        QVERIFY(installer.open(QIODevice::WriteOnly));
        installer.close();
        form.btnMainTopRemote->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("원격 프로그램을 설치 하겠습니다..")});
        QCOMPARE(fakeRemote().calls, QStringList{QStringLiteral("install:") + installer.fileName()});
        // Installed: a running manager is ended and started again.
        fakeRemote().calls.clear();
        testing_support::messages().clear();
        QFile f(gsAppDir + QStringLiteral("ezHelpClientManager.exe"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        fakeRemote().path = f.fileName();
        fakeRemote().running = true;
        form.btnMainTopRemote->click();
        QCOMPARE(fakeRemote().calls, (QStringList{QStringLiteral("end"), QStringLiteral("start:") + f.fileName()}));
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    // The remote-support program is looked for in the configured folder.
    void remoteSupportFolder_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("expected");
        QTest::newRow("configured") << "/srv/ez/" << "/srv/ez/ezHelpClientManager.exe";
        QTest::newRow("without slash") << "/srv/ez" << "/srv/ez/ezHelpClientManager.exe";
        QTest::newRow("usual folder") << "" << "/opt/ezhelp/server/ezHelpClientManager.exe";
    }
    void remoteSupportFolder()
    {
        QFETCH(QString, configured);
        QFETCH(QString, expected);
        qputenv("QORVORT_REMOTE_DIR", configured.toUtf8());
        setRemoteSupport(nullptr); // the program's own layer
        const QString path = ::remoteSupport()->managerPath();
        setRemoteSupport(&fakeRemote());
        qunsetenv("QORVORT_REMOTE_DIR");
        QCOMPARE(path, expected);
    }
};

QORVORT_TEST(TestLoginForm)
#include "tst_loginform.moc"
