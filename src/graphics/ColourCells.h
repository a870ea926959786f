#pragma once

#include "platform/gui/GdiObjects.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The colour cells that coloured labels refer to. A label's escape is a TAB and eight hexadecimal
// digits, too few for the address of a cell, so the figure's maker registers each cell here and
// writes the number it gets; the painter reads the cell's current value through that number.
class CColourCells {
public:
    // The reference of a cell, the same one for repeated registrations; never 0.
    std::uint32_t Register(const COLORREF* cell);
    std::uint32_t Register(const std::int32_t* cell) { return Register(reinterpret_cast<const COLORREF*>(cell)); }
    // The current value of the cell behind a reference; none for an unknown reference.
    std::optional<COLORREF> Value(std::uint32_t reference) const;
    void Clear() { m_Cells.clear(); }
    int Count() const { return int(m_Cells.size()); }

    // The escape that colours the following characters with the cell: TAB and the reference as
    // eight lower-case hexadecimal digits.
    static QString Escape(std::uint32_t reference);

private:
    std::vector<const COLORREF*> m_Cells;   // reference n is entry n - 1
};
