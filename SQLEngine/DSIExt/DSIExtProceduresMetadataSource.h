#pragma once

#include "SQLEngine/DSIExt/DSIExtPartiallyFilteredMetadataSource.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtProcedure;
class DSIExtSqlDataEngine;

// One row per matching procedure of the helper; a procedure is opened only when its
// PROCEDURE_TYPE is read.
class DSIExtProceduresMetadataSource : public DSIExtPartiallyFilteredMetadataSource
{
public:
    // Takes the helper over; a null helper or engine is an internal error.
    DSIExtProceduresMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
        Support::AutoPtr<DSIExtMetadataHelper> helper, DSIExtSqlDataEngine* engine);

    ~DSIExtProceduresMetadataSource() override;

    // Releases the open procedure.
    void CloseCursor() override;

    // PROCEDURE_TYPE of a procedure the engine cannot open is 0 (unknown); errors of
    // OpenProcedure propagate.
    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    Support::SharedPtr<DSIExtProcedure> m_procedure;
    bool m_isProcedureOpen = false;
    DSIExtSqlDataEngine* m_engine;
};

} // namespace SQLEngine
} // namespace Orvex
