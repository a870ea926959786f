#pragma once

#include <QString>
#include <QStringList>

// The command line as the framework reads it: one chart file, or one of the framework's switches.
// On Linux a path starts with '/', so only the known switches count as switches; every other
// argument is a file name.
struct CCommandLineInfo
{
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister };

    void Parse(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;

private:
    bool ParseSwitch(const QString& name);
    void ParseValue(const QString& value);
};
