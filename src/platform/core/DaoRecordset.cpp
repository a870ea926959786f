/*
 * Serves table rows and SELECT results as a scrollable, editable recordset over SQLite, with a
 * lighter forward-only reader beside it. Opening a table turns the filter and sort texts into a
 * query with bound values; rows are then stepped on demand into a cache that positions, searches
 * and edits work on. The filter parser serves both the WHERE clause and the searches in memory.
 * Edits gather in a buffer and reach the database through Update, keyed by the rowid in column 0.
 */
#include "platform/core/DaoRecordset.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

sqlite3_stmt* DaoPrepare(sqlite3* db, const QString& sql, const QVariantList& params);

namespace {

// Operator takes the first entry that fits, so two-character signs stand before their
// one-character beginnings. With < first, <= would be read as < and the leftover = would fail as a
// value.
const QStringList kOperators = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("="),
                                QStringLiteral("<"), QStringLiteral(">")};

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'&';
}

// A field name as the design writes it: Field, [Field], Table.Field; the table part is dropped.
QString BareField(const QString& text)
{
    QString name = text;
    name.remove(u'[');
    name.remove(u']');
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot + 1) : name;
}

// Jet date literal #m/d/yyyy h:mm:ss# (or already ISO) to the stored ISO text.
std::optional<QString> DateLiteral(const QString& text)
{
    static const QRegularExpression us(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:\s+(\d{2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    // Groups of an absent time part capture nothing and turn into 0, so 3/14/2001 goes to
    // DaoDateText as 2001, 3, 14, 0, 0, 0.
    if (const auto m = us.match(text); m.hasMatch())
        return DaoDateText(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt(), m.captured(4).toInt(),
                           m.captured(5).toInt(), m.captured(6).toInt());
    if (const auto m = iso.match(text); m.hasMatch())
        return DaoDateText(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                           m.captured(5).toInt(), m.captured(6).toInt());
    return std::nullopt;
}

// Reads a filter text from left to right with one cursor, m_at. Field, Operator and Value return
// nothing when the token does not fit; the cursor may have moved by then, so a failed read ends
// the parse and is not retried. The text is held by reference and must outlive the lexer.
class FilterLexer
{
public:
    explicit FilterLexer(const QString& text) : m_text(text) {}

    // The design's generated filters wrap conditions in parentheses; with AND alone they carry no
    // meaning, so outside quotes they count as blanks.
    void SkipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at].isSpace() || m_text[m_at] == u'(' || m_text[m_at] == u')'))
            ++m_at;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_at >= m_text.size();
    }
    std::optional<QString> Field()
    {
        SkipBlanks();
        const qsizetype start = m_at;
        // A name may mix bracketed parts and plain characters, so [My Texts].TextID is one token;
        // inside brackets even blanks and operator signs belong to it.
        while (m_at < m_text.size()) {
            if (m_text[m_at] == u'[') {
                const qsizetype close = m_text.indexOf(u']', m_at);
                if (close < 0)
                    return std::nullopt;
                m_at = close + 1;
            } else if (IsIdentifierChar(m_text[m_at])) {
                ++m_at;
            } else {
                break;
            }
        }
        if (m_at == start)
            return std::nullopt;
        return BareField(m_text.mid(start, m_at - start));
    }
    std::optional<QString> Operator()
    {
        SkipBlanks();
        for (const QString& op : kOperators) {
            if (m_text.mid(m_at, op.size()) == op) {
                m_at += op.size();
                return op;
            }
        }
        if (m_text.mid(m_at, 4).compare(QStringLiteral("LIKE"), Qt::CaseInsensitive) == 0) {
            m_at += 4;
            return QStringLiteral("LIKE");
        }
        return std::nullopt;
    }
    std::optional<QVariant> Value()
    {
        SkipBlanks();
        if (m_at >= m_text.size())
            return std::nullopt;
        const QChar first = m_text[m_at];
        if (first == u'\'' || first == u'"') {
            QString value;
            // The opening quote decides which character closes; the other kind is plain text. A
            // doubled quote stands for one, so 'L''Aquila' gives L'Aquila.
            for (qsizetype i = m_at + 1; i < m_text.size(); ++i) {
                if (m_text[i] == first) {
                    if (i + 1 < m_text.size() && m_text[i + 1] == first) {
                        value += first;
                        ++i;
                        continue;
                    }
                    m_at = i + 1;
                    return value;
                }
                value += m_text[i];
            }
            return std::nullopt;
        }
        if (first == u'#') {
            const qsizetype close = m_text.indexOf(u'#', m_at + 1);
            if (close < 0)
                return std::nullopt;
            const auto date = DateLiteral(m_text.mid(m_at + 1, close - m_at - 1));
            if (!date)
                return std::nullopt;
            m_at = close + 1;
            return *date;
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.' || m_text[m_at] == u'-'
                                        || m_text[m_at] == u'+'))
            ++m_at;
        bool ok = false;
        const QString number = m_text.mid(start, m_at - start);
        // Whole numbers are tried first so that 12 stays an integer; 12.5, or a number too large
        // for 64 bits, becomes a double. A run such as 1-2, or an empty one, fits neither and
        // fails.
        if (const qlonglong whole = number.toLongLong(&ok); ok)
            return QVariant(whole);
        if (const double real = number.toDouble(&ok); ok)
            return QVariant(real);
        return std::nullopt;
    }
    bool And()
    {
        SkipBlanks();
        if (m_text.mid(m_at, 3).compare(QStringLiteral("AND"), Qt::CaseInsensitive) == 0 && m_at + 3 < m_text.size()
            && m_text[m_at + 3].isSpace()) {
            m_at += 3;
            return true;
        }
        return false;
    }

