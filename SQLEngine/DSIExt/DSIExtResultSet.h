#pragma once

#include "DSI/IBookmarkable.h"
#include "DSI/IResult.h"
#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class DSIExtBookmarkSource;
class IIndexMetadata;
class IIndexMetadataList;
class IUseableIndexMetadata;

// A table as the engine sees it: a result it reads row by row and, where the data engine
// supports it, changes, indexes and positions by bookmark. Shared by a non-atomic count.
// Row changes, bookmarks and indexes are refused here as internal errors.
class DSIExtResultSet : public DSI::IResult, public DSI::IBookmarkable, public Support::UnsafeSharedObject
{
public:
    ~DSIExtResultSet() override = default;

    void MarkCell(std::uint16_t column) override;

    // A result set.
    DSI::DSIResultType GetResultType() override;

    void SetFetchRowsetSize(std::uintptr_t size) override;

    virtual void AppendRow();

    virtual void CreateIndex(const Support::orvex_wstring& name, std::vector<DSIExtIndexColumn>& columns,
        const Support::orvex_wstring& indexType, bool isUnique);

    virtual void DeleteRow();

    virtual void DropIndex(const IIndexMetadata* index);

    void GetBookmark(unsigned char* out) override;

    // 0: no bookmarks.
    unsigned short GetBookmarkSize() override;

    virtual void GetCatalogName(Support::orvex_wstring& out) = 0;

    virtual IIndexMetadataList* GetIndexes() = 0;

    virtual void GetSchemaName(Support::orvex_wstring& out) = 0;

    virtual void GetTableName(Support::orvex_wstring& out) = 0;

    bool GotoBookmark(const unsigned char* bookmark) override;

    virtual bool IsOffsetSupported();

    virtual void OnFinishRowUpdate();

    virtual Support::AutoPtr<DSIExtIndex> OpenIndex(const IUseableIndexMetadata* index, bool forUpdate, bool seekOnly) = 0;

    virtual void OnStartRowUpdate();

    // Back before the first row.
    virtual void Reset() = 0;

    // The number in this joined result of column `column` of the operand result `source`, or -1
    // when it does not hold it. Only a data engine's joined results answer.
    virtual std::int32_t ResolveColumn(Support::SharedPtr<DSIExtResultSet> source, std::uint16_t column);

    // The rows to visit come from the source, not owned; null for every row.
    virtual void SetBookmarkSource(DSIExtBookmarkSource* source) = 0;

    virtual bool WriteData(std::uint16_t column, Support::SqlData* value, std::intptr_t offset, bool isDefault);

protected:
    DSIExtResultSet() = default;
};

} // namespace SQLEngine
} // namespace Orvex
