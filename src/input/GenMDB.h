#pragma once

#include "platform/core/DaoDatabase.h"
#include "platform/gui/Dialog.h"

#include <QString>
#include <QStringList>

#include <memory>

// The group name of the last OK of the new-group dialog, for the new-chart dialog.
extern QString g_GroupName;

// Asks for the name of a new chart group and, when wished, makes the group's own empty text
// database: "Textos/<name>.mdb" of the program folder with the table of objects and the eleven
// text tables.
class CGenMDB : public CDialog
{
public:
    static constexpr UINT IDD = 220;
    static constexpr UINT IDC_NAME = 1012;
    static constexpr UINT IDC_NEW_DATABASE = 1127;
    static constexpr UINT IDC_NAME_LABEL = 1013;

    explicit CGenMDB(CWnd* parent = nullptr);
    ~CGenMDB() override;

    // The database-option state at OK.
    int m_bCreateDatabase = 0;

    // Names of groups that come with the program; they get no database of their own.
    static bool IsReservedName(const QString& name);
    // A name that would leave the chart and text folders, or hide the group ("/", a leading '.').
    static bool IsUsableName(const QString& name);
    // "Textos/<name>.mdb" of the program folder.
    static QString DatabasePath(const QString& name);
    // The tables of a group text database, in the order they are made.
    static QStringList TableNames();

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnChangeName();

    // Makes the database file and each table it lacks. A file that exists already gets string
    // 844 and no tables.
    void CreateTextTables(const QString& path);
    bool CreateDatabase(const QString& path);
    bool IsExistentTable(const QString& name) const;

private:
    void SetCaptions();
    // A table with three text fields (memo where the design says so; SQLite makes no difference).
    bool CreateTable(const QString& name, const QStringList& fields, bool indexFirst);

    std::unique_ptr<CDaoDatabase> m_pDatabase;
};
