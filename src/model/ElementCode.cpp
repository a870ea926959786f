/*
 * Packs and unpacks the bit-field keys that name chart elements, and keeps the selected one. Each
 * reader undoes the shift and mask of its Make function.
 */
#include "model/ElementCode.h"

uint32_t MakeObjectKey(uint32_t kind, uint32_t sub, uint32_t group, uint32_t rest)
{
    // Kind 4, sub 3, group 1, rest 0 give 4 + 192 + 16384 = 0x40C4. Excess bits are cut off, so no
    // field spills into its neighbour.
    return (kind & 0x3Fu) | ((sub & 0xFFu) << 6) | ((group & 0x0Fu) << 14) | (rest << 18);
}

uint32_t KeyIndex(uint32_t key)
{
    return key & 0x3Fu;
}

uint32_t KeySubIndex(uint32_t key)
{
    return (key >> 6) & 0xFFu;
}

uint32_t KeyGroup(uint32_t key)
{
    return (key >> 14) & 0x0Fu;
}

uint32_t KeyRest(uint32_t key)
{
    return key >> 18;
}

uint32_t MakeShortKey(uint32_t low, uint32_t high)
{
    return (low & 0xFFu) | (high << 8);
}

uint32_t ShortKeyLow(uint32_t key)
{
    return key & 0xFFu;
}

uint32_t ShortKeyHigh(uint32_t key)
{
    return (key >> 8) & 0xFFFFu;
}

uint32_t ParseHexColour(const QString& text)
{
    uint32_t result = 0;
    int shift = 28;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        result |= digit << shift;
        // "12AB" gives 0x12AB0000. After the eighth digit the shift wraps from 0 to 28.
        shift = (shift - 4) & 31;
    }
    return result;
}

uint32_t CElementCode::Set(uint32_t code)
{
    m_Code = code;
    m_SetMark = 1;
    return code;
}

uint32_t CElementCode::Take()
{
    // Only the mark goes; Code() still returns the last code.
    m_SetMark = 0;
    return m_Code;
}
