#include "platform/core/DaoDatabase.h"

#include <QFileInfo>

#include <sqlite3.h>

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
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw CDaoException(QStringLiteral("%1: %2").arg(path, message), rc);
    }
    m_db = db;
    m_path = path;
    sqlite3_busy_timeout(m_db, 2000);
    // A file that is not a database must fail here, not at the first query of a caller.
    try {
        Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        Close();
        throw;
    }
}

void CDaoDatabase::Open(const QString& path, bool exclusive, bool readOnly, const QString& connect)
{
    if (!QFileInfo(path).isFile())
        throw CDaoException(QStringLiteral("%1: no such database file").arg(path), SQLITE_CANTOPEN);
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
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

namespace {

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
    return stmt;
}

void CDaoDatabase::Execute(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = DaoPrepare(m_db, sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw CDaoException(QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
}

bool CDaoDatabase::TableExists(const QString& table) const
{
    sqlite3_stmt* stmt = DaoPrepare(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?"),
                                    {table});
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

QString DaoQuoteIdentifier(const QString& name)
{
    QString bare = name.trimmed();
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    bare.replace(u'"', QStringLiteral("\"\""));
    return u'"' + bare + u'"';
}

QString DaoDateText(int year, int month, int day, int hour, int minute, int second)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}
