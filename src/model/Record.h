#pragma once

#include "platform/core/Archive.h"

#include <cstdint>

// What a reader does with a record whose marker is not its own. Projects keep the old rule
// (only the marker is consumed, the object keeps its values); chart files refuse the file,
// since reading on inside a foreign record would load the rest misaligned.
enum class MarkerPolicy { SkipForeign, RefuseForeign };

// Storing: writes the marker and answers true. Loading: reads the marker and answers whether the
// record's fields follow; a foreign marker raises under RefuseForeign.
bool BeginRecord(CArchive& ar, uint32_t marker, MarkerPolicy policy);

// One field, written or read by the archive's direction.
template <typename T>
void Exchange(CArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

template <typename T, typename... Rest>
void Exchange(CArchive& ar, T& value, Rest&... rest)
{
    Exchange(ar, value);
    Exchange(ar, rest...);
}
