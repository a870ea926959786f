/*
 * Looks up interpretation texts in SQLite databases, the text kind choosing the table and the
 * TextID the record, and works out which database files to ask. LookUpFactorText passes a list of
 * paths to CFactorTexts, whose Find opens them in order through CDao and stops at the first
 * record. A CDao reads either one database or, through FindText, such a list. Failures in a list
 * become reasons that are shown or added to a note, while a CDao on its own database throws. The
 * last TextID, the databases already reported and those found locked are remembered for the whole
 * run.
 */
#include "input/Dao.h"

#include "input/InputIds.h"
#include "input/TextKeys.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/core/PlatformStringIds.h"
#include "platform/core/RegularFile.h"
#include "platform/core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <sqlite3.h>

QString g_LastTextId;
std::function<void(int, const QString&)> g_TextLookupWatch;

namespace {

// Indexed by text kind. Kinds 5 and 8 share TransitTexte.
const char* const kTables[] = {"KurzdeutungTexte", "BerufsTexte",    "AstroTexte",     "SolarTexte",
                               "LunarTexte",       "TransitTexte",   "SynastrieTexte", "Komposit_&_KombinTexte",
                               "TransitTexte",     "SekDirectionTexte", "SonnenbogenTexte", "HalbsummeTexte"};

} // namespace

QString TextTableName(int textKind)
{
    if (textKind < 1 || textKind > 11)
        textKind = 0;
    return QString::fromLatin1(kTables[textKind]);
}

QStringList TextTableNames()
{
    QStringList names;
    for (int kind = 0; kind <= 11; ++kind)
        if (kind != 8)
            names << TextTableName(kind);
    return names;
}

void CreateTextTables(CDaoDatabase& db)
{
    for (const QString& table : TextTableNames()) {
        // The name has to be quoted because one table has an ampersand in it. The index is not
        // unique, so a TextID may occur more than once; ReadRecord settles which record counts.
        const QString name = DaoQuoteIdentifier(table);
        db.Execute(QStringLiteral("CREATE TABLE %1 (TextID TEXT, Titel TEXT, Text TEXT)").arg(name));
        db.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (TextID)").arg(DaoQuoteIdentifier(table + "_TextID"), name));
    }
}

QString TextDatabaseConnect(const QString& path)
{
    const bool group = QFileInfo(path).suffix() == QLatin1String("mdb");
    return QStringLiteral(";PWD=%1").arg(group ? InputIds::kGroupTextPassword : InputIds::kEditionTextPassword);
}

void TellUnreadableTextDatabase(const QString& path, const QString& reason)
{
    static QSet<QString> told;
    if (told.contains(path))
        return;
    // Noted before the message opens: a modal box may run its own event loop, and a repaint asking
    // for the same text would otherwise open a second one.
    told.insert(path);
    AfxMessageBox(QStringLiteral("No se puede leer la base de datos de textos %1.\n%2").arg(path, reason),
                  MB_OK | MB_ICONEXCLAMATION);
}

namespace {

QString CapitalizedFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString ReasonOf(const std::exception& error)
{
    if (const auto* dao = dynamic_cast<const CDaoException*>(&error))
        return DaoReasonText(*dao);
    return QString::fromLocal8Bit(error.what());
}

} // namespace

QString ReadFactorText(const QString& path, int textKind, const int numbers[3], const QString* midpointId)
{
    return LookUpFactorText({path}, textKind, numbers, midpointId).PaneText();
}

QString FactorText::PaneText() const
{
    // A title without a body is no text, as the writers skip such records too.
    if (body.isEmpty())
        return QString();
    return title + QStringLiteral("\r\n\r\n") + body;
}

// The three vectors run parallel to m_databases. Their sizes are read from the member, not from
// the moved-from parameter, which works only while m_databases is declared first in the class.
CFactorTexts::CFactorTexts(QStringList databases)
    : m_databases(std::move(databases)), m_open(std::size_t(m_databases.size())),
      m_reasons(std::size_t(m_databases.size())), m_tried(std::size_t(m_databases.size()), false)
{
}

CFactorTexts::~CFactorTexts() = default;

CDao* CFactorTexts::Open(int index)
{
    const auto i = std::size_t(index);
    if (m_tried[i])
        return m_open[i].get();
    // Set before the attempt, so a missing or failing database is not tried again by this object;
    // later calls get the same null. The pointer returned stays owned by m_open.
    m_tried[i] = true;
    const QString& path = m_databases[index];
    // A missing file leaves no reason behind, which is how Find and Unreadable tell it from a file
    // that failed to open.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    try {
        m_open[i] = std::make_unique<CDao>(nullptr, path);
    } catch (const std::exception& e) {
        m_reasons[i] = ReasonOf(e);
    }
    return m_open[i].get();
}

