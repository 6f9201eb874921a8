#pragma once

#include "DSI/TemporaryTable/TemporaryTableInfo.h"

namespace Orvex {
namespace SQLEngine {

class ETRelationalExpr;

// The layout of an engine temporary table: the visible columns, their long-data flags and, when
// rows come from a source relation and hold long data, a hidden last column with each row's
// bookmark. The bookmark leads back into the source, or into a long-data cache that copies the
// values whole when the source has no bookmarks or the caller asks for the copy. Without a source
// a long-data cell keeps only the bytes the row holds.
class ETTemporaryTableInfo : public DSI::TemporaryTableInfo
{
public:
    // The columns are not owned and must outlive the layout; the source neither.
    ETTemporaryTableInfo(DSI::IColumns* columns, ETRelationalExpr* source, bool cacheLongData);

private:
    void MakeLongDataCache(ETRelationalExpr* source);
    void MakeBookmarkColumn();
};

} // namespace SQLEngine
} // namespace Orvex
