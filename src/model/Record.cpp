/*
 * Puts a marker in front of a record on writing and compares it on reading, so the caller knows
 * whether to go on.
 */
#include "model/Record.h"

#include "platform/core/Archive.h"

bool BeginRecord(CArchive& ar, uint32_t marker, MarkerPolicy policy)
{
    if (ar.IsStoring()) {
        // Written and read as quint32: both branches must keep the same width.
        ar << quint32(marker);
        return true;
    }
    quint32 read = 0;
    ar >> read;
    if (read == marker)
        return true;
    if (policy == MarkerPolicy::RefuseForeign)
        throw CArchiveException(CArchiveException::badSchema,
                                QStringLiteral("Registro desconocido (0x%1) en lugar de 0x%2")
                                    .arg(read, 8, 16, QLatin1Char('0'))
                                    .arg(marker, 8, 16, QLatin1Char('0')));
    return false;
}
