/*
 * Turns symbol-font text into the code points where the font keeps its glyphs, and single font
 * bytes into ordinary Unicode. The two conversions are independent: SymbolGlyphUnicode expects the
 * original font byte, not a unit already moved by MapSymbolText.
 */
#include "platform/core/SymbolText.h"

QString MapSymbolText(const QString& fontBytes)
{
    // The string starts with undefined content, so the loop must write each unit.
    QString mapped(fontBytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < fontBytes.size(); ++i) {
        const char16_t unit = fontBytes.at(i).unicode();
        // Byte 0x50 becomes U+F050. Units above 0xFF stay as they are, so mapping a text twice
        // does no harm.
        mapped[i] = QChar(unit <= 0xFF ? char16_t(0xF000 + unit) : unit);
    }
    return mapped;
}

bool IsSymbolFontFace(const QString& face)
{
    return face.compare(QLatin1String(kSymbolFontFace), Qt::CaseInsensitive) == 0;
}

QString SymbolGlyphUnicode(unsigned char byte)
{
    // The signs in both styles, Aries to Pisces.
    if (byte >= 0x50 && byte <= 0x5B)
        return QString(QChar(char16_t(0x2648 + byte - 0x50)));
    // The second run yields the same signs as the first: 0x61 and 0x51 both give U+2649.
    if (byte >= 0x60 && byte <= 0x6B)
        return QString(QChar(char16_t(0x2648 + byte - 0x60)));
    // Ten digits in order: 0xC3 gives '3'.
    if (byte >= 0xC0 && byte <= 0xC9)
        return QString(QChar(char16_t(u'0' + byte - 0xC0)));
    if (byte >= 0xE0 && byte <= 0xE7)  // the eight hypothetical bodies
        return QString(QChar(char16_t(0x2BE0 + byte - 0xE0)));
    struct Glyph
    {
        unsigned char byte;
        const char16_t* text;
    };
    // Bytes outside the runs above are listed one by one. The value is a string because some
    // glyphs need several letters, and two bytes may share a text, as 0x9D and 0xCC do. An entry
    // for a byte inside a run would never be reached.
    static constexpr Glyph kGlyphs[] = {
        {0x70, u"\u2609"}, {0x31, u"\u263D"}, {0x32, u"\u263F"}, {0x33, u"\u2640"}, {0x34, u"\u2642"},
        {0x35, u"\u2643"}, {0x36, u"\u2644"}, {0x37, u"\u2645"}, {0x38, u"\u2646"}, {0x39, u"\u2647"},
        {0x3A, u"\u26B7"}, {0xD0, u"\u26B3"}, {0xD1, u"\u26B4"}, {0xD2, u"\u26B5"}, {0xD4, u"\u26B6"},
        {0xD3, u"\u2BDB"}, {0xE8, u"\u2BD7"}, {0xE9, u"Nib"}, {0xEA, u"Har"}, {0xEB, u"Lev"},
        {0xEC, u"Ada"}, {0xED, u"Low"}, {0xEE, u"Pic"}, {0x3B, u"\u26B8"}, {0x3C, u"\u260A"},
        {0x4E, u"\u260B"}, {0x3F, u"\u2297"}, {0x3D, u"AC"}, {0x3E, u"MC"}, {0xD5, u"\u2BD3"},
        {0x40, u"\u260C"}, {0x41, u"\u260D"}, {0x42, u"\u25A1"}, {0x43, u"\u25B3"}, {0x46, u"\u26B9"},
        {0x44, u"\u26BA"}, {0x45, u"\u26BB"}, {0x47, u"\u2220"}, {0x48, u"\u26BC"}, {0x4A, u"Q"},
        {0x49, u"bQ"}, {0x4B, u"\u211E"}, {0x72, u"/"}, {0x6E, u"\u2160"}, {0x6D, u"\u2161"},
        {0x74, u"\u2302"}, {0x8A, u"["}, {0x8B, u"]"}, {0x9D, u"\u00B0"}, {0x20, u" "}, {0xCC, u"\u00B0"},
        {0xCD, u"\u2032"}, {0xCE, u"\u2033"}, {0x5C, u"("}, {0x5D, u"\u2212"}, {0x5F, u")"},
    };
    for (const Glyph& glyph : kGlyphs)
        if (glyph.byte == byte)
            return QString::fromUtf16(glyph.text);
    return {};
}
