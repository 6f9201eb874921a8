/*
 * Caches long-data values in an append-only file and keeps a small locator for each in an ordinary
 * temporary table row. Prepare describes the cache columns before the table is built. WriteAllData
 * pulls a source value chunk by chunk to the end of the file, then stores its length and position
 * in the current row; RetrieveData reads that locator back and copies the wanted part out. Both
 * use the one m_locator holder and the one file position, so a read must put the position back for
 * the next append.
 */
#include "DSI/TemporaryTable/LongDataCacheTable.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/FileFactory.h"
#include "DSI/IColumn.h"
#include "DSI/IDriver.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace Orvex::DSI {

using Support::SqlData;
using Support::SqlTypeMetadata;

namespace {

const char* const SOURCE_NAME = "TemporaryTable/LongDataCacheTable";

const DSIDriverPropertyKey KEY_MAX_RETRIEVE_DATA_CHUNK = DSIDriverPropertyKey(9);

// Stands in when there is no driver, no property value or an error on reading it. A value of 0 or
// less is a different case and gets DEFAULT_RETRIEVE_SIZE in GetRetrieveSize.
const int DSI_DEFAULT_RETRIEVE_SIZE = 65532;

const std::uint32_t LOCATOR_SIZE = 8;
// Must match the size of the 32-bit row number that GetBookmark copies out.
const unsigned short BOOKMARK_SIZE = 4;

// Uses the shared factory when one is installed and a temporary one otherwise. The caller takes
// ownership of the result.
SqlTypeMetadata* NewTypeMetadata(short sqlType, bool isUnsigned)
{
    Support::SqlTypeMetadataFactory* factory =
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance;
    if (nullptr != factory)
    {
        return factory->CreateNewSqlTypeMetadata(sqlType, isUnsigned, Support::TDWBufferOwnership(0));
    }
    return Support::SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
        sqlType, isUnsigned, Support::TDWBufferOwnership(0));
}

SqlData* NewSqlData(SqlTypeMetadata* metadata)
{
    Support::SqlDataFactory* factory = Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance;
    if (nullptr != factory)
    {
        return factory->CreateNewSqlData(metadata);
    }
    return Support::SqlDataFactory().CreateNewSqlData(metadata);
}

int ReadRetrieveSizeProperty()
{
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();
    if (nullptr == driver)
    {
        return DSI_DEFAULT_RETRIEVE_SIZE;
    }
    try
    {
        Support::AttributeData* value = driver->GetProperty(KEY_MAX_RETRIEVE_DATA_CHUNK);
        return (nullptr == value) ? DSI_DEFAULT_RETRIEVE_SIZE : value->GetInt32Value();
    }
    catch (const Support::ErrorException&)
    {
        return DSI_DEFAULT_RETRIEVE_SIZE;
    }
}

} // namespace

LongDataCacheTable::LongDataCacheTable(
    Support::AutoPtr<LongDataCacheInfo> cacheInfo,
    Support::AutoPtr<TemporaryTableInfo> tableInfo,
    unsigned char charWidth,
    unsigned int blockSize,
    ISwapAssistant* assistant) :
    TemporaryTable(tableInfo, GetMaxCachedLOBSize(), charWidth, blockSize, 1, assistant),
    m_cacheInfo(cacheInfo),
    m_locatorType(NewTypeMetadata(SQL_BINARY, false)),
    m_cacheFile(FileFactory::Create(Support::orvex_wstring(std::string("")), Support::OPEN_WRITE_UPDATE)),
    m_retrieveSize(GetRetrieveSize())
{
    // The holder is created from this type, so the length is set first.
    m_locatorType->SetLengthOrIntervalPrecision(LOCATOR_SIZE);
    m_locator.Attach(NewSqlData(m_locatorType.Get()));
    m_locator->SetNull(false);
    m_locator->SetLength(LOCATOR_SIZE);
}

LongDataCacheTable::~LongDataCacheTable()
{
    // The locator was created from m_locatorType and is released before it.
    m_cacheFile.Reset();
    m_locator.Reset();
    m_locatorType.Reset();
    m_cacheInfo.Reset();
}

unsigned int LongDataCacheTable::GetRetrieveSize()
{
    const int size = ReadRetrieveSizeProperty();
    // The test comes before the cast because a negative setting would turn into a huge chunk size:
    // -1 would become 4294967295.
    return (size <= 0) ? DEFAULT_RETRIEVE_SIZE : static_cast<unsigned int>(size);
}

