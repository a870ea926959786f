#pragma once
// The text keys the real export of a chart asks for, so the text coverage tests catch a consumer
// that looks for a key the tables lack. Header-only: only the tests that link the export use it.
#include "input/Dao.h"
#include "model/Globals.h"
#include "texts/Export.h"
#include "texts/ExportFixture.h"

#include <QString>

#include <functional>

// Runs the export of the model's current chart with every text section on and sorted by body, over
// the given (empty) text database, and hands each (text kind, TextID) it looks up to `asked`.
inline void ForEachExportedKey(CKVObjects& model, const QString& database,
                               const std::function<void(int textKind, const QString& id)>& asked)
{
    g_TextLookupWatch = asked;
    g_PrintOptions[0] = 0x0020 | 0x0040 | 0x0080 | 0x0100 | 0x2000; // meanings, signs, houses, aspects, houses' meanings
    g_PrintSort = 1;
    FakeExportView view(&model, database);
    ModalHook::Scope answer([](const ModalRequest&) { return ModalAnswer(IDOK); });
    CExport(&view).Export();
    g_TextLookupWatch = nullptr;
}
