#pragma once

#include "SQLEngine/DSIExt/DSIExtPartiallyFilteredMetadataSource.h"
#include "Support/SharedPtr.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {
namespace DSI {
class IColumns;
class IResult;
class IResults;
} // namespace DSI
namespace SQLEngine {

class DSIExtParameterMetadata;
class DSIExtProcedure;
class DSIExtSqlDataEngine;

// One row per parameter and per result-set column of every matching procedure, each procedure
// opened through the engine; the type names come from the engine's own type information.
class DSIExtProcedureColumnsMetadataSource : public DSIExtPartiallyFilteredMetadataSource
{
public:
    // Takes the helper over and reads the engine's type information once; a null helper or
    // engine is an internal error.
    DSIExtProcedureColumnsMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
        Support::AutoPtr<DSIExtMetadataHelper> helper, DSIExtSqlDataEngine* engine);

    ~DSIExtProcedureColumnsMetadataSource() override;

    // Releases the current procedure.
    void CloseCursor() override;

    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    // A procedure the engine cannot open (an error, logged, or no procedure) is left out; the
    // walk goes on with the next.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    bool GetNextProcedure();
    void ReleaseProcedure();
    bool GetCurrentColumn();
    bool GetCurrentParameterColumn();
    bool GetCurrentResultSetColumn();
    void InitializeTypeNames();

    bool GetParameterMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize);
    bool GetResultSetColumnMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize);
    // DATA_TYPE of a parameter's or column's own type code, in the application's ODBC version.
    std::int16_t DataType(std::int16_t sqlType);
    // The type information's name for a DATA_TYPE value, or the code's default name.
    bool OutputTypeName(std::int16_t dataType, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize);

    DSIExtSqlDataEngine* m_engine;
    std::map<std::int16_t, Support::orvex_wstring> m_typeNames;
    Support::SharedPtr<DSIExtProcedure> m_procedure;
    std::vector<DSIExtParameterMetadata>* m_parameters = nullptr;
    std::size_t m_parameterPosition = 0;
    DSI::IResults* m_results = nullptr;
    DSI::IResult* m_result = nullptr;
    DSI::IColumns* m_columns = nullptr;
    std::uint16_t m_columnPosition = 0;
    bool m_isStarted = false;
    bool m_isParameterRow = true;
    bool m_hasReturnValue = false;
    // Per procedure: whether its parameter list and its results were taken, and whether its
    // parameters are all reported.
    bool m_hasTakenParameters = false;
    bool m_hasTakenResults = false;
    bool m_isPastParameters = false;
};

} // namespace SQLEngine
} // namespace Orvex
