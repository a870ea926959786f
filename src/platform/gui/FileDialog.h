#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class CWnd;

// The file dialog over Qt's own (never the native) QFileDialog, run through the modal hook.
// Filters come in the program's form "Name (*.a)|*.a|All (*.*)|*.*||".
class CFileDialog
{
public:
    CFileDialog(bool open, const QString& defaultExt = QString(), const QString& fileName = QString(),
                unsigned flags = 0x0006, const QString& filter = QString(), CWnd* parent = nullptr);
    virtual ~CFileDialog();

    virtual int DoModal();
    QString GetPathName() const { return m_paths.isEmpty() ? QString() : m_paths.front(); }
    QStringList GetPathNames() const { return m_paths; }
    QString GetFileName() const;
    QString GetFileExt() const;
    QString GetFileTitle() const;
    QString GetFolderPath() const;
    // The filter chosen when the dialog ended, counted from 1 (0 without filters).
    int GetFilterIndex() const { return m_filterIndex; }

    // "a|b|c|d||" to Qt's filters: each name keeps its text, with its own pattern list in
    // parentheses at the end (where Qt reads it), "*.*" becoming "*" and ';' a blank.
    static QStringList ConvertFilter(const QString& filter);

protected:
    // Before the run, to adapt the dialog (size, controls).
    virtual void OnInitDialog(QFileDialog& dialog);

private:
    bool m_open;
    QString m_defaultExt;
    QString m_fileName;
    unsigned m_flags;
    QString m_filter;
    CWnd* m_parent;
    QStringList m_paths;
    int m_filterIndex = 0;
};
