#pragma once

// What the chart tools share: their chart-kind argument and the calculation set up as the
// program has it (ephemeris folder, settings, orb tables). Messages name the tool.
#include "model/IO.h"
#include "model/KosmosEx.h"
#include "model/ModelConstants.h"
#include "model/OrbTables.h"
#include "platform/core/Folders.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace charttool {

// The kind 0..14 from its argument; false after the message.
inline bool ParseKind(const char* tool, const QString& text, int& kind)
{
    bool ok = false;
    kind = text.toInt(&ok);
    if (!ok || kind < 0 || kind >= kChartKindCount) {
        std::fprintf(stderr, "%s: the kind must be a number from 0 to %d\n", tool, kChartKindCount - 1);
        return false;
    }
    return true;
}

// The shared folder's "Ephe", else SE_EPHE_PATH, else the system's folder; then the display,
// general and midpoint settings (and the last layout where the tool wants it) and the orb
// tables. False after the message when the orb tables cannot be loaded.
inline bool SetUpCalculation(const char* tool, bool withLastLayout)
{
    if (!CIO::FindEphemerisFolder()) {
        const QByteArray env = qgetenv("SE_EPHE_PATH");
        CKosmosEx::SetEphemerisFolder(env.isEmpty() ? QString::fromLatin1(Folders::kEphemerisDataFolder)
                                                    : QString::fromLocal8Bit(env));
    }
    CIO io;
    io.LoadChartDisplaySettings();
    if (withLastLayout)
        io.LoadLastLayout();
    io.LoadGeneralSettings();
    io.LoadMidpointOrb();
    if (LoadOrbTables(nullptr, -1, 1) != 0) {
        std::fprintf(stderr, "%s: the orb tables cannot be loaded\n", tool);
        return false;
    }
    return true;
}

} // namespace charttool