private:
    const QString& m_text;
    qsizetype m_at = 0;
};

std::optional<std::vector<DaoCondition>> ParseStrict(const QString& filter)
{
    const QString text = filter.trimmed();
    FilterLexer lexer(text);
    std::vector<DaoCondition> conditions;
    do {
        DaoCondition condition;
        const auto field = lexer.Field();
        const auto op = field ? lexer.Operator() : std::nullopt;
        const auto value = op ? lexer.Value() : std::nullopt;
        if (!value)
            return std::nullopt;
        conditions.push_back({*field, *op, *value});
    } while (lexer.And());
    // Text left over, such as OR and a second comparison, fails this parse; the rest is not
    // silently dropped.
    if (!lexer.AtEnd())
        return std::nullopt;
    return conditions;
}

bool IsNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// The LIKE of the design's filters with SQL's '%' and '_' (and Jet's '*' and '?').
bool LikeMatch(const QString& text, const QString& pattern)
{
    // Wildcards turn into their regex form and other characters are escaped, so the dot in 001.%
    // stays literal. The pattern must cover the whole text: 001% does not match X0014.
    QString regex;
    for (const QChar c : pattern) {
        if (c == u'%' || c == u'*')
            regex += QStringLiteral(".*");
        else if (c == u'_' || c == u'?')
            regex += u'.';
        else
            regex += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(regex),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

QVariant ColumnValue(sqlite3_stmt* stmt, int column)
{
    // The stored type of this very value decides, not the column's declared type. SQL NULL falls
    // to the default and gives an empty QVariant, which Matches recognises with isNull().
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default:
        return QVariant();
    }
}

} // namespace

