#pragma once

#include <memory>
#include <vector>

#include "platform/gui/DC.h"
#include "platform/gui/MetaRecord.h"

// A closed recording: what the framework calls a metafile handle.
class CMetaFile {
public:
    CMetaFile() = default;
    explicit CMetaFile(std::shared_ptr<const MetaFileData> data) : m_data(std::move(data)) {}
    bool IsNull() const { return !m_data; }
    const MetaFileData* Data() const { return m_data.get(); }
    const std::vector<MetaRecord>& Records() const;

private:
    std::shared_ptr<const MetaFileData> m_data;
};

// Records logical drawing calls. Text extents, capabilities and LPtoDP answer for the attribute
// device (set it with SetAttribDC before drawing); without one a 96-dpi screen is assumed.
class CMetaFileDC : public CDC {
public:
    CMetaFileDC();
    ~CMetaFileDC() override;
    // Starts a memory recording; false when one is open already.
    bool Create();
    // Ends the recording and hands it over; a null metafile when none was open.
    CMetaFile Close();
    bool IsRecording() const { return m_open; }
    const std::vector<MetaRecord>& Records() const { return m_records; }

private:
    std::vector<MetaRecord> m_records;
    bool m_open = false;
};
