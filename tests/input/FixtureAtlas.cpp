/*
 * Builds a small atlas database in one pass and hands back its path. The file is created first,
 * then fixed statements make the tables and fill continents and countries, and a loop adds the
 * places last. Rows are tied by number: a place names its country, and a country its continent.
 */
#include "FixtureAtlas.h"

#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"

#include <QDir>

QString CreateFixtureAtlas(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("wfixture.mdb"));
    CDaoDatabase db;
    db.Create(path);
    // The statements run in this order, since an index or an insert needs its table to exist
    // already.
    for (const char* sql : {
             "CREATE TABLE Kontinent_ESP (KontinentNummer INTEGER PRIMARY KEY, KontinentName TEXT NOT NULL)",
             "CREATE TABLE Laender_ESP (LandNummer INTEGER PRIMARY KEY, LandName TEXT NOT NULL, "
             "KontNummer INTEGER NOT NULL, LandCode TEXT)",
             "CREATE TABLE Zeitzonen (ZZonenNummer INTEGER PRIMARY KEY, ZZonenCode TEXT NOT NULL UNIQUE, "
             "ZZonenText TEXT, PLUSMIN TEXT NOT NULL, ZUnterschied TEXT NOT NULL)",
             "CREATE TABLE Orte (OrtsNummer INTEGER PRIMARY KEY AUTOINCREMENT, OrtsName TEXT NOT NULL, "
             "LandNummer INTEGER NOT NULL, TTNummer INTEGER NOT NULL, Breitengrad TEXT NOT NULL, "
             "Laengengrad TEXT NOT NULL, Suchname TEXT NOT NULL)",
             "CREATE INDEX Orte_Suchname ON Orte (Suchname)",
             "INSERT INTO Kontinent_ESP VALUES (2, 'América'), (4, 'Europa'), (5, 'Oceanía')",
             "INSERT INTO Laender_ESP VALUES (724, 'España', 4, 'ES'), (170, 'Colombia', 2, 'CO'), "
             "(380, 'Italia', 4, 'IT'), (296, 'Kiribati', 5, 'KI'), (840, 'Estados Unidos', 2, 'US'), (620, 'Portugal', 4, 'PT')",
         })
        db.Execute(QString::fromUtf8(sql));
    struct Place
    {
        int number;
        const char* name;
        int country;
        const char* latitude;
        const char* longitude;
    };
    // The numbers are written out, although the column could assign them, because the constants in
    // FixturePlace refer to them.
    const Place places[] = {
        {1, "Madrid", 724, "40N25", "003W42"},        {2, "Madrid Centro", 724, "40N25", "003W42"},
        {3, "Madridejos", 724, "39N28", "003W32"},    {4, "Madrid", 170, "04N44", "074W16"},
        {5, "Ávila", 724, "40N39", "004W42"},         {6, "Avila Beach", 840, "35N11", "120W44"},
        {7, "Ceuta", 724, "35N53", "005W19"},         {8, "L'Aquila", 380, "42N21", "013O24"},
        {9, "Banana", 296, "01N59", "157W24"},        {10, "Banana Village", 296, "01N59", "157W22"},
        {11, "500 Millas", 840, "30N00", "090W00"},   {12, "5000 Palmas", 840, "30N00", "091W00"},
        {13, "Madeira", 620, "32N39", "016W55"},
    };
    for (const Place& p : places) {
        const QString name = QString::fromUtf8(p.name);
        // Bound values let the apostrophe of L'Aquila through without escaping. The last column,
        // Suchname, holds the name as folded by FoldPlaceName, so it follows any change to that
        // function.
        db.Execute(QStringLiteral("INSERT INTO Orte VALUES (?, ?, ?, 1, ?, ?, ?)"),
                   {p.number, name, p.country, p.latitude, p.longitude, FoldPlaceName(name)});
    }
    return path;
}
