#pragma once

#include "DSI/TemporaryTable/TemporaryTableInfo.h"

namespace Orvex {
namespace SQLEngine {

class ETRelationalExpr;

// The layout of an engine temporary table: the visible columns and their long-data flags.
// Without a source relation no bookmark column is made, so a long-data cell keeps only
// the bytes the row holds.
class ETTemporaryTableInfo : public DSI::TemporaryTableInfo
{
public:
    // Reading long data back from a source relation needs the execution tree: a source
    // throws "InvalidOperation".
    ETTemporaryTableInfo(DSI::IColumns* columns, ETRelationalExpr* source, bool cacheLongData);
};

} // namespace SQLEngine
} // namespace Orvex
