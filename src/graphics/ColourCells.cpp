/*
 * Maps colour cell addresses to one-based numbers and back; Value reads through the stored
 * pointer, so a registered cell must stay alive as long as its number is used.
 */
#include "graphics/ColourCells.h"

#include <algorithm>

std::uint32_t CColourCells::Register(const COLORREF* cell)
{
    const auto it = std::find(m_Cells.begin(), m_Cells.end(), cell);
    if (it != m_Cells.end())
        return std::uint32_t(it - m_Cells.begin()) + 1;
    m_Cells.push_back(cell);
    return std::uint32_t(m_Cells.size());
}

std::optional<COLORREF> CColourCells::Value(std::uint32_t reference) const
{
    if (reference == 0 || reference > m_Cells.size() || !m_Cells[reference - 1])
        return std::nullopt;
    return *m_Cells[reference - 1];
}

QString CColourCells::Escape(std::uint32_t reference)
{
    // Reference 26 gives a TAB followed by 0000001a.
    return QLatin1Char('\t') + QStringLiteral("%1").arg(reference, 8, 16, QLatin1Char('0'));
}
