/*
 * Writes the vocational export by giving CExportFrame a recipe with its own house section. Export
 * first copies the chart's ruler links into m_Links, and the frame then calls WriteRulerTexts for
 * one body at a time to look them up.
 */
#include "texts/ExportBeruf.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/KVBeruf.h"
#include "texts/ExportIds.h"

using namespace exportids;

// Recipe runs before m_Links is constructed, as m_Frame is declared first, so it may capture this
// but must not touch the list.
CExportBeruf::CExportBeruf(IExportView* view) : m_Frame(view, Recipe()) {}

ExportRecipe CExportBeruf::Recipe()
{
    ExportRecipe recipe;
    recipe.textKind = 1;
    recipe.coverTitle = IDS_VOCATION_TITLE;
    recipe.coverTwips = recipe.titleTwips = kHouseTitleTwips;
    recipe.houseSection = [this](CExportFrame&, CDao& dao, int body) { return WriteRulerTexts(dao, body); };
    return recipe;
}

void CExportBeruf::Export()
{
    // The factor tree fills the chart's own list only when it is shown; the export needs no tree.
    m_Links.clear();
    if (auto* vocational = dynamic_cast<CKVBeruf*>(m_Frame.Calc()))
        for (const CKVBeruf::Herrscher& link : vocational->BuildRulerLinks())
            m_Links.push_back({link.body, link.house, link.ruledHouse});
    m_Frame.Export();
}

bool CExportBeruf::WriteRulerTexts(CDao& dao, int body)
{
    bool rules = false;
    for (const Link& link : m_Links) {
        if (link.body != body)
            continue;
        rules = true;
        if (dao.FindText(MakeTextId(g_BodyTextKeys[body], g_HouseTextKeys[link.ruledHouse % 12],
                                           g_HouseTextKeys[link.house % 12])))
            m_Frame.WriteBodyText(dao, kBreak);
    }
    // True as soon as the body rules a house, even if no text was found, which keeps the ordinary
    // house text out.
    return rules;
}