// Walks the list until a record turns up, then words the note. With databases A and B, A locked
// and B holding the record, pass 0 stores A's reason in firstUnreadable, pass 1 sets source to 1,
// and the note names B, A and the reason.
FactorText CFactorTexts::Find(int textKind, const QString& textId)
{
    m_asked = true;
    FactorText text;
    for (int i = 0; i < m_databases.size(); ++i) {
        QString reason;
        if (CDao* dao = Open(i)) {
            try {
                dao->SetTextKind(textKind);
                // ReadRecord rather than FindText, so that g_TextLookupWatch is not told again for
                // each database.
                if (dao->ReadRecord(textId)) {
                    text.title = dao->m_Titel;
                    text.body = dao->m_Text;
                    text.source = i;
                    // Leaves before the assignment at the end of the loop, so firstUnreadable
                    // stays empty when the first database itself gives the record.
                    break;
                }
            } catch (const std::exception& e) {
                // A table that cannot be read leaves the database's other tables readable.
                reason = ReasonOf(e);
                // The first failure is the one kept; a later one in another table does not replace
                // it.
                if (m_reasons[std::size_t(i)].isEmpty())
                    m_reasons[std::size_t(i)] = reason;
            }
        } else {
            // Empty for a missing file, so a text found further on gets the plain note, not the
            // one about an unreadable database.
            reason = m_reasons[std::size_t(i)];
        }
        if (i == 0)
            text.firstUnreadable = reason;
    }
    m_anyText = m_anyText || !text.body.isEmpty();
    // front() below needs at least one entry.
    if (m_databases.isEmpty())
        return text;
    const QString first = TextDatabaseLabel(m_databases.front());
    if (text.source > 0) {
        const QString from = TextDatabaseLabel(m_databases[text.source]);
        // All values go into one arg call, so a "%1" inside a file name is not taken for a
        // placeholder by a later replacement.
        text.note = text.firstUnreadable.isEmpty()
                        ? LoadString(InputIds::kStrTextFromOther).arg(from, first)
                        : LoadString(InputIds::kStrTextFromOtherUnreadable).arg(from, first, text.firstUnreadable);
    } else if (text.source < 0 && !text.firstUnreadable.isEmpty()) {
        // Reached when no database has the record and the first one failed. If the first was
        // readable or missing, the note stays empty.
        text.note =
            CapitalizedFirst(LoadString(InputIds::kStrTextDatabaseUnreadable).arg(first, text.firstUnreadable));
    }
    return text;
}

QString CFactorTexts::Reason(int index) const
{
    return index >= 0 && index < m_databases.size() ? m_reasons[std::size_t(index)] : QString();
}

QString CFactorTexts::Unreadable() const
{
    if (!m_asked)
        return QString();
    // Databases after the one that gave the text were not opened for that lookup, so a fault in
    // them does not show up here.
    for (int i = 0; i < m_databases.size(); ++i)
        if (!m_reasons[std::size_t(i)].isEmpty())
            return QStringLiteral("%1: %2").arg(m_databases[i], m_reasons[std::size_t(i)]);
    // The chart's own database is expected to be there; the others are listed only when they are.
    if (!m_databases.isEmpty() && !QFileInfo::exists(m_databases.front()))
        return QStringLiteral("%1: %2").arg(m_databases.front(),
                                            LoadString(platformids::IDS_REASON_DATABASE_CANNOT_OPEN));
    return QString();
}

FactorText LookUpFactorText(const QStringList& databases, int textKind, const int numbers[3],
                            const QString* midpointId)
{
    QString textId;
    // With a midpointId the numbers are not read and g_LastTextId keeps its earlier value.
    if (midpointId) {
        textId = *midpointId;
    } else {
        textId = MakeTextId(numbers[0], numbers[1], numbers[2]);
        g_LastTextId = textId;
    }
    // The databases are open for this call only. A caller with many texts to fetch does better
    // with a CFactorTexts of its own, which keeps them open.
    CFactorTexts texts(databases);
    const FactorText text = texts.Find(textKind, textId);
    for (int i = 0; i < databases.size(); ++i)
        if (!texts.Reason(i).isEmpty())
            TellUnreadableTextDatabase(databases[i], texts.Reason(i));
    return text;
}