// Source columns that are not long data get no map entry, so the cache numbers stay dense. With
// long data in source columns 1 and 3 of four, the map is 1 to 0 and 3 to 1, and asking for column
// 0 or 2 later throws in GetCacheColumn.
Support::AutoPtr<LongDataCacheInfo> LongDataCacheTable::Prepare(IColumns* sourceColumns)
{
    Support::AutoPtr<LongDataCacheInfo> info(new LongDataCacheInfo());
    DSIResultSetColumns* columns = new DSIResultSetColumns();
    // The description owns the column list from here on, so an exception in the loop below frees
    // it; the plain pointer is kept just for AddColumn.
    info->m_columns.Attach(columns);
    unsigned short next = 0;
    const std::uint16_t count = sourceColumns->GetColumnCount();
    for (std::uint16_t i = 0; i < count; ++i)
    {
        IColumn* source = sourceColumns->GetColumn(i);
        SqlTypeMetadata* sourceType = source->GetMetadata();
        if (!sourceType->IsLOBType())
        {
            continue;
        }
        info->m_columnMap[i] = next++;

        Support::AutoPtr<DSIColumnMetadata> columnMetadata(new DSIColumnMetadata());
        source->GetCatalogName(columnMetadata->m_catalogName);
        source->GetSchemaName(columnMetadata->m_schemaName);
        source->GetTableName(columnMetadata->m_tableName);
        source->GetName(columnMetadata->m_name);
        source->GetLabel(columnMetadata->m_label);
        columnMetadata->m_unnamed = source->IsUnnamed();
        columnMetadata->m_columnLength = static_cast<std::uint32_t>(source->GetColumnSize());
        columnMetadata->m_nullable = source->IsNullable();

        Support::AutoPtr<SqlTypeMetadata> type(NewTypeMetadata(sourceType->GetSqlType(), sourceType->IsUnsigned()));
        type->SetPrecision(sourceType->GetPrecision());
        type->SetScale(sourceType->GetScale());
        type->SetLengthOrIntervalPrecision(sourceType->GetLengthOrIntervalPrecision());
        type->SetOctetLength(sourceType->GetOctetLength());

        // The two holders let go after the constructor has returned. If it throws, they still own
        // the metadata and free it.
        DSIResultSetColumn* column = new DSIResultSetColumn(type.Get(), columnMetadata.Get());
        type.Detach();
        columnMetadata.Detach();
        columns->AddColumn(column);
    }
    return info;
}

// The line is passed in so that the error names the place of the calling method rather than this
// one.
unsigned short LongDataCacheTable::GetCacheColumn(unsigned short column, int line) const
{
    const auto found = m_cacheInfo->m_columnMap.find(column);
    if (m_cacheInfo->m_columnMap.end() == found)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, line);
    }
    return found->second;
}

bool LongDataCacheTable::WriteAllData(unsigned short column, unsigned short sourceColumn, SqlData* value)
{
    const unsigned short cacheColumn = GetCacheColumn(column, __LINE__);
    // The file position is the end of the cached data, since RetrieveData restores it after
    // reading. The new value therefore starts here.
    const std::int64_t start = m_cacheFile->GetPosition();
    if (m_cacheFile->Seek(start, Support::IFile::SEEK_FROM_START) != start)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    // Locators hold 32-bit positions and lengths: a value that would not be found again
    // is refused instead of stored under a wrapped locator.
    if (static_cast<std::uint64_t>(start) > UINT32_MAX)
    {
        StorageErrors::ThrowStorageError("LongDataCacheFull");
    }
    std::uint64_t total = 0;
    bool more = true;
    while (more)
    {
        // The loop ends on this result, not on an empty chunk: a chunk of no bytes with more to
        // come is skipped and the next one is fetched. With a chunk size of 65532, a value of
        // 150000 bytes arrives as 65532, 65532 and 18936.
        more = RetrieveSourceDataToCache(sourceColumn, value, 0, static_cast<int>(m_retrieveSize));
        const std::int64_t length = value->IsNull() ? 0 : value->GetLength();
        if (0 == length)
        {
            continue;
        }
        // Start and length are limited separately, each to 4294967295, because each has its own
        // 32-bit field in the locator.
        if (total + static_cast<std::uint64_t>(length) > UINT32_MAX)
        {
            StorageErrors::ThrowStorageError("LongDataCacheFull");
        }
        if (m_cacheFile->Write(static_cast<const char*>(value->GetBuffer()), length) != length)
        {
            StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
        }
        total += static_cast<std::uint64_t>(length);
    }
    // Length comes first and position second, the order in which RetrieveData unpacks them. A
    // value of 150000 bytes placed at 1000 gives { 150000, 1000 }.
    const std::uint32_t locator[2] = { static_cast<std::uint32_t>(total), static_cast<std::uint32_t>(start) };
    std::memcpy(m_locator->GetBuffer(), locator, LOCATOR_SIZE);
    m_locator->SetNull(false);
    // The cell is written last, so a fetch or file write that throws leaves it as it was.
    return TemporaryTable::WriteData(cacheColumn, m_locator.Get(), 0);
}

