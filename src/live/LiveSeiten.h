#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

#include "live/LiveModell.h"

class tUebersetzer;

// The texts of one page language: "de" takes the German defaults (or german.ini), "en"
// english.ini, both from section "Live" of the translation folder.
class tLiveTexte {
public:
    tLiveTexte(const tUebersetzer& uebersetzer, QString sprache);
    QString T(const char* schluessel, const char* deutsch) const;
    // A fight status as the mats name it (section "KampfStatus").
    QString Status(int status) const;
    const QString& Sprache() const { return fSprache; }

private:
    const tUebersetzer& fUebersetzer;
    QString fSprache;
};

// Text for HTML and XML content and attribute values: & < > " ' as character references.
QString HtmlText(const QString& text);

// Whole pages: one inline style and one inline script, nothing fetched from elsewhere. The
// script asks for the page again with its validator every second and swaps the content in.
QByteArray UebersichtSeite(const tLiveTurnier& turnier, const std::vector<tLiveKlassenStand>& klassen,
                           const std::vector<int>& matten, const tLiveTexte& texte, const QString& etag);
QByteArray KlassenSeite(const tLiveTurnier& turnier, const tLiveKlasse& klasse, const QString& blattVersion,
                        const tLiveTexte& texte, const QString& etag);
QByteArray MattenSeite(const tLiveTurnier& turnier, const tLiveMatte& matte, const tLiveTexte& texte,
                       const QString& etag);
// 404, 400 and the "no data just now" page (503).
QByteArray FehlerSeite(int status, const tLiveTexte& texte);

// The header value of the pages' content security policy: only the page's own style and script.
QByteArray SeitenRichtlinie();

// The same content as JSON (UTF-8, keys in a fixed order).
QByteArray KlassenJson(const tLiveTurnier& turnier, const std::vector<tLiveKlassenStand>& klassen);
QByteArray KlasseJson(const tLiveKlasse& klasse);
QByteArray MatteJson(const tLiveMatte& matte);