std::optional<std::vector<DaoCondition>> ParseDaoFilter(const QString& filter)
{
    // The strict parse goes first because only it knows AND, doubled quotes, numbers and dates.
    // For OrtsName = 'L'Aquila' it reads 'L', finds Aquila' left over and gives up; the greedy
    // pattern below then runs to the last quote and gives L'Aquila.
    if (auto strict = ParseStrict(filter))
        return strict;
    // A value pasted into "Field = '%s'" without doubling its quotes.
    static const QRegularExpression single(
        QStringLiteral(R"(^\s*\(*\s*(\[?[\w.&]+\]?)\s*(<=|>=|<>|=|<|>|LIKE)\s*(['"])(.*)\3\s*\)*\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = single.match(filter); m.hasMatch())
        return std::vector<DaoCondition>{{BareField(m.captured(1)), m.captured(2).toUpper(), m.captured(4)}};
    return std::nullopt;
}

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_pDatabase(database) {}

CDaoRecordset::~CDaoRecordset()
{
    Close();
}

void CDaoRecordset::RequireOpen() const
{
    if (!m_open)
        throw CDaoException(QStringLiteral("the recordset is not open"));
}

// Expects a closed recordset with m_hidden already set: it overwrites m_stmt and appends to
// m_fields without clearing either. Loaded fetches the first row at once, so m_pos is 0
// afterwards, on a record or at EOF.
void CDaoRecordset::Prepare(const QString& sql, const QVariantList& params)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        throw CDaoException(QStringLiteral("the recordset has no open database"));
    m_stmt = DaoPrepare(m_pDatabase->Handle(), sql, params);
    m_open = true;
    m_done = false;
    const int columns = sqlite3_column_count(m_stmt);
    for (int i = m_hidden; i < columns; ++i)
        m_fields << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
    m_pos = 0;
    Loaded();
}

void CDaoRecordset::Open(int /*type*/, const QString& sql, int /*options*/)
{
    Close();
    const QString source = (sql.isEmpty() ? GetDefaultSQL() : sql).trimmed();
    // A SELECT runs as given: m_strFilter and m_strSort are not applied, and m_table stays empty,
    // which makes AddNew, Edit and Delete refuse it.
    if (source.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
        Prepare(source, {});
        return;
    }
    // rowid comes first so that column 0 of each cached row identifies the record for Update and
    // Delete.
    QString query = QStringLiteral("SELECT rowid, * FROM ") + DaoQuoteIdentifier(source);
    QVariantList params;
    if (!m_strFilter.trimmed().isEmpty()) {
        const auto conditions = ParseDaoFilter(m_strFilter);
        if (!conditions)
            throw CDaoException(QStringLiteral("unreadable filter: %1").arg(m_strFilter));
        QStringList where;
        // The operator can go into the text because the parser yields only entries of kOperators
        // or LIKE. TextID >= '001' AND Nr < 5 gives two ? marks and two params in the same order.
        for (const DaoCondition& c : *conditions) {
            where << DaoQuoteIdentifier(c.field) + u' ' + c.op + QStringLiteral(" ?");
            params << c.value;
        }
        query += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    if (!m_strSort.trimmed().isEmpty()) {
        QStringList order;
        // Each part is a field with an optional direction: "TextID desc, Nr" gives two items, the
        // first with DESC. An empty part, as after a trailing comma, is rejected.
        for (const QString& part : m_strSort.split(u',')) {
            QStringList words = part.trimmed().split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty() || words.size() > 2)
                throw CDaoException(QStringLiteral("unreadable sort: %1").arg(m_strSort));
            QString item = DaoQuoteIdentifier(BareField(words[0]));
            if (words.size() == 2) {
                const QString dir = words[1].toUpper();
                if (dir != QStringLiteral("ASC") && dir != QStringLiteral("DESC"))
                    throw CDaoException(QStringLiteral("unreadable sort: %1").arg(m_strSort));
                item += u' ' + dir;
            }
            order << item;
        }
        query += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    // Both are set before Prepare, which needs m_hidden for the field names and already calls
    // DoFieldExchange for the first record. If it throws, Close clears them again.
    m_table = source;
    m_hidden = 1;
    try {
        Prepare(query, params);
    } catch (...) {
        Close();
        throw;
    }
}

void CDaoRecordset::OpenQuery(const QString& select, const QVariantList& params)
{
    Close();
    Prepare(select, params);
}

// Also works on a closed recordset, which Open, OpenQuery and the destructor rely on. m_strFilter
// and m_strSort are kept and apply to the next Open on a table.
void CDaoRecordset::Close()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_open = false;
    m_done = false;
    m_table.clear();
    m_hidden = 0;
    m_fields.clear();
    m_rows.clear();
    m_deleted.clear();
    m_pos = -1;
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
}

