#pragma once

#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

#include <QStringList>
#include <QtGlobal>

#include <memory>

class CDaoDatabase;

// The modal place chooser: searches the atlas for a typed name, widening the search to shorter
// prefixes when nothing matches, takes a single exact match without showing itself and otherwise
// lets the user pick a row.
class CPlaceList : public CDialog
{
public:
    static constexpr UINT IDD = 529;
    static constexpr UINT IDC_CANCEL_BUTTON = 1008;
    static constexpr UINT IDC_PLACES = 1011;

    // Without a database the atlas of the shared folder is opened for each search.
    explicit CPlaceList(CDaoDatabase* database, CWnd* parent = nullptr);
    ~CPlaceList() override;

    // Stores the name and runs the dialog: IDOK with a chosen place, IDCANCEL otherwise (nothing
    // found, the atlas unreadable, or the user cancelled).
    int FindPlace(const QString& name);
    // The chosen place number (OrtsNummer), -1 when none.
    qint32 GetSelectedPlace() const { return m_nPlace; }

    // -1 nothing found, 1 one exact match, 2 rows found through a prefix, else the row count.
    // Database failures propagate as CDaoException.
    int Search();
    int GetRowCount() const { return m_nRows; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    // The queries of the last search in order ("Madri", "Madri*", ...).
    const QStringList& GetQueriesTried() const { return m_Tried; }
    CListCtrl& GetList() { return m_List; }

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void SetupColumns();
    void OnItemChanged();
    void OnDoubleClick();

    CDaoDatabase* m_pDatabase;
    std::unique_ptr<CDaoDatabase> m_pOwnedDatabase;
    QString m_strName;
    int m_nRows = 0;
    int m_nSelectedRow = -1;
    qint32 m_nPlace = -1;
    QStringList m_Tried;
    CListCtrl m_List;
};
