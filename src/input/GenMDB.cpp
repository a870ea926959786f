/*
 * Takes a group name from the user, publishes it in g_GroupName and, when the box is ticked,
 * builds an SQLite text database for that group. Each edit passes through OnChangeName, which
 * turns blanks into underscores and sets the state of the OK button and the checkbox. OnOK hands
 * the path to CreateTextTables, which opens the file through CreateDatabase and then adds the
 * tables one by one. These steps share m_pDatabase, which is set only while a new file is being
 * filled.
 */
#include "input/GenMDB.h"

#include "input/Dao.h"
#include "input/InputIds.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString g_GroupName;

namespace {

const char* const kReservedNames[] = {"Root", "Orvanta", "Kinder", "VIP"};
const char* const kObjectTable = "AstroObjekte";
const char* const kTextTables[] = {"AstroTexte",     "Komposit_&_KombinTexte", "LunarTexte",     "SekDirectionTexte",
                                   "SolarTexte",     "SynastrieTexte",         "TransitTexte",   "HalbsummeTexte",
                                   "SonnenbogenTexte", "BerufsTexte",          "KurzdeutungTexte"};

}  // namespace

CGenMDB::CGenMDB(CWnd* parent) : CDialog(IDD, parent)
{
    SetDialogSize(QSize(186, 76));
    MapControl(EN_CHANGE, IDC_NAME, [this] { OnChangeName(); });
}

CGenMDB::~CGenMDB() = default;

bool CGenMDB::IsReservedName(const QString& name)
{
    // The match is exact, case included: "VIP" is reserved, "vip" is not.
    for (const char* reserved : kReservedNames)
        if (name == QLatin1String(reserved))
            return true;
    return false;
}

bool CGenMDB::IsUsableName(const QString& name)
{
    // The leading dot also rules out "." and "..", and an empty name would give a file called just
    // ".mdb".
    return !name.isEmpty() && !name.contains(u'/') && !name.startsWith(u'.');
}

QString CGenMDB::DatabasePath(const QString& name)
{
    // What the user makes goes under the user's data; the program folder may be read-only.
    return UserTextFolder() + name + QStringLiteral(".mdb");
}

QStringList CGenMDB::TableNames()
{
    QStringList names{QString::fromLatin1(kObjectTable)};
    for (const char* table : kTextTables)
        names << QString::fromLatin1(table);
    return names;
}

void CGenMDB::CreateControls()
{
    auto* label = new QLabel;
    AddControl(IDC_NAME_LABEL, label, QRect(7, 7, 172, 9));
    AddControl(IDC_NAME, new QLineEdit, QRect(7, 18, 172, 14));
    AddControl(IDC_NEW_DATABASE, new QCheckBox, QRect(7, 38, 172, 10));
    auto* ok = new QPushButton;
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(75, 55, 50, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(129, 55, 50, 14));
}

bool CGenMDB::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetCaptions();
    // The name starts out empty, which is not usable; OnChangeName enables the button later.
    GetDlgItem(IDOK)->setEnabled(false);
    GetDlgItem(IDC_NAME)->setFocus();
    return true;
}

void CGenMDB::SetCaptions()
{
    SetWindowText(LoadString(InputIds::kStrNewGroup));
    GetDlgItemAs<QLabel>(IDC_NAME_LABEL)->setText(LoadString(InputIds::kStrGroupName));
    GetDlgItemAs<QCheckBox>(IDC_NEW_DATABASE)->setText(LoadString(InputIds::kStrNewTextDatabase));
    GetDlgItemAs<QPushButton>(IDOK)->setText(LoadString(InputIds::kStrOk));
    GetDlgItemAs<QPushButton>(IDCANCEL)->setText(LoadString(InputIds::kStrCancel));
}

void CGenMDB::OnChangeName()
{
    auto* edit = GetDlgItemAs<QLineEdit>(IDC_NAME);
    if (!edit)
        return;
    QString name = edit->text();
    // One blank at a time: the new text comes back here and the next one follows.
    if (const int blank = name.indexOf(u' '); blank >= 0) {
        name[blank] = u'_';
        edit->setText(name);
        edit->setCursorPosition(int(name.size()));
        // The nested call has already set the button and checkbox for the final text. With "a b c"
        // the outer call writes "a_b c", the nested one "a_b_c", and the third finds no blank and
        // does the rest.
        return;
    }
    // A name that leads out of the folders or hides the group is no group name.
    GetDlgItem(IDOK)->setEnabled(IsUsableName(name));
    auto* database = GetDlgItemAs<QCheckBox>(IDC_NEW_DATABASE);
    if (IsReservedName(name)) {
        // The tick is not restored afterwards: going from "VIP" to "VIP2" enables the box again
        // but leaves it clear.
        database->setChecked(false);
        database->setEnabled(false);
    } else {
        database->setEnabled(true);
    }
}