bool LongDataCacheTable::RetrieveData(std::uint16_t column, SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    const unsigned short cacheColumn = GetCacheColumn(column, __LINE__);
    if (offset < 0)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    // This overwrites the shared locator holder, which is why its contents are copied to local
    // variables before use.
    TemporaryTable::RetrieveData(cacheColumn, m_locator.Get(), 0, -1);
    if (m_locator->IsNull())
    {
        // No value was cached for this row; the holder still has another row's locator.
        m_locator->SetNull(false);
        out->SetNull(true);
        return false;
    }
    std::uint32_t locator[2] = { 0, 0 };
    std::memcpy(locator, m_locator->GetBuffer(), LOCATOR_SIZE);
    const std::uint64_t length = locator[0];
    const std::uint64_t start = locator[1];

    const std::int64_t saved = m_cacheFile->GetPosition();
    // The sum is made in 64 bits, so a value that starts near the 32-bit limit can still be read
    // to its end.
    const std::int64_t target = static_cast<std::int64_t>(start + static_cast<std::uint64_t>(offset));
    if (m_cacheFile->Seek(target, Support::IFile::SEEK_FROM_START) != target)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    const std::uint64_t unsignedOffset = static_cast<std::uint64_t>(offset);
    // An offset at or past the end gives 0 bytes instead of a wrapped unsigned difference.
    const std::uint64_t remaining = (unsignedOffset >= length) ? 0 : (length - unsignedOffset);
    std::uint64_t count = remaining;
    bool more = false;
    if (-1 != maxSize)
    {
        // For a length of 100000 and a maxSize of 65532, offset 0 gives 65532 bytes and true;
        // offset 65532 gives the remaining 34468 bytes and false. A maxSize of -1 skips this and
        // takes the whole rest.
        count = std::min<std::uint64_t>(static_cast<std::uint64_t>(maxSize), remaining);
        more = unsignedOffset + static_cast<std::uint64_t>(maxSize) < length;
    }
    out->SetNull(false);
    // The count cannot exceed the 32-bit length in the locator, so the cast loses nothing.
    out->SetLength(static_cast<unsigned int>(count));
    if ((0 != count) &&
        (m_cacheFile->Read(static_cast<char*>(out->GetBuffer()), static_cast<std::int64_t>(count)) !=
         static_cast<std::int64_t>(count)))
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    // Without this step the next WriteAllData would start in the middle of the file and overwrite
    // cached values.
    if (m_cacheFile->Seek(saved, Support::IFile::SEEK_FROM_START) != saved)
    {
        StorageErrors::ThrowInvalidArgument(SOURCE_NAME, __LINE__);
    }
    return more;
}

void LongDataCacheTable::GetBookmark(unsigned char* out)
{
    // The number is copied bytewise, so the caller's buffer needs no alignment. GotoBookmark
    // unpacks it the same way and passes it to an absolute Move.
    const std::int32_t row = static_cast<std::int32_t>(GetCurrentRow() - 1);
    std::memcpy(out, &row, sizeof(row));
}

unsigned short LongDataCacheTable::GetBookmarkSize()
{
    return BOOKMARK_SIZE;
}

bool LongDataCacheTable::GotoBookmark(const unsigned char* bookmark)
{
    std::int32_t row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    return Move(DIR_ABSOLUTE, row);
}

} // namespace Orvex::DSI