bool IsTextDatabaseFileName(const QString& name)
{
    // A name from a chart file never leads out of the text folder: no folder parts of either
    // system, and not the folder itself or its parent.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

QString TextDatabasePath(const QString& folder, const QString& name, int sex)
{
    const QString own = folder + name;
    if (IsTextDatabaseFileName(name)) {
        // Opened only to prove it can be read; it closes at the end of the block. The edition path
        // returned otherwise is not checked.
        QFile file(own);
        if (OpenRegularFileForReading(file))
            return own;
    }
    return folder + LoadString(sex ? InputIds::kStrMaleTextDatabase : InputIds::kStrFemaleTextDatabase);
}

QString UserTextFolder()
{
    return Folders::SharedFolder() + LoadString(InputIds::kStrTextFolder) + u'/';
}

QString ProgramTextFolder()
{
    return Folders::ProgramFolder() + LoadString(InputIds::kStrTextFolder) + u'/';
}

QString EditionTextDatabase(int sex)
{
    return LoadString(sex ? InputIds::kStrMaleTextDatabase : InputIds::kStrFemaleTextDatabase);
}

QString FindTextDatabase(const QString& name, int sex)
{
    // The user's folder first: groups made here and the user's own copies of shipped databases.
    for (const QString& wanted : {name, EditionTextDatabase(sex)}) {
        if (!IsTextDatabaseFileName(wanted))
            continue;
        // The folder loop is the inner one, so a file with the wanted name in the program folder
        // comes before the user's copy of the edition: user/name, program/name, user/edition,
        // program/edition.
        for (const QString& folder : {UserTextFolder(), ProgramTextFolder()}) {
            QFile file(folder + wanted);
            if (OpenRegularFileForReading(file))
                return folder + wanted;
        }
    }
    // Nothing could be read, so this path may lead to no file, and the caller has to cope with
    // that when opening it.
    return ProgramTextFolder() + EditionTextDatabase(sex);
}

bool IsProgramTextDatabase(const QString& path)
{
    // The folder ends in a slash, so a sibling folder whose name merely begins the same does not
    // match.
    return path.startsWith(ProgramTextFolder());
}

QString ShippedTextDatabase(const QString& path)
{
    const QFileInfo info(path);
    // The prefix alone would also accept files in subfolders; comparing the file's own folder
    // leaves only those directly in the user's folder.
    if (!path.startsWith(UserTextFolder()) || info.absolutePath() + u'/' != UserTextFolder())
        return QString();
    const QString shipped = ProgramTextFolder() + info.fileName();
    return QFileInfo(shipped).isFile() ? shipped : QString();
}

QString TextDatabaseLabel(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (IsProgramTextDatabase(path))
        return LoadString(InputIds::kStrShippedDatabaseLabel).arg(name);
    if (!ShippedTextDatabase(path).isEmpty())
        return LoadString(InputIds::kStrUserCopyLabel).arg(name);
    return LoadString(InputIds::kStrDatabaseLabel).arg(name);
}

QStringList FactorTextDatabases(const QString& chartDatabase, int sex)
{
    // When the chart's database is the user's copy of the edition, the shipped file follows as its
    // original, both edition paths are then dropped as duplicates, and the chain has two entries.
    QStringList chain{chartDatabase};
    const auto add = [&chain](const QString& path) {
        if (!path.isEmpty() && !chain.contains(path) && QFileInfo(path).isFile())
            chain << path;
    };
    add(ShippedTextDatabase(chartDatabase));
    const QString edition = EditionTextDatabase(sex);
    add(UserTextFolder() + edition);
    add(ProgramTextFolder() + edition);
    return chain;
}

QStringList TextDatabaseNames()
{
    QStringList names;
    for (const QString& folder : {UserTextFolder(), ProgramTextFolder()}) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QString suffix = entry.suffix().toLower();
            if ((suffix == QLatin1String("adb") || suffix == QLatin1String("mdb")) && !names.contains(entry.fileName()))
                names << entry.fileName();
        }
    }
    // Orders by character code, not by the locale's rules, so "Z" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}
