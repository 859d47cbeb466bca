#pragma once
#include <QHostAddress>
#include <QString>
#include <QStringList>

class Tdm1;

// "turnova-live <db.udl> [--listen <address>:<port>] [--translations <folder>]".
struct tLiveOptionen {
    QString UdlDatei;
    QHostAddress Adresse = QHostAddress(QHostAddress::LocalHost);
    quint16 Port = 8080;
    QString Uebersetzungen; // empty: looked for beside the program

    // Fehler holds the text when the arguments are wrong.
    static tLiveOptionen AusArgumenten(const QStringList& argumente, QString& fehler);
};

// Empty when the database's schema is the one this program reads; else the text that says why
// not (older: the mats have not upgraded it yet; newer: this program is too old).
QString LiveVersionPruefen(Tdm1& dm);

// The translation folder: the given one, else the first of the folders an installation or a
// build puts beside the program that holds english.ini.
QString LiveUebersetzungsOrdner(const QString& gegeben, const QString& programmOrdner);