void CGenMDB::OnOK()
{
    const QString name = GetDlgItemAs<QLineEdit>(IDC_NAME)->text();
    if (!IsUsableName(name))
        return;
    g_GroupName = name;
    // This records the user's choice, not success: if the database cannot be made, a message
    // appears and the dialog still ends with IDOK.
    m_bCreateDatabase = GetDlgItemAs<QCheckBox>(IDC_NEW_DATABASE)->isChecked() ? 1 : 0;
    if (m_bCreateDatabase)
        CreateTextTables(DatabasePath(name));
    EndDialog(IDOK);
}

bool CGenMDB::CreateDatabase(const QString& path)
{
    // Dropped first, so that after a failure the member is null and the table methods return
    // false.
    m_pDatabase.reset();
    // SQLite would open an existing file as if new: it is asked first.
    if (QFileInfo::exists(path)) {
        AfxMessageBox(InputIds::kStrDatabaseExists, MB_OK);
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto database = std::make_unique<CDaoDatabase>();
    try {
        database->Create(path);
    } catch (const CDaoException&) {
        AfxMessageBox(InputIds::kStrDatabaseExists, MB_OK);
        return false;
    }
    // The member takes ownership only once Create has succeeded.
    m_pDatabase = std::move(database);
    return true;
}

bool CGenMDB::IsExistentTable(const QString& name) const
{
    return m_pDatabase && m_pDatabase->TableExists(name);
}

bool CGenMDB::CreateTable(const QString& name, const QStringList& fields, bool indexFirst)
{
    if (!m_pDatabase)
        return false;
    if (IsExistentTable(name)) {
        AfxMessageBox(QStringLiteral("A table by that name already exists."), MB_OK);
        return false;
    }
    // Quoting is needed because a name such as "Komposit_&_KombinTexte" is no plain SQL
    // identifier.
    const QString table = DaoQuoteIdentifier(name);
    QStringList columns;
    for (const QString& field : fields)
        columns << DaoQuoteIdentifier(field) + QStringLiteral(" TEXT");
    // Table and index together or not at all: a table that cannot be finished is not left.
    try {
        m_pDatabase->Execute(QStringLiteral("BEGIN"));
        m_pDatabase->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
        // For "AstroTexte" the index is "AstroTexte_TextID" on TextID. With indexFirst set, fields
        // must not be empty, as first() needs an element.
        if (indexFirst)
            m_pDatabase->Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                     .arg(DaoQuoteIdentifier(name + QStringLiteral("_") + fields.first()), table,
                                          DaoQuoteIdentifier(fields.first())));
        m_pDatabase->Execute(QStringLiteral("COMMIT"));
    } catch (const CDaoException& e) {
        // ROLLBACK can throw too, for instance when BEGIN itself failed; that second error is
        // swallowed so that the message reports the first.
        try {
            m_pDatabase->Execute(QStringLiteral("ROLLBACK"));
        } catch (const CDaoException&) {
        }
        AfxMessageBox(QStringLiteral("Couldn't append TableDef--Exception: ") + DaoReasonText(e), MB_OK);
        return false;
    }
    return true;
}

void CGenMDB::CreateTextTables(const QString& path)
{
    if (!CreateDatabase(path))
        return;
    const QStringList tables = TableNames();
    // Each table has its own transaction, so one that fails shows its message and the loop goes on
    // with the next.
    for (const QString& table : tables) {
        if (IsExistentTable(table))
            continue;
        if (table == QLatin1String(kObjectTable))
            CreateTable(table, {QStringLiteral("ObjectID"), QStringLiteral("Bezeichnung"), QStringLiteral("Typus")}, false);
        else
            CreateTable(table, {QStringLiteral("TextID"), QStringLiteral("Titel"), QStringLiteral("Text")}, true);
    }
    // The file is the group's from now on; the dialog keeps nothing open.
    m_pDatabase.reset();
}
