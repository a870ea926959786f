/*
 * Opens, creates and checks SQLite database files and runs statements on them, reporting engine
 * errors as CDaoException with the engine's code. Open looks at the file header before the engine
 * sees the file; Open and Create then share OpenWithFlags, which drops an earlier connection, sets
 * the lock wait and proves the file readable with a small query. Statements are compiled and bound
 * by DaoPrepare, whose caller must finalize them. DaoCheckFile runs the same path on a temporary
 * read-only connection and turns the outcome into a file state.
 */
#include "platform/core/DaoDatabase.h"
#include "platform/core/SystemReason.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// The fixed header of a database file: its magic, the page size and the page count the file
// claims. A file cut short (an interrupted copy) is refused at once; the engine would only
// notice when a query reaches a missing page.
constexpr int kHeaderBytes = 100;
constexpr int kReaderBusyMs = 250;
constexpr int kWriterBusyMs = 2000;
constexpr char kHeaderMagic[] = "SQLite format 3";

// Reads an unsigned number stored with its highest byte first: the bytes 0x10 0x00 give 4096. The
// result holds 32 bits, so count must not exceed 4, and the caller ensures that the bytes exist.
// The quint8 cast keeps bytes above 0x7F from being sign-extended.
quint32 BigEndian(const QByteArray& bytes, int offset, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

struct HeaderProblem
{
    int code = SQLITE_OK;
    QString text;
};

// SQLITE_OK when the file may be a whole database (an empty file is one to the engine).
HeaderProblem CheckHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {}; // the engine's open reports why
    const qint64 size = file.size();
    if (size == 0)
        return {};
    // The length test comes first because the fields read below reach up to byte 95. sizeof counts
    // the terminating zero of the magic, which is part of the 16 bytes compared.
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes || !header.startsWith(QByteArray(kHeaderMagic, sizeof kHeaderMagic)))
        return {SQLITE_NOTADB, QStringLiteral("file is not a database")};
    // The two-byte field cannot hold 65536, so the format writes that page size as 1.
    quint64 pageSize = BigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = BigEndian(header, 28, 4);
    // The page count is only kept up to date when these two counters agree.
    const bool countValid = BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
    // With 4096-byte pages and a count of 10, a file below 40960 bytes is refused, while a longer
    // one passes. The product is formed in 64 bits, as large databases exceed 32.
    if (countValid && pages != 0 && quint64(size) < pageSize * pages)
        return {SQLITE_CORRUPT, QStringLiteral("the file is shorter than its %1 pages").arg(pages)};
    return {};
}

} // namespace

CDaoException::CDaoException(const QString& message, int engineCode)
    : std::runtime_error(message.toStdString()), m_strError(message), m_nEngineCode(engineCode)
{
}

CDaoDatabase::~CDaoDatabase()
{
    Close();
}

void CDaoDatabase::OpenWithFlags(const QString& path, int flags)
{
    Close();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    // The engine usually hands back a handle even when opening fails. Its message must be copied
    // before the close, which is needed to free the handle.
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw CDaoException(QStringLiteral("%1: %2").arg(path, message), rc);
    }
    m_db = db;
    m_path = path;
    // A reader waits briefly for a writer of another program: the atlas is looked up on every
    // recalculation, and a held lock must not stall each one for long.
    const int busyMs = (flags & SQLITE_OPEN_READONLY) ? kReaderBusyMs : kWriterBusyMs;
    const int openMs = m_openLockWaitMs >= 0 ? m_openLockWaitMs : busyMs;
    // The override serves one open only. It is cleared before the query below, so it is used up
    // even if that query throws.
    m_openLockWaitMs = -1;
    sqlite3_busy_timeout(m_db, openMs);
    // A file that is not a database must fail here, not at the first query of a caller.
    try {
        // SQLite opens files lazily; this query makes it read the schema, and so meet a foreign
        // lock while the openMs wait applies.
        Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        // Leaves the object closed, so IsOpen is false after a failed open.
        Close();
        throw;
    }
    if (openMs != busyMs)
        sqlite3_busy_timeout(m_db, busyMs);
}

