#pragma once

#include "platform/gui/MetaFileDC.h"

#include <vector>

class CDC;

// The pages of one printout, each recorded once into a memory metafile and played back for
// printing and for every repaint of the preview. Measuring, capabilities and conversions of a
// page being recorded answer for the printer given to Reset.
class CPrintObject
{
public:
    CPrintObject() = default;
    ~CPrintObject() = default;
    CPrintObject(const CPrintObject&) = delete;
    CPrintObject& operator=(const CPrintObject&) = delete;

    // Drops every recorded page; 'dc' becomes the reference for measuring.
    void Reset(CDC* dc);
    // The context of a new page, or null when a page is open already or none can be recorded.
    CDC* BeginPage();
    // Stores the open page: -1 appends, an index below the count inserts there, a larger index
    // stores it there with empty pages between. Nothing happens without an open page.
    void EndPage(int index);
    // Plays page n (0-based) into dc; nothing for an empty entry or a page beyond the count.
    void PlayPage(CDC* dc, int n) const;
    int GetPageCount() const { return int(m_pages.size()); }
    bool IsPageOpen() const { return m_bPageOpen; }
    const CMetaFile& GetPage(int n) const { return m_pages[std::size_t(n)]; }

private:
    std::vector<CMetaFile> m_pages;
    CMetaFileDC m_dc;
    CDC* m_pRefDC = nullptr;
    bool m_bPageOpen = false;
};
