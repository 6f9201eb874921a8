#pragma once

#include "DSI/IBookmarkable.h"
#include "DSI/TemporaryTable/LongDataCacheInfo.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "Support/AutoPtr.h"
#include "Support/IFile.h"

namespace Orvex::Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Orvex::Support

namespace Orvex::DSI {

// Holds whole long-data values that cannot be fetched from the source again: one row per
// row of the main table, each cell an 8-byte locator (length, then position, 32 bits each)
// of a value appended to a cache file (in memory under strategy 1, a swap file otherwise).
// A subclass supplies the source's value chunk by chunk.
class LongDataCacheTable : public TemporaryTable, public IBookmarkable
{
public:
    static constexpr unsigned int DEFAULT_RETRIEVE_SIZE = 1048576;

    // The table description is built by the caller over the cache description's columns.
    LongDataCacheTable(
        Support::AutoPtr<LongDataCacheInfo> cacheInfo,
        Support::AutoPtr<TemporaryTableInfo> tableInfo,
        unsigned char charWidth,
        unsigned int blockSize,
        ISwapAssistant* assistant);

    ~LongDataCacheTable() override;

    // column is the source column number.
    bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;

    // The row most recently appended as the current row, as a signed 32-bit row number.
    void GetBookmark(unsigned char* out) override;

    unsigned short GetBookmarkSize() override;

    bool GotoBookmark(const unsigned char* bookmark) override;

    // The next chunk, at most maxLength bytes, of the source's current value of
    // sourceColumn; true while more remains. Always called with offset 0.
    virtual bool RetrieveSourceDataToCache(
        unsigned short sourceColumn, Support::SqlData* out, int offset, int maxLength) = 0;

    static Support::AutoPtr<LongDataCacheInfo> Prepare(IColumns* sourceColumns);

    // Copies the whole source value into the cache and stores its locator in the current
    // row. A cache file that would pass 4 GiB throws "LongDataCacheFull".
    bool WriteAllData(unsigned short column, unsigned short sourceColumn, Support::SqlData* value);

    // Driver property 9; 0 or less gives 1048576.
    static unsigned int GetRetrieveSize();

protected:
    Support::IFile& GetCacheFile() { return *m_cacheFile; }

private:
    unsigned short GetCacheColumn(unsigned short column, int line) const;

    Support::AutoPtr<LongDataCacheInfo> m_cacheInfo;
    Support::AutoPtr<Support::SqlTypeMetadata> m_locatorType;
    Support::AutoPtr<Support::SqlData> m_locator;
    Support::AutoPtr<Support::IFile> m_cacheFile;
    unsigned int m_retrieveSize;
};

} // namespace Orvex::DSI
