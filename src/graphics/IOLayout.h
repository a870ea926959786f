#pragma once

#include "model/KVLayout.h"
#include "model/KVPrognoseInfo.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"

#include <QString>
#include <QStringList>

#include <memory>

class CChartDesigner;
class CIOLayout;
class QLineEdit;
class QPushButton;

// The project files of the shared folder, one row per "*.alt" file in the order the folder
// lists them.
class CIOLayoutList : public CListBox
{
public:
    explicit CIOLayoutList(CIOLayout* dialog) : m_dialog(dialog) {}

    // Reads the folder again; selects the remembered project (whatever its case) or row 0.
    void Fill();
    int ListProjectFiles();
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void DrawRow(QPainter& painter, int index, const QRect& rect, bool selected);
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnLButtonDblClk(UINT flags, QPoint point) override;
    bool OnEvent(QEvent* event) override;

    QStringList m_files;

private:
    void ShowSelectedTitle();
    CIOLayout* m_dialog;
};

// The dialog that names a project to save, or picks one to open, preview or delete. It deals in
// file names only; the designer that runs it saves or loads the layouts.
class CIOLayout : public CDialog
{
public:
    explicit CIOLayout(CWnd* parent);
    ~CIOLayout() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(UINT id, int code) override;
    void OnStandard();
    void OnDelete();
    void OnPreview();
    void OnNameChanged();

    // The title of a typed or listed name (folder and extension removed) with ".alt" after it.
    static QString ProjectFileName(const QString& text);
    // The file name without folder and extension.
    static QString Title(const QString& name);
    // The number of project files, kept between calls: the update handlers ask at every idle
    // moment, and listing the folder each time would be wasteful. The folder is listed again
    // when it changed since (saves, deletions, other programs) or when asked to.
    static int ProjectCount();
    static void RefreshProjectCount();

    QString m_strName;
    QString m_strStartName;
    CChartDesigner* m_pDesigner = nullptr;
    int m_bSaveMode = 0;
    QPushButton* m_btnPreview = nullptr;
    QPushButton* m_btnStandard = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnOK = nullptr;
    QLineEdit* m_edit = nullptr;
    CIOLayoutList m_list;

private:
    void SetupButtons();
    // What the chart looked like when the dialog opened, for a Cancel after previews when no
    // project was remembered.
    struct Snapshot
    {
        CKVLayout single;
        CKVComLayout twoChart;
        CKVInfo info;
    };
    std::unique_ptr<Snapshot> m_opening;
    bool m_previewed = false;
};
