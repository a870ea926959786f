#pragma once

#include "platform/core/DaoRecordset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CFactorTexts;

// The TextID last set from three numbers; the factor-tree page reads it.
extern QString g_LastTextId;
// Told every text kind and TextID a writer looks up with CDao::FindText, found or not; empty by
// default. Lets a check list the texts a writer asks for.
extern std::function<void(int textKind, const QString& textId)> g_TextLookupWatch;

// Recordset over one interpretation-text table (fields TextID, Titel, Text) of a text database,
// filtered to one text. Lives for one call or one print or export job.
class CDao : public CDaoRecordset
{
public:
    // With a database the recordset works on it and the caller keeps it; otherwise a non-empty
    // path is opened here (CDaoException when that fails) and owned.
    CDao(CDaoDatabase* database, const QString& path);
    // A recordset whose FindText reads a chart's texts as the panes do, from the first database of
    // the chain that holds the factor; it opens nothing itself and is not opened.
    explicit CDao(CFactorTexts& texts);
    ~CDao() override;

    QString GetDefaultDBName() const override { return m_strPath; }
    QString GetDefaultSQL() const override;

    void SetTextKind(int textKind) { m_nTextKind = textKind; }
    int GetTextKind() const { return m_nTextKind; }
    // Chart kind 0-14 to its text kind; any other value leaves the text kind as it is.
    void SetChartKind(int chartKind);
    void SetFilterFromNumbers(int first, int second, int third);
    void SetTextId(int textKind, int first, int second, int third);
    void SetFilter(int textKind, const QString& textId);

    // Reads the first text of this TextID (in the table's order, as FindFirst would find it) into
    // the fields, straight through the table's TextID index; the recordset's position does not
    // move. For writers that look up thousands of texts in a large table and edit none. Over a
    // chain of databases the record comes from the first database that holds one.
    bool FindText(const QString& textId);

    // The title only when the body is not empty, so that callers skip such records.
    QString GetTitel() const;
    QString GetText() const { return m_Text; }

    QString m_TextID;
    QString m_Titel;
    QString m_Text;

protected:
    void DoFieldExchange(bool load) override;

private:
    friend class CFactorTexts;
    // The record of this TextID in this recordset's own database.
    bool ReadRecord(const QString& textId);

    int m_nTextKind = 2;
    QString m_strPath;
    CDaoDatabase* m_pOwnedDatabase = nullptr;
    CFactorTexts* m_pTexts = nullptr;
};

// Table of a text kind: 0-11 as the design numbers them; any other value the short interpretation.
QString TextTableName(int textKind);
// The eleven text tables, in the design's order.
QStringList TextTableNames();
// Creates the eleven text tables (TextID, Titel, Text) in a new database.
void CreateTextTables(CDaoDatabase& db);
// ";PWD=<n>": the group password for ".mdb" files, the edition password for all others.
QString TextDatabaseConnect(const QString& path);
// Tells the user, once per database and run, that the texts of that database cannot be read;
// the panes and pages then show no text.
void TellUnreadableTextDatabase(const QString& path, const QString& reason);
// A factor's title and text ("Titel", CR LF CR LF, "Text") from the database at path, by its three
// numbers or, when midpointId is given, by that TextID; empty without a database file or a record.
// An unreadable database is told (once) and reads as empty.
QString ReadFactorText(const QString& path, int textKind, const int numbers[3], const QString* midpointId);
// Whether a chart's text-database name is a plain file name, so that it stays in the folder.
bool IsTextDatabaseFileName(const QString& name);
// The chart's text database: folder + name when the name is a plain file name and that file can
// be read, else the edition default for the sex flag (non-zero male). The folder ends in '/'.
QString TextDatabasePath(const QString& folder, const QString& name, int sex);

// The user's text databases (groups made here) stand in the shared folder's "Textos/", the shipped
// editions in the program folder's, which is read-only to the program. Both end in '/'.
QString UserTextFolder();
QString ProgramTextFolder();
// The file of a text database by its file name: the user's folder first, then the program's; the
// edition default for the sex flag (non-zero male) when neither holds a readable file so named.
QString FindTextDatabase(const QString& name, int sex);
// The file names of the text databases of both folders, in name order, each once.
QStringList TextDatabaseNames();
// The file name of the edition for the sex flag (non-zero male).
QString EditionTextDatabase(int sex);
// Whether the database file lies in the program's text folder, which the program never writes.
bool IsProgramTextDatabase(const QString& path);
// The shipped database that a file of the user's text folder stands in for: the program folder's
// file of the same name, when there is one; empty otherwise.
QString ShippedTextDatabase(const QString& path);
// How the user is told which database a text came from: "su copia de NAME" for a user's copy of a
// shipped database, "la base de datos instalada NAME" in the program folder, "la base de datos
// NAME" otherwise.
QString TextDatabaseLabel(const QString& path);
// Where a factor's text of a chart is looked for, first to last: the chart's database; the
// shipped database it is the user's copy of; the edition for the sex flag, the user's copy before
// the shipped one. Each file once; files that do not exist are left out, except the first.
QStringList FactorTextDatabases(const QString& chartDatabase, int sex);

// One factor's record as the first database that holds it gives it.
struct FactorText
{
    QString title;   // [Titel] and [Text] as stored
    QString body;
    int source = -1; // index of that database in the list; -1 when none holds the factor
    QString firstUnreadable; // why the first database could not be read; empty when it could
    // Empty when the text came from the first database; otherwise says, in Spanish, which one
    // it came from and why the first gave none (no record, or unreadable and why).
    QString note;
    // "Titel", CR LF CR LF, "Text" as the panes show it; empty without a text.
    QString PaneText() const;
};

// A chart's texts as every reader takes them (the data and HTML pages, the printout, the export):
// a factor's record from the first database of the list (FactorTextDatabases) that holds one. A
// record decides even when empty: an emptied record of a user's copy hides the shipped text. Each
// database is opened once, when first asked, and stays open while this object lives; an entry
// without a file is passed over, and so is a database that cannot be read, whose reason is kept.
class CFactorTexts
{
public:
    explicit CFactorTexts(QStringList databases);
    ~CFactorTexts();
    CFactorTexts(const CFactorTexts&) = delete;
    CFactorTexts& operator=(const CFactorTexts&) = delete;

    // The factor's record in the table of textKind, with the index of the database that gave it
    // and, from another than the first, the note that says where it came from.
    FactorText Find(int textKind, const QString& textId);

    // Why the database at that index of the list could not be read, when it could not.
    QString Reason(int index) const;
    // "path: reason" of the first database of the list that could not be read, the first one
    // counting as unreadable when its file is missing; empty while nothing was asked.
    QString Unreadable() const;
    // Whether a factor asked for had a text (a record with a body).
    bool AnyText() const { return m_anyText; }

private:
    // The recordset over the database at index; null when there is no file or it cannot be read.
    CDao* Open(int index);

    QStringList m_databases;
    std::vector<std::unique_ptr<CDao>> m_open;
    std::vector<QString> m_reasons;
    std::vector<bool> m_tried;
    bool m_asked = false;
    bool m_anyText = false;
};

// Looks the factor up (by its three numbers, or by midpointId when given) as CFactorTexts does; a
// database that cannot be read is told once.
FactorText LookUpFactorText(const QStringList& databases, int textKind, const int numbers[3],
                            const QString* midpointId);
