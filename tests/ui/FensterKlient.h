#pragma once
#include <QTableWidget>
#include <memory>

#include "app/Settings.h"
#include "db/Sperren.h"
#include "progress/PoolPlatzierung.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "ui/KampftafelForm.h"
#include "ui/ListenfuehrungForm.h"

class tUhr;

// One list-keeping client with its main window on a database: scripted dialogs, the shipped
// language files in the given language, its own locks and scoreboard. The fight clocks run on uhr
// when given.
struct tFensterKlient {
    tFensterKlient(const tTestDatenbank& db, const QString& produktcode, tUhr* uhr = nullptr,
                   const QString& sprachCode = QStringLiteral("DE"), const QString& installationsOrdner = QString())
        : u(db.Klient(), produktcode), sperren(u.k->dm, u.k->meldungen, produktcode, produktcode) {
        u.k->uebersetzer.SetTranslationPath(QStringLiteral(TURNOVA_SOURCE_DIR "/translations"));
        u.k->uebersetzer.SetSprachCode(sprachCode);
        settings.ErsterTNColorScreen = 1;  // red
        settings.ZweiterTNColorScreen = 0; // blue
        kontext.installationsOrdner = installationsOrdner;
        w = std::make_unique<TListenfuehrungForm>(kontext, pools, nullptr, uhr);
        w->SetKampftafel(&tafel);
    }
    tScriptedUi& ui() { return u.k->ui; }
    Tdm1& dm() { return u.k->dm; }

    tKampfCacheUmfeld u;
    tSettings settings{QString()};
    tSperren sperren;
    tClientKontext kontext = u.Kontext(settings, sperren);
    tPoolPlatzierung pools;
    TKampftafelForm tafel;
    std::unique_ptr<TListenfuehrungForm> w;
};

// The row of a fight in the list, -1 when it has none.
inline int Zeile(QTableWidget* g, int kampfNr) {
    for (int z = 0; z < g->rowCount(); ++z)
        if (g->item(z, 0) && g->item(z, 0)->text() == QString::number(kampfNr))
            return z;
    return -1;
}
