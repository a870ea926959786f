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
    // Printing from the command line (/p, /pt) needs no screen.
    bool IsPrintMode() const { return m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo; }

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

// Before the window system starts: a print-mode run without a display (neither DISPLAY nor
// WAYLAND_DISPLAY, and no platform chosen through QT_QPA_PLATFORM) uses Qt's offscreen platform.
// 'arguments' are the program's, without its own name.
void ChooseScreenlessPlatformForPrinting(const QStringList& arguments);