// Fills the cache up to index and tells whether that row exists; a negative index fetches nothing
// and gives false. Until a caller needs the end, the result may be only partly read.
bool CDaoRecordset::FetchTo(long index)
{
    // m_done must stop the loop for good: stepping the reset statement would run the query again
    // from the start and cache its rows twice.
    while (static_cast<long>(m_rows.size()) <= index && !m_done) {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            std::vector<QVariant> row;
            const int columns = sqlite3_column_count(m_stmt);
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.push_back(ColumnValue(m_stmt, i));
            m_rows.push_back(std::move(row));
            m_deleted.push_back(false);
        } else if (rc == SQLITE_DONE) {
            m_done = true;
            // Keep no read transaction open: writers elsewhere must not wait for this recordset.
            sqlite3_reset(m_stmt);
        } else {
            m_done = true;
            throw CDaoException(QString::fromUtf8(sqlite3_errmsg(m_pDatabase->Handle())), rc);
        }
    }
    return index >= 0 && index < static_cast<long>(m_rows.size());
}

void CDaoRecordset::FetchAll()
{
    FetchTo(std::numeric_limits<long>::max() - 1);
}

void CDaoRecordset::Loaded()
{
    // Skips deleted rows forwards, then lets a derived recordset load the record it lands on. With
    // rows 0 to 2 and row 1 deleted, position 1 becomes 2; past the last row nothing is loaded.
    while (FetchTo(m_pos) && m_deleted[m_pos])
        ++m_pos;
    if (m_pos >= 0 && FetchTo(m_pos))
        DoFieldExchange(true);
}

bool CDaoRecordset::IsEOF()
{
    RequireOpen();
    // Position -1 is before the first record, not EOF. An empty result has position 0 and no row,
    // so it is at EOF at once.
    return !FetchTo(m_pos) && m_pos >= 0;
}

void CDaoRecordset::MoveNext()
{
    RequireOpen();
    if (IsEOF())
        throw CDaoException(QStringLiteral("no current record"));
    ++m_pos;
    Loaded();
}

void CDaoRecordset::MovePrev()
{
    RequireOpen();
    // Steps back at least once, and on over deleted rows. From 3, with rows 0 to 2 and row 2
    // deleted, it stops at 1. With no live row before it the position becomes -1 and nothing is
    // loaded.
    do {
        --m_pos;
    } while (m_pos >= 0 && FetchTo(m_pos) && m_deleted[m_pos]);
    if (m_pos < 0)
        m_pos = -1;
    else
        DoFieldExchange(true);
}

void CDaoRecordset::MoveFirst()
{
    RequireOpen();
    m_pos = 0;
    Loaded();
}

void CDaoRecordset::MoveLast()
{
    RequireOpen();
    FetchAll();
    // Goes one past the end so that MovePrev finds the last row not deleted, or -1 if there is
    // none.
    m_pos = static_cast<long>(m_rows.size());
    MovePrev();
}

long CDaoRecordset::GetRecordCount()
{
    RequireOpen();
    FetchAll();
    return static_cast<long>(std::count(m_deleted.begin(), m_deleted.end(), false));
}

int CDaoRecordset::FieldIndex(const QString& name) const
{
    // Case is ignored and a table part dropped, so texts.textid finds TextID. With duplicate
    // names, as a join can give, the first column wins.
    const QString bare = BareField(name);
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    throw CDaoException(QStringLiteral("no field %1").arg(name));
}

