/*
 * Produces one row per matching procedure for a procedures catalog query. Move steps the inherited
 * filter to the next name, and GetMetadata answers most cells from that name alone. The procedure
 * itself is opened through the engine only when its type is asked for, and is then kept until the
 * next Move or CloseCursor.
 */
#include "SQLEngine/DSIExt/DSIExtProceduresMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "SQLEngine/DSIExt/DSIExtMetadataOutput.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtProceduresMetadataSource";

// PROCEDURE_TYPE values, as ODBC numbers them.
const std::int16_t PT_UNKNOWN = 0;
const std::int16_t PT_PROCEDURE = 1;
const std::int16_t PT_FUNCTION = 2;

} // namespace

DSIExtProceduresMetadataSource::DSIExtProceduresMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
    Support::AutoPtr<DSIExtMetadataHelper> helper, DSIExtSqlDataEngine* engine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_PROCEDURE_NAME_TAG),
      m_engine(engine)
{
    // The engine is not used until a type is requested, so a null one is refused here rather than
    // failing in the middle of a fetch.
    if (nullptr == m_engine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

DSIExtProceduresMetadataSource::~DSIExtProceduresMetadataSource() = default;

void DSIExtProceduresMetadataSource::CloseCursor()
{
    // Pointer and flag are reset together: a flag left set would make the next type request skip
    // opening.
    m_procedure = Support::SharedPtr<DSIExtProcedure>();
    m_isProcedureOpen = false;
}

bool DSIExtProceduresMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    // Drops the procedure of the previous row, whose type would otherwise be reported for the new
    // one.
    CloseCursor();
    return GetNextProcedureOrTable();
}

bool DSIExtProceduresMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    switch (tag)
    {
        case DSI::DSI_TABLE_CAT_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_catalog, out, offset, maxSize);
        case DSI::DSI_TABLE_SCHEM_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_schema, out, offset, maxSize);
        case DSI::DSI_PROCEDURE_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_name, out, offset, maxSize);
        case DSI::DSI_REMARKS_TAG:
            return DSIExtMetadataOutput::Null(out);
        // The counts are not worked out; -1 is reported without opening the procedure.
        case DSI::DSI_NUM_INPUT_PARAMS_TAG:
        case DSI::DSI_NUM_OUTPUT_PARAMS_TAG:
        case DSI::DSI_NUM_RESULT_SETS_TAG:
            return DSIExtMetadataOutput::Number<std::int32_t>(-1, out);
        case DSI::DSI_PROCEDURE_TYPE_TAG:
            // The flag is separate from the pointer because OpenProcedure may return null. Testing
            // the pointer alone would repeat the open on each read of such a row. If the call
            // throws, the flag stays false and a later read tries again.
            if (!m_isProcedureOpen)
            {
                m_procedure = m_engine->OpenProcedure(m_identifier.m_catalog, m_identifier.m_schema, m_identifier.m_name);
                m_isProcedureOpen = true;
            }
            if (!m_procedure)
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(PT_UNKNOWN, out);
            }
            // The type is inferred from the parameters: a procedure whose first parameter is a
            // return value counts as a function.
            return DSIExtMetadataOutput::Number<std::int16_t>(
                m_procedure->HasReturnValue() ? PT_FUNCTION : PT_PROCEDURE, out);
        default:
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

} // namespace SQLEngine
} // namespace Orvex
