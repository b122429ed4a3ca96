#pragma once
// The real main window over a fresh database, logged in and in slip mode, for the tests that drive
// the entry form as the clerk does: through the menus, the toolbars and the keys.
#include "app/KeyedToolBar.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "slips/SlipControls.h"
#include "slips/ui/EntryForm.h"
#include "slips/ui/InfoWindow.h"
#include "support/LargeDatabase.h"
#include "support/TestSession.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

QString largeDatabase()
{
    QString error;
    if (!LargeDatabase::ensure(&error))
        qWarning().noquote() << "large test database:" << error;
    return LargeDatabase::path();
}

struct EntryFormFixture
{
    TestSession t;
    std::unique_ptr<MainWindow> w;

    // With `largeTable` the database starts as the shared one of 100,000 demo slips.
    explicit EntryFormFixture(const QString& division = QStringLiteral("Administrator"), bool largeTable = false)
        : t(largeTable ? largeDatabase() : QString())
    {
        t.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        t.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        t.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("41"));
        t.setSetting(QStringLiteral("pnbp"), QStringLiteral("0"));
        // The one office this form's slips are typed for, as on a fresh database.
        t.db().exec(QStringLiteral("DELETE FROM KODK"));
        t.db().exec(QStringLiteral("INSERT INTO KODK VALUES ('2026-01-01', 1, '040300', 'TG PRIOK', 'KPU040300', "
                                   "'KPU BEA DAN CUKAI TANJUNG PRIOK')"));
        t.addUser(QStringLiteral("u"), QStringLiteral("Sandi-Uji-1"), division, QStringLiteral("Siti ") + division);
    }

    // Shows the window, logs in, and opens the entry form as "&SSPCP".
    bool start()
    {
        w = std::make_unique<MainWindow>(t.session());
        w->resize(1280, 800);
        w->load();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return false;
        w->loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("u"));
        w->loginWindow()->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Sandi-Uji-1"));
        QTest::mouseClick(w->loginWindow()->findChild<QPushButton*>(QStringLiteral("cmdMasuk")), Qt::LeftButton);
        if (t.session().userId.isEmpty())
            return false;
        w->menuItem(QStringLiteral("msspcp"))->trigger();
        return form() != nullptr;
    }

    EntryForm* form() const { return w->findChild<EntryForm*>(QStringLiteral("fsspcp2")); }
    QLineEdit* box(const QString& name) const { return form()->findChild<QLineEdit*>(name); }
    QString text(const QString& name) const { return form()->fieldText(name); }
    void keys(const char* sequence) { QTest::keySequence(w.get(), QKeySequence(QString::fromLatin1(sequence))); }
    void button(const char* key) { w->recordToolBar()->action(QString::fromLatin1(key))->trigger(); }
    bool buttonOn(const char* key) const { return w->recordToolBar()->action(QString::fromLatin1(key))->isEnabled(); }
    QString pageLabel() const { return form()->findChild<QLabel*>(SlipControls::PageLabel)->text(); }

    // Types into a box as the clerk does and leaves it with Enter.
    void type(const QString& name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    }

    // A complete import slip of payment code 1, typed over what "Baru" proposed.
    void typeCompleteSlip(const QString& ntb)
    {
        type(SlipControls::Office, QStringLiteral("040300"));
        type(SlipControls::PayerNpwp, QStringLiteral("012345678901000"));
        type(QStringLiteral("txtNAM_IM"), QStringLiteral("pt contoh makmur"));
        type(QStringLiteral("txtALA1_IM"), QStringLiteral("jl. enggano 12"));
        type(QStringLiteral("txtKOD_IM"), QStringLiteral("040300"));
        type(QStringLiteral("txtREG_IM"), QStringLiteral("123456"));
        type(QStringLiteral("txtTAN_AP"), QStringLiteral("20260215"));
        type(QStringLiteral("txtNOM_AP"), QStringLiteral("654321"));
        type(SlipControls::levy(1), QStringLiteral("1500000"));
        if (!ntb.isEmpty())
            type(SlipControls::Ntb, ntb);
    }

    InfoWindow* info() const { return form()->infoWindow(); }
    int slips() { return t.db().scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toInt(); }
    QString column(const QString& car, const char* name)
    {
        return t.db().lookup(QStringLiteral("SELECT %1 FROM SSPCP WHERE CAR=?").arg(QLatin1String(name)), {car});
    }
};

} // namespace