namespace {

// Text databases another program held locked at their last opening. Each is waited on once;
// while it stays locked, later look-ups try it without waiting (an export asks for hundreds of
// texts), and the first that finds it free reads the texts again.
QSet<QString>& LockedTextDatabases()
{
    static QSet<QString> locked;
    return locked;
}

bool IsLock(int engineCode)
{
    // SQLite keeps the basic result in the low byte and details above it: 517, a form of
    // SQLITE_BUSY, masks to 5.
    const int code = engineCode & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

} // namespace

CDao::CDao(CDaoDatabase* database, const QString& path) : CDaoRecordset(database), m_strPath(path)
{
    if (!database && !path.isEmpty()) {
        QSet<QString>& locked = LockedTextDatabases();
        auto* owned = new CDaoDatabase;
        if (locked.contains(path))
            owned->SetOpenLockWait(0);
        // The destructor does not run when a constructor throws, so both handlers delete the
        // database themselves. The members are set only after a successful opening.
        try {
            owned->Open(path, false, false, TextDatabaseConnect(path));
            // Forgetting the path lets a later lock be waited on once more.
            locked.remove(path);
        } catch (const CDaoException& e) {
            delete owned;
            if (IsLock(e.m_nEngineCode))
                locked.insert(path);
            throw;
        } catch (...) {
            delete owned;
            throw;
        }
        m_pOwnedDatabase = owned;
        m_pDatabase = owned;
    }
}

// Keeps a pointer without owning it, so the CFactorTexts has to outlive this recordset.
CDao::CDao(CFactorTexts& texts) : CDaoRecordset(nullptr), m_pTexts(&texts) {}

CDao::~CDao()
{
    // The recordset is closed before the database under it goes away. With a caller's database the
    // owned pointer is null and the delete does nothing.
    Close();
    delete m_pOwnedDatabase;
}

QString CDao::GetDefaultSQL() const
{
    return u'[' + TextTableName(m_nTextKind) + u']';
}

void CDao::SetChartKind(int chartKind)
{
    // One entry for each chart kind 0 to 14, so the table and the range check have to change
    // together. Kinds 6 to 9 all give 5, TransitTexte; kind 12 gives 11, HalbsummeTexte.
    static const int textKinds[] = {2, 3, 4, 7, 7, 6, 5, 5, 5, 5, 9, 10, 11, 0, 1};
    if (chartKind >= 0 && chartKind <= 14)
        m_nTextKind = textKinds[chartKind];
}

void CDao::SetFilterFromNumbers(int first, int second, int third)
{
    const QString id = MakeTextId(first, second, third);
    m_strFilter = MakeTextIdFilterFromString(id);
    g_LastTextId = id;
}

void CDao::SetTextId(int textKind, int first, int second, int third)
{
    SetTextKind(textKind);
    SetFilterFromNumbers(first, second, third);
}

// Unlike SetTextId, this leaves g_LastTextId untouched.
void CDao::SetFilter(int textKind, const QString& textId)
{
    SetTextKind(textKind);
    m_strFilter = MakeTextIdFilterFromString(textId);
}

QString CDao::GetTitel() const
{
    return m_Text.isEmpty() ? QString() : m_Titel;
}

// When nothing is found the fields still hold the previous record, so test the result before using
// them. Over a chain an unreadable database also just gives false, its reason staying with the
// CFactorTexts; on a single database the exception reaches the caller.
bool CDao::FindText(const QString& textId)
{
    if (g_TextLookupWatch)
        g_TextLookupWatch(m_nTextKind, textId);
    if (m_pTexts) {
        const FactorText text = m_pTexts->Find(m_nTextKind, textId);
        if (text.source < 0)
            return false;
        m_TextID = textId;
        m_Titel = text.title;
        m_Text = text.body;
        return true;
    }
    return ReadRecord(textId);
}

bool CDao::ReadRecord(const QString& textId)
{
    // Reached by a recordset made with neither a database nor a path.
    if (!m_pDatabase)
        throw CDaoException(QStringLiteral("no database"));
    // The lowest rowid wins among records with the same TextID. The id is bound as a parameter,
    // but a table name cannot be, so it is quoted into the statement.
    CDaoRowReader reader(*m_pDatabase,
                         QStringLiteral("SELECT Titel, Text FROM %1 WHERE TextID = ? ORDER BY rowid LIMIT 1")
                             .arg(DaoQuoteIdentifier(TextTableName(m_nTextKind))),
                         {textId});
    if (!reader.Next())
        return false;
    m_TextID = textId;
    m_Titel = reader.Text(0);
    m_Text = reader.Text(1);
    return true;
}

// Copies the three fields from the current row or back into it. ReadRecord fills the same members
// without passing through here, so a new column has to be added in both places.
void CDao::DoFieldExchange(bool load)
{
    if (load) {
        m_TextID = GetFieldValue(QStringLiteral("TextID")).toString();
        m_Titel = GetFieldValue(QStringLiteral("Titel")).toString();
        m_Text = GetFieldValue(QStringLiteral("Text")).toString();
    } else {
        SetFieldValue(QStringLiteral("TextID"), m_TextID);
        SetFieldValue(QStringLiteral("Titel"), m_Titel);
        SetFieldValue(QStringLiteral("Text"), m_Text);
    }
}