QString CDaoRecordset::GetFieldName(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw CDaoException(QStringLiteral("no field %1").arg(index));
    return m_fields[index];
}

const std::vector<QVariant>& CDaoRecordset::CurrentRow()
{
    RequireOpen();
    // Delete leaves the position on the deleted row, so this throws until the caller moves. The
    // returned reference holds only until FetchTo adds rows or the recordset is closed.
    if (!FetchTo(m_pos) || m_deleted[m_pos])
        throw CDaoException(QStringLiteral("no current record"));
    return m_rows[m_pos];
}

QVariant CDaoRecordset::GetFieldValue(int index)
{
    if (index < 0 || index >= m_fields.size())
        throw CDaoException(QStringLiteral("no field %1").arg(index));
    // During Edit or AddNew the pending values are read. The buffer has no rowid, hence m_hidden
    // is added only for the cached row.
    if (m_editMode != EditMode::None)
        return m_buffer[index];
    return CurrentRow()[index + m_hidden];
}

QVariant CDaoRecordset::GetFieldValue(const QString& name)
{
    return GetFieldValue(FieldIndex(name));
}

void CDaoRecordset::SetFieldValue(const QString& name, const QVariant& value)
{
    if (m_editMode == EditMode::None)
        throw CDaoException(QStringLiteral("SetFieldValue needs Edit or AddNew"));
    const int index = FieldIndex(name);
    m_buffer[index] = value;
    m_dirty[index] = true;
}

// Tests one cached row in memory; the caller must have fetched it. All conditions must hold, and a
// NULL field fails each of them, even <>.
bool CDaoRecordset::Matches(const std::vector<DaoCondition>& conditions, long row)
{
    for (const DaoCondition& c : conditions) {
        const QVariant value = m_rows[row][FieldIndex(c.field) + m_hidden];
        if (c.op == QStringLiteral("LIKE")) {
            if (value.isNull() || !LikeMatch(value.toString(), c.value.toString()))
                return false;
            continue;
        }
        if (value.isNull())
            return false;
        int order;
        // The filter value picks the comparison. Against the number 7 a stored text 007 is
        // converted and equal, while a text that is no number never matches; against the quoted
        // '7' both sides are compared as text, and 007 differs.
        if (IsNumeric(c.value) && (IsNumeric(value) || value.canConvert<double>())) {
            bool ok = false;
            const double left = value.toDouble(&ok);
            if (!ok)
                return false;
            const double right = c.value.toDouble();
            order = left < right ? -1 : (left > right ? 1 : 0);
        } else {
            order = value.toString().compare(c.value.toString());
        }
        const bool match = (c.op == QStringLiteral("=") && order == 0) || (c.op == QStringLiteral("<>") && order != 0)
            || (c.op == QStringLiteral("<") && order < 0) || (c.op == QStringLiteral("<=") && order <= 0)
            || (c.op == QStringLiteral(">") && order > 0) || (c.op == QStringLiteral(">=") && order >= 0);
        if (!match)
            return false;
    }
    return true;
}

bool CDaoRecordset::FindFrom(long start, const QString& filter)
{
    RequireOpen();
    const auto conditions = ParseDaoFilter(filter);
    if (!conditions)
        throw CDaoException(QStringLiteral("unreadable filter: %1").arg(filter));
    // Looks up the field names beforehand, so that an unknown field throws even if there is no row
    // to test.
    for (const DaoCondition& c : *conditions)
        FieldIndex(c.field);
    for (long row = std::max(0L, start); FetchTo(row); ++row) {
        if (!m_deleted[row] && Matches(*conditions, row)) {
            m_pos = row;
            DoFieldExchange(true);
            return true;
        }
    }
    return false;
}

bool CDaoRecordset::FindFirst(const QString& filter)
{
    return FindFrom(0, filter);
}

