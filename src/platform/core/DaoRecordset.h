#pragma once

#include "platform/core/DaoDatabase.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

struct sqlite3_stmt;

// Open types of the design; a table or a query may be opened with any of them here.
inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;

// One condition list of a filter text such as "TextID = '001014000'": the field and the value
// are taken apart so that the value is bound, never pasted into SQL.
struct DaoCondition
{
    QString field;
    QString op; // =, <>, <, <=, >, >=, LIKE
    QVariant value;
};

// Parses a filter text: conditions joined by AND; values in single or double quotes, numbers or
// #date# literals (month/day/year, stored as ISO text). A single comparison whose quoted value
// holds unescaped quotes ("OrtsName = 'L'Aquila'") takes the value up to the last quote.
// Returns nothing for a text it cannot read.
std::optional<std::vector<DaoCondition>> ParseDaoFilter(const QString& filter);

class CDaoRecordset
{
public:
    explicit CDaoRecordset(CDaoDatabase* database = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    virtual QString GetDefaultDBName() const { return {}; }
    virtual QString GetDefaultSQL() const { return {}; }

    // Opens a table (its name, bracketed or not) or a SELECT; empty sql takes GetDefaultSQL().
    // On a table, m_strFilter and m_strSort apply and the records can be edited.
    void Open(int type = dbOpenDynaset, const QString& sql = {}, int options = 0);
    // Opens a SELECT with bound values for its '?' placeholders (read only).
    void OpenQuery(const QString& select, const QVariantList& params = {});
    void Close();
    bool IsOpen() const { return m_stmt != nullptr || m_open; }

    bool IsEOF();
    bool IsBOF() const { return m_pos < 0; }
    void MoveNext();
    void MovePrev();
    void MoveFirst();
    void MoveLast();
    long GetRecordCount();

    // Position on the first (next) record, from the start (after the current one), that matches
    // the filter; false leaves the position unchanged.
    bool FindFirst(const QString& filter);
    bool FindNext(const QString& filter);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    QString GetFieldName(int index) const;
    QVariant GetFieldValue(int index);
    QVariant GetFieldValue(const QString& name);
    void SetFieldValue(const QString& name, const QVariant& value);

    QString m_strFilter;
    QString m_strSort;

protected:
    // Moves the current record into the members of a derived recordset (load) or the members
    // into the edit buffer before Update (store).
    virtual void DoFieldExchange(bool /*load*/) {}

    CDaoDatabase* m_pDatabase = nullptr;

private:
    enum class EditMode { None, Edit, AddNew };

    void RequireOpen() const;
    void Prepare(const QString& sql, const QVariantList& params);
    bool FetchTo(long index);
    void FetchAll();
    void Loaded();
    int FieldIndex(const QString& name) const;
    bool Matches(const std::vector<DaoCondition>& conditions, long row);
    bool FindFrom(long start, const QString& filter);
    const std::vector<QVariant>& CurrentRow();

    sqlite3_stmt* m_stmt = nullptr;
    bool m_open = false;
    bool m_done = false;
    QString m_table; // set when opened on a table: records are editable
    int m_hidden = 0; // 1 on tables: column 0 of each row is the rowid
    QStringList m_fields;
    std::vector<std::vector<QVariant>> m_rows; // fetched so far; column 0 is the rowid on tables
    std::vector<bool> m_deleted;
    long m_pos = -1;
    EditMode m_editMode = EditMode::None;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_dirty;
};

// One forward pass over the rows of a SELECT with bound values, read straight from the engine:
// for reading many rows once, without the recordset's copy of every field. CDaoException on any
// engine error.
class CDaoRowReader
{
public:
    CDaoRowReader(CDaoDatabase& database, const QString& select, const QVariantList& params = {});
    ~CDaoRowReader();
    CDaoRowReader(const CDaoRowReader&) = delete;
    CDaoRowReader& operator=(const CDaoRowReader&) = delete;

    // Steps to the next row; false after the last.
    bool Next();
    qint64 Integer(int column) const;
    QString Text(int column) const;
    // A text column's bytes as stored (UTF-8).
    QByteArray Bytes(int column) const;

private:
    CDaoDatabase& m_database;
    sqlite3_stmt* m_stmt = nullptr;
};
