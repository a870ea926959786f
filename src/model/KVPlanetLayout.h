#pragma once

#include "model/Record.h"

#include "model/Globals.h"

#include <QString>

#include <array>
#include <cstdint>

class IChartOwner;

// Body glyphs and body lines. Visibility and radii are kept per chart kind (rows 0..14 and a
// spare row 15); the row in force is the owning model's current kind.
class CKVPlanetLayout {
public:
    static constexpr int kRows = 16;
    template <typename T>
    using Table = std::array<std::array<T, kBodyCount>, kRows>;

    CKVPlanetLayout() { SetDefaults(); }
    void SetDefaults();    // chart 1
    void SetDefaults2();   // chart 2
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    void SetOwner(const IChartOwner* owner) { m_Owner = owner; }
    int CurrentRow() const;

    int IsVisible(int body) const;
    int32_t* GetVisibleRef(int body);
    void SetVisible(int body, int value);
    int CountVisible() const;

    double GetGlyphRadius(int body) const;   // body 36 shares the entry of body 35
    double* GetGlyphRadiusRef(int body);
    void SetGlyphRadius(int body, double radius);
    void SetAllLineInnerRadii(double radius);   // all rows, every body but the Ascendant and Midheaven
    void SetAllLineOuterRadii(double radius);
    double GetOuterExtent() const;

    QString GetName(int body) const;
    QString GetAbbreviation(int body) const;
    QString GetGlyphText(int body) const;
    uint8_t GetGlyph(int body) const;
    int32_t GetColour(int body) const;
    double GetFontHeight(int body) const;

    Table<int32_t> m_Visible{};
    Table<double> m_GlyphRadius{};
    std::array<double, kBodyCount> m_FontHeight{};
    std::array<uint8_t, kBodyCount> m_Glyphs{};
    std::array<int32_t, kBodyCount> m_Reserved{};
    std::array<QString, kBodyCount> m_Names;
    std::array<QString, kBodyCount> m_Abbreviations;
    std::array<int32_t, kBodyCount> m_Colours{};
    double m_LargestRadius = 200.0;
    Table<double> m_LineInnerRadius{};
    Table<double> m_LineOuterRadius{};

private:
    void SetCommonDefaults();
    const IChartOwner* m_Owner = nullptr;
};
