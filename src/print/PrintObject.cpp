/*
 * Records pages one at a time: BeginPage opens the shared recording context, EndPage closes it and
 * moves the finished metafile into the list, and PlayPage replays from there.
 */
#include "print/PrintObject.h"

void CPrintObject::Reset(CDC* dc)
{
    m_pages.clear();
    m_pRefDC = dc;
}

CDC* CPrintObject::BeginPage()
{
    if (m_bPageOpen)
        return nullptr;
    if (!m_dc.Create())
        return nullptr;
    m_dc.SetAttribDC(m_pRefDC);
    m_bPageOpen = true;
    return &m_dc;
}

void CPrintObject::EndPage(int index)
{
    if (!m_bPageOpen)
        return;
    CMetaFile page = m_dc.Close();
    m_dc.SetAttribDC(nullptr);
    m_bPageOpen = false;
    if (index < 0) {
        m_pages.push_back(std::move(page));
    } else if (std::size_t(index) < m_pages.size()) {
        m_pages.insert(m_pages.begin() + index, std::move(page));
    } else {
        // With 2 pages stored, index 4 grows the list to 5; entries 2 and 3 stay empty, and
        // PlayPage skips them.
        m_pages.resize(std::size_t(index) + 1);
        m_pages[std::size_t(index)] = std::move(page);
    }
}

void CPrintObject::PlayPage(CDC* dc, int n) const
{
    if (!dc || n < 0 || std::size_t(n) >= m_pages.size() || m_pages[std::size_t(n)].IsNull())
        return;
    dc->PlayMetaFile(m_pages[std::size_t(n)]);
}
