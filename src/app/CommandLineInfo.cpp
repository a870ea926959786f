/*
 * Sorts the arguments into a shell command, start-up flags and plain values. Each argument is
 * tried as a switch first and kept as a value if unknown. A print run is also recognised this way,
 * on a temporary object, to choose a platform without a screen.
 */
#include "app/CommandLineInfo.h"

void CCommandLineInfo::Parse(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // A path such as /home/a.kvd passes this test too, but matches no switch and is kept whole
        // as a value.
        const bool flagged = argument.size() > 1 && (argument.startsWith(u'/') || argument.startsWith(u'-'));
        if (!flagged || !ParseSwitch(argument.mid(1)))
            ParseValue(argument);
    }
    // Settled after the loop, so that a command set by a switch is not replaced by opening.
    if (m_nShellCommand == FileNew && !m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
}

bool CCommandLineInfo::ParseSwitch(const QString& name)
{
    const auto is = [&](const char* known) { return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; };
    if (is("pt")) {
        m_nShellCommand = FilePrintTo;
        m_bShowSplash = false;
    } else if (is("p")) {
        m_nShellCommand = FilePrint;
        m_bShowSplash = false;
    } else if (is("dde")) {
        m_nShellCommand = FileDDE;
    } else if (is("Register") || is("Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (is("Unregister") || is("Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (is("Embedding")) {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (is("Automation")) {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    } else {
        return false;
    }
    return true;
}

void CCommandLineInfo::ParseValue(const QString& value)
{
    // The order counts: "/pt a.kvd P1" sets file and printer, while in "a.kvd P1 /pt" the P1 comes
    // before the print command and is dropped.
    if (m_strFileName.isEmpty())
        m_strFileName = value;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty())
        m_strPrinterName = value;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty())
        m_strDriverName = value;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty())
        m_strPortName = value;
}

void ChooseScreenlessPlatformForPrinting(const QStringList& arguments)
{
    CCommandLineInfo info;
    info.Parse(arguments);
    if (!info.IsPrintMode() || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    // Qt reads this variable when the application object is created, so this function must run
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
