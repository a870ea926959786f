/*
 * Plays the user in the place chooser: finds the chooser window behind the modal request, selects
 * the row that reads Madrid and España, and answers OK.
 */
#pragma once

#include "input/PlaceList.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <QWidget>

// Answers the place chooser with the Spanish Madrid among the atlas's places of that name.
inline ModalAnswer PickMadridSpain(const ModalRequest& r)
{
    auto* chooser = dynamic_cast<CPlaceList*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
    EXPECT_NE(chooser, nullptr);
    // EXPECT_NE only records the failure and runs on, so a null chooser has to leave here.
    if (!chooser)
        return ModalAnswer(IDCANCEL);
    CListCtrl& rows = chooser->GetList();
    for (int i = 0; i < rows.GetItemCount(); ++i)
        if (rows.GetItemText(i, 0) == "Madrid" && rows.GetItemText(i, 1) == QString::fromUtf8("España"))
            rows.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    return ModalAnswer(IDOK);
}
