/*
 * Answers a table listing by stepping through the helper's tables and handing out the current one
 * column by column. Move advances the inherited walk by one table, and GetMetadata takes the
 * catalog, schema and name from the inherited m_identifier, so those columns mean something only
 * after a Move that returned true.
 */
#include "SQLEngine/DSIExt/DSIExtTablesMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtTablesMetadataSource";

// Built on the first call and kept until the program ends, so the returned reference outlives the
// call that asked for it.
const Support::orvex_wstring& TableType()
{
    static const Support::orvex_wstring type(L"TABLE");
    return type;
}

} // namespace

DSIExtTablesMetadataSource::DSIExtTablesMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
    Support::AutoPtr<DSIExtMetadataHelper> helper, DSIExtSqlDataEngine* engine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_TABLE_NAME_TAG),
      m_engine(engine)
{
    // The base has been built with the helper by now; a throw here still destroys the base but
    // skips this class's destructor.
    if (nullptr == m_engine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

DSIExtTablesMetadataSource::~DSIExtTablesMetadataSource() = default;

void DSIExtTablesMetadataSource::CloseCursor() {}

bool DSIExtTablesMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    switch (tag)
    {
        case DSI::DSI_TABLE_CAT_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_catalog, out, offset, maxSize);
        case DSI::DSI_TABLE_SCHEM_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_schema, out, offset, maxSize);
        case DSI::DSI_TABLE_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_name, out, offset, maxSize);
        case DSI::DSI_TABLE_TYPE_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(TableType(), out, offset, maxSize);
        case DSI::DSI_REMARKS_TAG:
            // NULL has no bytes to deliver in pieces, so offset and maxSize play no part here.
            out->SetNull(true);
            return false;
        default:
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

bool DSIExtTablesMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    // Checked before anything moves, so a refused direction leaves the current row as it was.
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    return GetNextProcedureOrTable();
}

} // namespace SQLEngine
} // namespace Orvex