void CDaoDatabase::Open(const QString& path, bool exclusive, bool readOnly, const QString& connect)
{
    if (!QFileInfo(path).isFile())
        throw CDaoException(QStringLiteral("%1: no such database file").arg(path), SQLITE_CANTOPEN);
    if (const HeaderProblem problem = CheckHeader(path); problem.code != SQLITE_OK)
        throw CDaoException(QStringLiteral("%1: %2").arg(path, problem.text), problem.code);
    OpenWithFlags(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    m_connect = connect;
    if (exclusive)
        Execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
}

void CDaoDatabase::Create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw CDaoException(QStringLiteral("%1: the file already exists").arg(path), SQLITE_CANTOPEN);
    OpenWithFlags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void CDaoDatabase::Close()
{
    if (m_db) {
        // With statements still unfinalized, sqlite3_close_v2 defers the real close until the last
        // of them is finalized.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

namespace {

// Binds one value by its stored type; index counts from 1, as SQLite numbers parameters. Types
// without a case of their own, such as strings, go in as UTF-8 text, or as NULL when the variant
// is null.
void BindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because the local
        // array ends before the statement runs.
        rc = sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
            break;
        }
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throw CDaoException(QString::fromUtf8(sqlite3_errmsg(db)), rc);
}

} // namespace

// Shared with the recordset: prepares and binds, throwing on any engine error.
sqlite3_stmt* DaoPrepare(sqlite3* db, const QString& sql, const QVariantList& params)
{
    if (!db)
        throw CDaoException(QStringLiteral("the database is not open"));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // The null last argument discards the position of any remaining text, so only the first
    // statement in sql is compiled.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        throw CDaoException(message, rc);
    }
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        sqlite3_finalize(stmt);
        throw CDaoException(QStringLiteral("%1 values for %2 parameters")
                                .arg(params.size())
                                .arg(sqlite3_bind_parameter_count(stmt)));
    }
    try {
        for (int i = 0; i < params.size(); ++i)
            BindValue(db, stmt, i + 1, params[i]);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    // Ownership passes to the caller, who must finalize the statement.
    return stmt;
}

void CDaoDatabase::Execute(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = DaoPrepare(m_db, sql, params);
    int rc;
    // Stepping until no row is left completes the statement; rows it yields are dropped.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw CDaoException(QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
}

// The name is bound as a value, so it is passed plain, without DaoQuoteIdentifier. Views count as
// tables here.
bool CDaoDatabase::TableExists(const QString& table) const
{
    sqlite3_stmt* stmt = DaoPrepare(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?"),
                                    {table});
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

QString DaoReasonText(const CDaoException& e)
{
    return SqliteErrorReason(e.m_nEngineCode, e.m_strError);
}

DaoFileState DaoCheckFile(const QString& path, const QString& requiredTable)
{
    const QFileInfo info(path);
    // exists() follows links, so a link to a missing target needs the second test; it then fails
    // isFile and counts as damaged.
    if (!info.exists() && !info.isSymLink())
        return DaoFileState::Unavailable;
    if (!info.isFile())
        return DaoFileState::Damaged;
    try {
        CDaoDatabase db;
        db.Open(path, false, true);
        return db.TableExists(requiredTable) ? DaoFileState::Usable : DaoFileState::Damaged;
    } catch (const CDaoException& e) {
        // The low byte of an extended code is its primary code: 267 & 0xff gives 11,
        // SQLITE_CORRUPT.
        switch (e.m_nEngineCode & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CORRUPT:
        case SQLITE_EMPTY:
            return DaoFileState::Damaged;
        default:
            return DaoFileState::Unavailable;
        }
    }
}

// Brackets are removed only as a pair, and inner quotes are doubled so they cannot end the name:
// [a"b] becomes "a""b" with its outer quotes.
QString DaoQuoteIdentifier(const QString& name)
{
    QString bare = name.trimmed();
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    bare.replace(u'"', QStringLiteral("\"\""));
    return u'"' + bare + u'"';
}

// Zero padding gives years 0 to 9999 a fixed width, which text sorting relies on: 1850, 3, 7 gives
// 1850-03-07 00:00:00. The fields are not range-checked.
QString DaoDateText(int year, int month, int day, int hour, int minute, int second)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}
