#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

struct sqlite3;

// Raised for every failure of the database engine: a missing file, a bad query, a refused write.
class CDaoException : public std::runtime_error
{
public:
    CDaoException(const QString& message, int engineCode = 0);
    QString m_strError;
    int m_nEngineCode = 0;
};

// A database file (the design's Jet files are SQLite files here; the names stay).
class CDaoDatabase
{
public:
    CDaoDatabase() = default;
    ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens an existing file; a missing file is an error, never silently created. The connect
    // string (";PWD=...") is accepted for the design's callers and has no meaning for SQLite.
    void Open(const QString& path, bool exclusive = false, bool readOnly = false, const QString& connect = {});
    // The next Open waits at most this long for another program's lock instead of the usual
    // wait (0: not at all); later queries wait as usual.
    void SetOpenLockWait(int ms) { m_openLockWaitMs = ms; }
    // Creates a new, empty database file; an existing file is an error.
    void Create(const QString& path);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    QString GetName() const { return m_path; }
    QString GetConnect() const { return m_connect; }

    // Runs one statement with bound values ('?' placeholders); no result rows.
    void Execute(const QString& sql, const QVariantList& params = {});
    bool TableExists(const QString& table) const;

    sqlite3* Handle() const { return m_db; }

private:
    void OpenWithFlags(const QString& path, int flags);

    sqlite3* m_db = nullptr;
    int m_openLockWaitMs = -1;
    QString m_path;
    QString m_connect;
};

// The reason of a failure in Spanish words for a message: "no es una base de datos válida",
// "está bloqueado por otro programa", ... (see SqliteErrorReason).
QString DaoReasonText(const CDaoException& e);

// What a database file at a path is good for, tried without changing it.
enum class DaoFileState {
    Usable,       // opens and holds the table
    Damaged,      // not a regular file, not a database, cut short, or without the table
    Unavailable,  // missing, locked or not readable now: nothing says the file itself is bad
};
DaoFileState DaoCheckFile(const QString& path, const QString& requiredTable);

// Quotes a table or field name for SQL ("Komposit_&_KombinTexte" needs it); accepts the
// design's bracketed form "[Name]".
QString DaoQuoteIdentifier(const QString& name);
// Dates are stored as ISO text, which sorts correctly before 1899 too.
QString DaoDateText(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