bool CDaoRecordset::FindNext(const QString& filter)
{
    return FindFrom(m_pos + 1, filter);
}

void CDaoRecordset::AddNew()
{
    RequireOpen();
    if (m_table.isEmpty())
        throw CDaoException(QStringLiteral("a query cannot be updated"));
    // The position stays where it is. Fields nobody sets stay out of the INSERT, so the table's
    // defaults apply to them.
    m_editMode = EditMode::AddNew;
    m_buffer.assign(m_fields.size(), QVariant());
    m_dirty.assign(m_fields.size(), false);
}

void CDaoRecordset::Edit()
{
    const std::vector<QVariant>& row = CurrentRow();
    if (m_table.isEmpty())
        throw CDaoException(QStringLiteral("a query cannot be updated"));
    m_buffer.assign(row.begin() + m_hidden, row.end());
    m_dirty.assign(m_fields.size(), false);
    m_editMode = EditMode::Edit;
}

void CDaoRecordset::CancelUpdate()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
}

void CDaoRecordset::Update()
{
    RequireOpen();
    if (m_editMode == EditMode::None)
        throw CDaoException(QStringLiteral("Update needs Edit or AddNew"));
    // Must come before the dirty flags are read: here a derived recordset puts its members into
    // the buffer. The edit mode is still set, so SetFieldValue works during the call.
    DoFieldExchange(false);
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_dirty[i]) {
            names << DaoQuoteIdentifier(m_fields[i]);
            values << m_buffer[i];
        }
    }
    const QString table = DaoQuoteIdentifier(m_table);
    const EditMode mode = m_editMode;
    if (mode == EditMode::AddNew) {
        if (names.isEmpty()) {
            m_pDatabase->Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            m_pDatabase->Execute(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                values);
        }
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& name : names)
            sets << name + QStringLiteral(" = ?");
        // The rowid is bound last, to the ? in WHERE, after the values of SET.
        values << m_rows[m_pos][0];
        m_pDatabase->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(u',')), values);
        // The cache follows only once the statement has run; if Execute throws, the cached row is
        // unchanged and the edit stays open.
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_dirty[i])
                m_rows[m_pos][i + m_hidden] = m_buffer[i];
    }
    CancelUpdate();
    // CancelUpdate has reset m_editMode, hence the saved mode. After AddNew the position has not
    // moved, so loading would put the old record into the members.
    if (mode == EditMode::Edit)
        DoFieldExchange(true);
}

void CDaoRecordset::Delete()
{
    CurrentRow();
    if (m_table.isEmpty())
        throw CDaoException(QStringLiteral("a query cannot be updated"));
    m_pDatabase->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(DaoQuoteIdentifier(m_table)),
                         {m_rows[m_pos][0]});
    // The row is only marked, since removing it would shift the indexes that m_pos and later
    // fetches count on.
    m_deleted[m_pos] = true;
}

CDaoRowReader::CDaoRowReader(CDaoDatabase& database, const QString& select, const QVariantList& params)
    : m_database(database)
{
    if (!database.IsOpen())
        throw CDaoException(QStringLiteral("the database is not open"));
    m_stmt = DaoPrepare(database.Handle(), select, params);
}

CDaoRowReader::~CDaoRowReader()
{
    sqlite3_finalize(m_stmt);
}

// After a false result another call would run the query from the start, because the statement has
// been reset. Column values belong to the row of the last call that returned true.
bool CDaoRowReader::Next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Done: no read transaction stays open for writers elsewhere.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        throw CDaoException(QString::fromUtf8(sqlite3_errmsg(m_database.Handle())), rc);
    return false;
}

qint64 CDaoRowReader::Integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString CDaoRowReader::Text(int column) const
{
    // Text is asked for before its length, because the call may convert the value and so change
    // the byte count. NULL gives a null pointer and length 0, hence an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QByteArray CDaoRowReader::Bytes(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArray(text, sqlite3_column_bytes(m_stmt, column));
}
